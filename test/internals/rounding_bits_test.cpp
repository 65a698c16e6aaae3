// SPDX-License-Identifier: MIT
// The bit-level rounding behind roundf, truncf, lroundf and llroundf: floor,
// ceil and trunc on the bit pattern against the platform's, and the faster
// forms of round, trunc and lround against the definitions they replace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "float_bits.hpp"
#include "float_sweep.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/round.hpp"
#include "ormix/math/special_functions/trunc.hpp"
#include "ormix/math/tools/float_layout.hpp"
#include "table_check.hpp"

namespace {

using ormix_test::in_each;
using ormix_test::sweep_floats;
using ormix_test::sweep_log;

// floor, ceil and trunc on the bits against the platform's, bit for bit.  A
// NaN comes back quieted with its payload (the compiler's own expansion may
// return a signalling NaN as it is).
template <class T>
void expect_platform_rounding(sweep_log& log, T x) {
  using namespace ormix::math::detail;
  const auto platform = [x](T r) { return std::isnan(x) ? quiet_nan_of(x) : r; };
  log.expect_same_bits("floor", floor_bits(x), platform(std::floor(x)));
  log.expect_same_bits("ceil", ceil_bits(x), platform(std::ceil(x)));
  log.expect_same_bits("trunc", trunc_bits(x), platform(std::trunc(x)));
}

// The bit-level floor, ceil and trunc against the platform's, and the faster
// forms of round, trunc and lround against the definitions they replace,
// over every 61st float pattern (every one with ORMIX_ROUNDING_STEP=1).
TEST(RoundingBits, AgreeWithTheIeeeOperations) {
  const ormix::math::policies::c_call_policy pol;
  const std::uint64_t step = ormix_test::step_from_environment("ORMIX_ROUNDING_STEP", 61);
  const auto check = [&](float x, sweep_log& log) {
    expect_platform_rounding(log, x);
    if (!std::isfinite(x)) return;
    // Halves away from zero by the distance to the ceiling or the floor, and
    // (-1/2, 1/2) to +0: the definition the bit-level rounding replaces.
    const float c = std::ceil(x), f = std::floor(x);
    const float by_distance = (-0.5f < x && x < 0.5f) ? 0.0f
                              : x > 0                 ? (c - x > 0.5f ? c - 1 : c)
                                                      : (x - f > 0.5f ? 1 + f : f);
    log.expect_same_bits("round", ormix::math::detail::round_half_away_bits(x), by_distance);
#ifdef ORMIX_MATH_HAVE_ROUNDSS
    if (ormix::math::tools::has_sse41)
      log.expect_same_bits("roundss", ormix::math::tools::trunc_roundss(x),
                           ormix::math::detail::trunc_bits(x));
#endif
    // The integer rounding against round and the range check, value and errno.
    const auto fast =
        ormix_test::observe([&] { return ormix::math::detail::rounded_integer<long>(x, "", pol); });
    const auto checked = ormix_test::observe(
        [&] { return ormix::math::detail::rounded_integer_checked<long>(x, "", pol); });
    if (!ormix_test::identical(fast, checked))
      log.fail([=] {
        return "lround: " + ormix_test::describe(fast) + ", not " + ormix_test::describe(checked);
      });
  };
  EXPECT_TRUE(sweep_floats(in_each(ormix_test::default_environment(), step), check).clean());
}

// The same floor, ceil and trunc on doubles, both signs: around each power
// of two from 2^-2 to 2^54, and random patterns.
TEST(RoundingBits, DoublesAgreeWithTheIeeeOperations) {
  std::vector<double> doubles = {0.0, 0x1p-1074, 0x1.fffffffffffffp+1023, INFINITY, NAN};
  for (int e = -2; e <= 54; ++e)
    for (double d : {-0x1p-52, 0.0, 0x1p-52, 0.5}) doubles.push_back(std::ldexp(1 + d, e));
  std::uint64_t r = 1;
  for (int i = 0; i < 100000; ++i) {
    r = r * 6364136223846793005u + 1442695040888963407u;
    doubles.push_back(ormix_test::from_bits64(r));
    doubles.push_back(std::ldexp(static_cast<double>(r >> 11), -static_cast<int>(r % 64)));
  }
  const auto value = [&](std::uint64_t i) { return i % 2 ? -doubles[i / 2] : doubles[i / 2]; };
  const ormix_test::sweep_part both_signs{
      {}, 2 * doubles.size(), [&](std::uint64_t i) { return ormix_test::describe(value(i)); }};
  const auto check = [&](std::size_t, std::uint64_t i, sweep_log& log) {
    expect_platform_rounding(log, value(i));
  };
  EXPECT_TRUE(ormix_test::run_sweep({both_signs}, check).clean());
}

}  // namespace
