// SPDX-License-Identifier: MIT
//===-- tools/common/sweep.hpp: the inputs of an export, for every tool and test --===//
//
// Two generators.  `sweep`, for the checks that compare results: for
// one-argument functions every N-th float bit pattern; for two-argument
// functions every pair of a set of special values, then strided pairs.
// `value_sweep`, for measuring accuracy: floats taken in value order, from
// the whole line or a range of it; for two-argument functions the special
// pairs and a seeded random sample.  Both are deterministic, so two runs (or
// two libraries) see the same inputs in the same order.
#ifndef ORMIX_TOOLS_COMMON_SWEEP_HPP
#define ORMIX_TOOLS_COMMON_SWEEP_HPP

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "exports.hpp"

namespace ormix_tools {

// ±0, ±2^-149, the largest subnormal, ±2^-126, ±1e-30, ±0.5, ±1, ±1.5, ±2,
// ±3, ±4, ±10, ±1e30, the largest finite value, ±inf, ±NaN.
inline constexpr std::array<float, 32> special_floats = [] {
  constexpr float base[] = {0.0f,
                            0x1p-149f,
                            0x1.fffffcp-127f,
                            0x1p-126f,
                            1e-30f,
                            0.5f,
                            1.0f,
                            1.5f,
                            2.0f,
                            3.0f,
                            4.0f,
                            10.0f,
                            1e30f,
                            0x1.fffffep127f,
                            std::numeric_limits<float>::infinity()};
  std::array<float, 32> out{};
  std::size_t n = 0;
  for (float f : base) {
    out[n++] = f;
    out[n++] = -f;
  }
  out[n++] = std::numeric_limits<float>::quiet_NaN();
  out[n++] = -std::numeric_limits<float>::quiet_NaN();
  return out;
}();

inline constexpr std::uint64_t special_pairs = special_floats.size() * special_floats.size();

inline constexpr std::uint64_t splitmix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

// f set to the float of the bits b without a trip through a floating-point
// register: on i386 the x87 unit would quieten a signalling NaN on the way
// (GCC's code does at -O2 with -ffloat-store).
inline void store_bits(float& f, std::uint32_t b) { std::memcpy(&f, &b, sizeof f); }

// The i-th pair of special values.
inline args special_pair(std::uint64_t i) {
  args a;
  a.x = special_floats[i / special_floats.size()];
  a.y = special_floats[i % special_floats.size()];
  a.yl = a.y;
  return a;
}

class sweep {
 public:
  // Every `step`-th bit pattern (one argument), or the special pairs and
  // 2^32 / step strided pairs (two arguments).
  sweep(signature sig, std::uint64_t step) : sig_(sig), step_(step ? step : 1) {
    const std::uint64_t strided = ((std::uint64_t(1) << 32) + step_ - 1) / step_;
    count_ = arity(sig) == 1 ? strided : special_pairs + strided;
  }

  std::uint64_t size() const { return count_; }

  args operator[](std::uint64_t i) const {
    args a;
    if (arity(sig_) == 1) {
      store_bits(a.x, static_cast<std::uint32_t>(i * step_));
      return a;
    }
    if (i < special_pairs) return special_pair(i);
    i -= special_pairs;
    const std::uint64_t r = splitmix(i);
    const std::uint32_t xb = static_cast<std::uint32_t>(i * step_);
    store_bits(a.x, xb);
    // y: near x for one pair in four (neighbours matter to nextafter, fmax,
    // hypot), anywhere otherwise
    store_bits(a.y, (r & 3) == 0 ? xb + static_cast<std::uint32_t>((r >> 8) % 5) - 2
                                 : static_cast<std::uint32_t>(r >> 32));
    a.yl = a.y;
    if (sig_ == signature::f_fld && ((r >> 2) & 3) == 0)  // strictly between two floats
      a.yl = static_cast<long double>(a.x) * (1 + (((r >> 4) & 1) ? 0x1p-40L : -0x1p-40L));
    return a;
  }

