// SPDX-License-Identifier: MIT
// The branch-free ordering of tools/ordering.hpp (larger_of, smaller_of,
// order_pair and their maxss and minss forms) against the comparison it
// replaces, in every environment.
#include "ormix/math/tools/ordering.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "float_bits.hpp"
#include "float_sweep.hpp"
#include "fp_env.hpp"
#include "ormix/math/tr1_c99f.h"

namespace {

using ormix_test::encoded;
using ormix_test::from_bits;

constexpr encoded plus_zero{0x00000000u}, minus_zero{0x80000000u};
constexpr encoded pinf{0x7f800000u}, ninf{0xff800000u};

// The branch-free ordering that fmaxf, fminf and hypotf use makes the
// comparison's choice, bit for bit, on every pair of 1030 patterns (every
// 2^22th float and its neighbours, both zeros, the smallest subnormals and the
// infinities, NaNs left out), in every environment: under DAZ a subnormal
// compares as zero, and the one chosen is still returned with its own bits.
// So do the exports, and the maxss and minss forms wherever the pair test
// lets them choose, which it does exactly where both are normal or infinite.
TEST(BranchFreeOrdering, MakesTheComparisonsChoice) {
  std::vector<float> v;
  for (std::uint64_t b = 0; b < (std::uint64_t(1) << 32); b += std::uint64_t(1) << 22)
    for (std::uint32_t d : {0u, 1u, 2u}) {
      const float f = from_bits(static_cast<std::uint32_t>(b) + d);
      if (!std::isnan(f)) v.push_back(f);
    }
  for (const encoded b : {plus_zero, minus_zero, encoded{1u}, encoded{0x80000001u}, pinf, ninf})
    v.push_back(b);
  using ormix::math::tools::value_barrier;
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  const auto pair = [&](std::uint64_t i) { return std::pair(v[i / v.size()], v[i % v.size()]); };
  std::vector<ormix_test::sweep_part> parts;
  for (const ormix_tools::fp_environment& env : ormix_tools::all_fp_environments())
    parts.push_back({env, v.size() * v.size(), [&](std::uint64_t i) {
                       return ormix_test::describe(pair(i).first) + ", " +
                              ormix_test::describe(pair(i).second);
                     }});
  const auto check = [&](std::size_t, std::uint64_t i, ormix_test::sweep_log& log) {
    const auto [x, y] = pair(i);
    const bool swap = value_barrier(y > x);
    const float larger = swap ? y : x, second = swap ? x : y;
    const float smaller = value_barrier(y < x) ? y : x;
    const float hi = ormix::math::tools::larger_of(x, y), lo = ormix::math::tools::smaller_of(x, y);
    float a = x, b = y;
    ormix::math::tools::order_pair(a, b);
    if (bits(larger) != bits(hi) || bits(smaller) != bits(lo) || bits(larger) != bits(a) ||
        bits(second) != bits(b))
      log.fail([=] {
        using ormix_test::describe;
        return "larger_of " + describe(hi) + ", smaller_of " + describe(lo) + ", order_pair " +
               describe(a) + ", " + describe(b) + "; by comparison " + describe(larger) + ", " +
               describe(smaller) + " and " + describe(larger) + ", " + describe(second);
      });
    const float max = ormix_fmaxf(x, y), min = ormix_fminf(x, y);
    if (bits(max) != bits(larger) || bits(min) != bits(smaller))
      log.fail([=] {
        return "fmaxf " + ormix_test::describe(max) + ", fminf " + ormix_test::describe(min);
      });
#ifdef ORMIX_MATH_HAVE_MAXSS
    const auto normal_or_infinite = [&](float f) {
      const std::uint32_t exponent = bits(f) >> 23 & 0xffu;
      return exponent != 0;  // no NaNs here
    };
    const bool fast = ormix::math::tools::normal_or_infinite_pair(x, y);
    if (fast != (normal_or_infinite(x) && normal_or_infinite(y)))
      log.fail([=] { return std::string("the pair test says ") + (fast ? "both" : "not both"); });
    if (!fast) return;
    float c = x, d = y;
    ormix::math::tools::order_normal_pair(c, d);
    const float hi_normal = ormix::math::tools::larger_normal(x, y);
    const float lo_normal = ormix::math::tools::smaller_normal(x, y);
    if (bits(hi_normal) != bits(larger) || bits(lo_normal) != bits(smaller) ||
        bits(c) != bits(larger) || bits(d) != bits(second))
      log.fail([=] {
        using ormix_test::describe;
        return "larger_normal " + describe(hi_normal) + ", smaller_normal " + describe(lo_normal) +
               ", order_normal_pair " + describe(c) + ", " + describe(d);
      });
#endif
  };
  EXPECT_TRUE(ormix_test::run_sweep(parts, check).clean());
}

}  // namespace
