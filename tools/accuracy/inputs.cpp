// SPDX-License-Identifier: MIT
//===-- tools/accuracy/inputs.cpp: what each function is measured on --===//
#include "inputs.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "thread_pool.hpp"

namespace ormix_accuracy {

namespace {

using ormix_tools::from_value_key;
using ormix_tools::value_key;

// One-argument functions: every float of the range, or every step-th.  Two
// arguments: the special pairs (but for --range), then a random sample of
// the range, 2^24 pairs for --all and range size / step (at least 4096)
// otherwise, unless --samples says.  --ratio-search: none of these, but its
// x, [1, 2), is the range (the one the plot spans).
plan plan_of(const options& o, const ref_function& f) {
  using ormix_tools::value_range;
  const ormix_tools::export_entry* e = ormix_tools::find_export(f.name);
  const value_range r = o.mode == options::range   ? value_range::between(o.lo, o.hi)
                        : o.mode == options::ratio ? value_range::between(1.0f, 0x1.fffffep0f)
                                                   : value_range{};
  plan p{e, &f, {}, {.sig = e->sig, .range = r}, nullptr, o.rounding};
  if (o.mode == options::ratio) return p;
  if (f.arity == 1) {
    p.inputs.step = o.mode == options::all ? 1 : o.step;
  } else {
    p.inputs.specials = o.mode != options::range;
    p.inputs.samples = o.samples                ? o.samples
                       : o.mode == options::all ? std::uint64_t(1) << 24
                                                : std::max<std::uint64_t>(r.size() / o.step, 4096);
    p.inputs.seed = o.seed;
  }
  return p;
}

// The smallest float not below v, and the largest not above it.
float float_at_or_above(double v) {
  const float f = static_cast<float>(v);
  return double(f) < v ? std::nextafter(f, INFINITY) : f;
}

float float_at_or_below(double v) {
  const float f = static_cast<float>(v);
  return double(f) > v ? std::nextafter(f, -INFINITY) : f;
}

}  // namespace

// hypotf(x, y) with x >= y > 0 is x * q rounded, q = sqrt(1 + r*r) from the
// rounded ratio r = y/x, each step rounded: q depends on r alone, and is
// hypotf(1, r) (a negligible y returns x, and such an r gives q = 1).  Let
// rho be the exact y/x, which rounds to r, and h = x * sqrt(1 + rho^2) the
// exact result.  Before its own rounding the product x * q is off by h * e,
// e = q / sqrt(1 + rho^2) - 1, whose magnitude is largest at one end of the
// quotients that round to r.  With x in [1, 2) and u = 2^-23, the ulp of the
// correctly rounded result below 2, the error is then at most
//   2^23 h |e| + 1/2   for h < 2 and a result of at most 2;
//   2^23 h |e| + 1     for h < 2 and the result 2 + 2u, which needs x * q
//                      above 2 + u, so h > (2 + u) / (1 + |e|), and h below
//                      2 - u/2 (else the correct result is 2, of ulp 2u);
//   2^22 h |e| + 1/2   for h >= 2 (ulp 2u).
// Solved for h, these give for each r the h below 2 and the h from 2 on where
// the error can exceed `ulp`, and so the x; every other pair of r is within
// it.  A ratio below 2^-12 has q = 1 and |e| < 2^-25, errors below
// 1 ULP, so the scan starts there.  The pairs are the y that round y/x to r
// for each such x, found from the smallest quotient that rounds to r: at
// most two, as x * (ulp of r) is below two ulps of y.
//
// Rounding in another direction, every step of hypotf rounds that way: q is
// hypotf(1, r) in that mode, the quotients that round to r are those from
// r's neighbour below to r (upward) or from r to its neighbour above
// (downward, toward zero: all are positive), and the product is off by less
// than a whole ulp of its binade, so the bounds add 1 and 2 where they add
// 1/2 and 1, and the result 2 + 2u needs x * q above 2 only.  Below 2^-12
// rounding upward, q is 1 + u (or 1 for a negligible y): errors below 3 ULP,
// whence that mode's least threshold; rounding down q is 1 and the result x.
ratio_pairs::ratio_pairs(const ormix_tools::export_entry& hypotf, double ulp, int rounding,
                         unsigned threads) {
  constexpr double u = 0x1p-23;
  const bool nearest = rounding == FE_TONEAREST, upward = rounding == FE_UPWARD;
  const double half = nearest ? 0.5 : 1;          // the last rounding's error, in ulps
  const double past_two = nearest ? 2 + u : 2.0;  // x * q above it rounds to 2 + 2u
  const std::uint32_t first_r = std::bit_cast<std::uint32_t>(0x1p-12f);
  const std::uint32_t last_r = std::bit_cast<std::uint32_t>(1.0f);
  struct found {
    std::uint32_t r_bits;
    double rho_lo;
    std::uint32_t x_key, x_count;
  };
  std::vector<std::vector<found>> per_thread(threads);
  ormix_tools::run_threads(threads, [&](unsigned t) {
    std::vector<found>& out = per_thread[t];
    for (std::uint32_t b = first_r + t; b <= last_r; b += threads) {
      args a;
      a.x = 1.0f;
      a.y = a.yl = std::bit_cast<float>(b);
      const double q = call_rounding(hypotf, a, rounding).f;
      const double r = a.y, r_below = std::bit_cast<float>(b - 1),
                   r_above = std::bit_cast<float>(b + 1);
      const double rho_lo = nearest ? (r + r_below) / 2 : upward ? r_below : r;
      const double rho_hi = nearest ? (r + r_above) / 2 : upward ? r : r_above;
      // |e| at its largest, a hair above it for the rounding of these steps
      // (rho^2 is exact, the rest is off by a few 2^-53)
      const double e = std::max(std::fabs(q / std::sqrt(1 + rho_lo * rho_lo) - 1),
                                std::fabs(q / std::sqrt(1 + rho_hi * rho_hi) - 1)) *
                           (1 + 0x1p-20) +
                       0x1p-50;
      // h below 2: from where either bound below 2 can exceed `ulp`; h from 2 on
      double below = 2;
      if ((ulp - half) * u / e < 2) below = (ulp - half) * u / e;
      if (2 * e / u + 2 * half > ulp && past_two / (1 + e) < 2 - u / 2)
        below = std::min(below, past_two / (1 + e));
      const double above = std::max(2.0, (ulp - half) * 2 * u / e);
      // to x = h / sqrt(1 + rho^2), widened for the rounding of these bounds,
      // as value keys of [1, 2); the two intervals merge when they meet
      const double wide = 1 + 0x1p-30, s_lo = std::sqrt(1 + rho_lo * rho_lo),
                   s_hi = std::sqrt(1 + rho_hi * rho_hi);
      std::uint32_t keys[2][2];
      int n = 0;
      for (const auto& [lo, hi] : {std::pair(below, 2.0), std::pair(above, 2 * std::sqrt(2.0))}) {
        if (!(lo < hi)) continue;
        const double x_lo = std::max(1.0, lo / s_hi / wide);
        const double x_hi = std::min(0x1.fffffep0, hi / s_lo * wide);
        if (!(x_lo <= x_hi)) continue;
        const std::uint32_t k0 = value_key(float_at_or_above(x_lo));
        const std::uint32_t k1 = value_key(float_at_or_below(x_hi));
        if (k0 > k1) continue;
        if (n && k0 <= keys[n - 1][1] + 1) {
          keys[n - 1][1] = std::max(keys[n - 1][1], k1);
        } else {
          keys[n][0] = k0;
          keys[n][1] = k1;
          ++n;
        }
      }
      for (int k = 0; k < n; ++k)
        out.push_back({b, rho_lo, keys[k][0], keys[k][1] - keys[k][0] + 1});
    }
  });
  std::vector<found> all;
  for (auto& v : per_thread) all.insert(all.end(), v.begin(), v.end());
  std::sort(all.begin(), all.end(), [](const found& a, const found& b) {
    return a.r_bits != b.r_bits ? a.r_bits < b.r_bits : a.x_key < b.x_key;
  });
  windows_.reserve(all.size());
  for (const found& f : all) {
    windows_.push_back({size_, f.rho_lo, f.x_key});
    size_ += std::uint64_t(f.x_count) * 2;
  }
}

args ratio_pairs::operator[](std::uint64_t i) const {
  const auto w = std::prev(
      std::upper_bound(windows_.begin(), windows_.end(), i,
                       [](std::uint64_t index, const window& v) { return index < v.first; }));
  const std::uint64_t j = i - w->first;
  args a;
  a.x = from_value_key(static_cast<std::uint32_t>(w->x_key + j / 2));
  // x * rho_lo is exact in double: 24 bits times at most 26
  a.y = float_at_or_above(double(a.x) * w->rho_lo);
  if (j & 1) a.y = std::nextafter(a.y, INFINITY);
  a.yl = a.y;
  return a;
}

int make_plans(const options& o, const bounds& b, unsigned threads, std::vector<plan>& plans) {
  if (o.functions.empty()) {
    for (const ref_function& f : ref_functions())
      if (o.mode != options::ratio || f.name == "hypotf") plans.push_back(plan_of(o, f));
  } else {
    // A function named more than once, in any spelling (erff, ormix_erff), is
    // merged into its first mention: measured once, one row, one plot.
    for (const std::string& name : o.functions) {
      const ormix_tools::export_entry* e = ormix_tools::find_export(name);
      const ref_function* f = find_ref_function(e ? e->name : std::string_view(name));
      if (!f && e) return usage("'" + name + "' has no real-valued result to measure");
      if (!f)
        return usage("unknown function '" + name + "' (ormix-math --list names the functions)");
      if (o.mode == options::ratio && f->name != "hypotf")
        return usage("--ratio-search measures hypotf only");
      if (std::none_of(plans.begin(), plans.end(), [&](const plan& p) { return p.ref == f; }))
        plans.push_back(plan_of(o, *f));
    }
  }
  for (plan& p : plans) {
    for (const fixed_point& f : b.points)
      if (f.function == p.ref->name) p.points.push_back(f.a);
    if (o.mode == options::ratio)
      p.ratio = std::make_shared<const ratio_pairs>(*p.entry, o.ratio_ulp, o.rounding, threads);
  }
  return -1;
}

}  // namespace ormix_accuracy