 private:
  signature sig_;
  std::uint64_t step_;
  std::uint64_t count_;
};

// The position of a float in value order: the bit patterns mapped onto
// 0 .. 2^32-1 so that -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN.
constexpr std::uint32_t value_key(float f) {
  const std::uint32_t b = std::bit_cast<std::uint32_t>(f);
  return (b & 0x80000000u) ? ~b : (b | 0x80000000u);
}

constexpr float from_value_key(std::uint32_t k) {
  return std::bit_cast<float>((k & 0x80000000u) ? (k & 0x7fffffffu) : ~k);
}

// The floats whose value keys run from lo to hi.
struct value_range {
  std::uint32_t lo = 0, hi = 0xffffffffu;

  static value_range between(float lo, float hi) { return {value_key(lo), value_key(hi)}; }
  std::uint64_t size() const { return std::uint64_t(hi) - lo + 1; }
  bool holds(float f) const { return value_key(f) >= lo && value_key(f) <= hi; }
  float operator[](std::uint64_t offset) const {
    return from_value_key(static_cast<std::uint32_t>(lo + offset));
  }
};

// Draw `i` of the random pairs of `seed` from `r`, x and y both in it.  Half
// of the pairs are two values of the range, a quarter have y within a few
// binades of x, a quarter y a neighbour of x; a y of these that falls outside
// the range is drawn from it instead.  With a long double y (`sig` f_fld), one
// pair in four then moves y strictly between two floats next to x, to the
// side that stays in the range.  Over the whole line no y leaves it.
inline args random_pair(signature sig, value_range r, std::uint64_t seed, std::uint64_t i) {
  const std::uint64_t bits = splitmix(seed ^ (i * 0xd1342543de82ef95u));
  args a;
  a.x = r[(bits & 0xffffffffu) % r.size()];
  switch ((bits >> 62) & 3) {
    case 0:
    case 1:
      a.y = r[(bits >> 32) % r.size()];
      break;
    case 2: {
      const int shift = static_cast<int>((bits >> 32) % 25) - 12;
      a.y = std::copysign(std::ldexp(std::fabs(a.x), shift) *
                              (1 + static_cast<float>((bits >> 40) & 0xffff) / 65536.0f),
                          ((bits >> 57) & 1) ? -1.0f : 1.0f);
      break;
    }
    default: {
      const std::int32_t delta = static_cast<std::int32_t>((bits >> 32) % 5) - 2;
      store_bits(a.y, std::bit_cast<std::uint32_t>(a.x) + static_cast<std::uint32_t>(delta));
      break;
    }
  }
  if (!r.holds(a.y)) a.y = r[(bits >> 32) % r.size()];
  a.yl = a.y;
  if (sig == signature::f_fld && ((bits >> 50) & 3) == 0) {
    const bool whole = r.size() == std::uint64_t(1) << 32;  // NaNs at its ends
    const long double lo = r[0], hi = r[r.size() - 1];
    const int side = ((bits >> 52) & 1) ? 1 : -1;
    for (const int s : {side, -side}) {
      const long double yl = static_cast<long double>(a.x) * (1 + s * 0x1p-40L);
      if (whole || (lo <= yl && yl <= hi)) {
        a.yl = yl;
        break;
      }
    }
  }
  return a;
}

// One argument: every `step`-th float of `range` in value order, from its
// lowest.  Two arguments: the special pairs first when `specials`, then
// `samples` random pairs of `seed`; input i is draw i of random_pair.
struct value_sweep {
  signature sig;
  value_range range;
  std::uint64_t step = 1;
  bool specials = false;
  std::uint64_t samples = 0;
  std::uint64_t seed = 0;

  std::uint64_t size() const {
    if (arity(sig) == 1) return (range.size() + step - 1) / step;
    return (specials ? special_pairs : 0) + samples;
  }

  args operator[](std::uint64_t i) const {
    if (arity(sig) == 1) {
      args a;
      a.x = range[i * step];
      return a;
    }
    if (specials && i < special_pairs) return special_pair(i);
    return random_pair(sig, range, seed, i);
  }
};

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_SWEEP_HPP
