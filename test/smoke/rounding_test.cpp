// SPDX-License-Identifier: MIT
// roundf, truncf, lroundf, llroundf and the double trunc and itrunc used
// inside the library: halfway cases, signs of zero, saturation with errno.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "float_bits.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/detail/fp_traits.hpp"
#include "ormix/math/special_functions/round.hpp"
#include "ormix/math/special_functions/trunc.hpp"
#include "ormix/math/tr1_c99f.h"
#include "table_check.hpp"

namespace {

using ormix_test::check;
using ormix_test::inf;
using ormix_test::nan;

TEST(Round, Float) {
  check("roundf", ormix_roundf,
        {
            {0.49999997f, 0, 0},
            {0.5f, 1, 0},
            {1.5f, 2, 0},
            {2.5f, 3, 0},
            {-0.5f, -1, 0},
            {-2.5f, -3, 0},
            {-1.4f, -1, 0},
            {-1.5f, -2, 0},
            {0, 0, 0},
            {-0.0f, 0, 0},
            {-0.3f, 0, 0},
            {-0.49999997f, 0, 0},  // +0 always
            {8388609, 8388609, 0},
            {-8388609, -8388609, 0},
            {0x1p30f, 0x1p30f, 0},
            {8388607.5f, 8388608, 0},
            {-8388607.5f, -8388608, 0},
            {FLT_MAX, FLT_MAX, 0},
            {inf, FLT_MAX, ERANGE},
            {-inf, -FLT_MAX, ERANGE},
            {nan, -FLT_MAX, ERANGE},
            {-nan, -FLT_MAX, ERANGE},
        });
}

TEST(Trunc, Float) {
  check("truncf", ormix_truncf,
        {
            {2.7f, 2, 0},
            {-2.7f, -2, 0},
            {-0.5f, -0.0f, 0},
            {-0.0f, -0.0f, 0},
            {0.99999994f, 0, 0},
            {8388609, 8388609, 0},
            {-FLT_MAX, -FLT_MAX, 0},
            {0x1p-149f, 0, 0},
            {-0x1p-149f, -0.0f, 0},
            {inf, FLT_MAX, ERANGE},
            {-inf, -FLT_MAX, ERANGE},
            {nan, -FLT_MAX, ERANGE},
        });
}

// Both 64-bit targets share the range 2^63 exclusive, -2^63 inclusive.
template <class R>
std::vector<ormix_test::row<R(float)>> integer_rows() {
  constexpr R hi = std::numeric_limits<R>::max(), lo = std::numeric_limits<R>::min();
  return {
      {2.5f, 3, 0},
      {-2.5f, -3, 0},
      {0.49999997f, 0, 0},
      {-0.5f, -1, 0},
      {-0.0f, 0, 0},
      {9223371487098961920.0f, 9223371487098961920, 0},  // the largest float below 2^63
      {0x1p63f, hi, ERANGE},                             // 2^63 is one past the maximum
      {-0x1p63f, lo, 0},                                 // -2^63 converts exactly
      {1e19f, hi, ERANGE},
      {-1e19f, lo, ERANGE},
      {inf, hi, ERANGE},
      {-inf, lo, ERANGE},
      {nan, lo, ERANGE},
  };
}

TEST(Lround, SaturatesAtBothEnds) {
  check("lroundf", ormix_lroundf, integer_rows<long>());
  check("llroundf", ormix_llroundf, integer_rows<long long>());
}

TEST(DoubleInternals, TruncAndItrunc) {
  using ormix::math::policies::c_call_policy_inner;
  check("trunc", +[](double x) { return ormix::math::trunc(x, c_call_policy_inner()); },
        {
            {169.0, 169.0, 0},
            {-1e300, -1e300, 0},
            {-0.75, -0.0, 0},
            {std::nan(""), -DBL_MAX, ERANGE},
        });
  check("itrunc", +[](double x) { return ormix::math::itrunc(x, c_call_policy_inner()); },
        {
            {2147483647.9, INT_MAX, 0},
            {2147483648.0, INT_MAX, ERANGE},
            {-2147483648.5, INT_MIN, 0},
            {-2147483649.0, INT_MIN, ERANGE},
            {-7.9, -7, 0},
            {1e300, INT_MAX, ERANGE},
            {std::nan(""), INT_MIN, ERANGE},
            {-INFINITY, INT_MIN, ERANGE},
        });
}

// The bit-level floor, ceil and trunc against the platform's, bit for bit,
// and the faster forms of round, trunc and lround against the definitions
// they replace, over every 61st float pattern (every one with ORMIX_ROUNDING_STEP=1) and
// doubles around each power of two from 2^-2 to 2^54, plus random patterns.
// A NaN comes back quieted with its payload (the compiler's own expansion may
// return a signalling NaN as it is).
TEST(RoundingBits, AgreeWithTheIeeeOperations) {
  using ormix::math::detail::ceil_bits;
  using ormix::math::detail::floor_bits;
  using ormix::math::detail::trunc_bits;
  const char* env = std::getenv("ORMIX_ROUNDING_STEP");
  const std::uint64_t step = env ? std::strtoull(env, nullptr, 10) : 61;
  std::uint64_t bad = 0;
  const auto expect = [&bad](auto got, auto want, const char* what, auto x) {
    if (std::isnan(x)) want = ormix::math::detail::quiet_nan_of(x);
    if (ormix_test::bits(got) != ormix_test::bits(want) && bad++ < 5)
      ADD_FAILURE() << what << "(" << ormix_test::describe(x) << "): " << ormix_test::describe(got)
                    << ", not " << ormix_test::describe(want);
  };
  const ormix::math::policies::c_call_policy pol;
  for (std::uint64_t b = 0; b < (std::uint64_t(1) << 32); b += step) {
    const float x = ormix_test::from_bits(static_cast<std::uint32_t>(b));
    expect(floor_bits(x), std::floor(x), "floor", x);
    expect(ceil_bits(x), std::ceil(x), "ceil", x);
    expect(trunc_bits(x), std::trunc(x), "trunc", x);
    if (!std::isfinite(x)) continue;
    // Halves away from zero by the distance to the ceiling or the floor, and
    // (-1/2, 1/2) to +0: the definition the bit-level rounding replaces.
    const float c = std::ceil(x), f = std::floor(x);
    const float by_distance = (-0.5f < x && x < 0.5f) ? 0.0f
                              : x > 0                 ? (c - x > 0.5f ? c - 1 : c)
                                                      : (x - f > 0.5f ? 1 + f : f);
    expect(ormix::math::detail::round_half_away_bits(x), by_distance, "round", x);
#ifdef ORMIX_MATH_HAVE_ROUNDSS
    if (ormix::math::tools::has_sse41)
      expect(ormix::math::tools::trunc_roundss(x), trunc_bits(x), "roundss", x);
#endif
    // The integer rounding against round and the range check, value and errno.
    const auto fast =
        ormix_test::observe([&] { return ormix::math::detail::rounded_integer<long>(x, "", pol); });
    const auto checked = ormix_test::observe(
        [&] { return ormix::math::detail::rounded_integer_checked<long>(x, "", pol); });
    if (!ormix_test::identical(fast, checked) && bad++ < 5)
      ADD_FAILURE() << "lround(" << ormix_test::describe(x) << "): " << fast.value << ", not "
                    << checked.value;
  }
  std::vector<double> doubles = {0.0, 0x1p-1074, 0x1.fffffffffffffp+1023, INFINITY, NAN};
  for (int e = -2; e <= 54; ++e)
    for (double d : {-0x1p-52, 0.0, 0x1p-52, 0.5}) doubles.push_back(std::ldexp(1 + d, e));
  std::uint64_t r = 1;
  for (int i = 0; i < 100000; ++i) {
    r = r * 6364136223846793005u + 1442695040888963407u;
    doubles.push_back(ormix_test::from_bits64(r));
    doubles.push_back(std::ldexp(static_cast<double>(r >> 11), -static_cast<int>(r % 64)));
  }
  for (double d : doubles)
    for (double x : {d, -d}) {
      expect(floor_bits(x), std::floor(x), "floor", x);
      expect(ceil_bits(x), std::ceil(x), "ceil", x);
      expect(trunc_bits(x), std::trunc(x), "trunc", x);
    }
  EXPECT_EQ(bad, 0u);
}

// truncf, roundf and lroundf give the same results in every rounding mode:
// a zero keeps the sign of x (trunc) or is +0 (round) whichever way the
// thread rounds.
TEST(Rounding, SameInEveryRoundingMode) {
  const struct mode_case {
    float x, trunc, round;
  } cases[] = {
      {0.25f, 0.0f, 0.0f},     {-0.25f, -0.0f, 0.0f},       {0.49999997f, 0.0f, 0.0f},
      {0.5f, 0.0f, 1.0f},      {-0.5f, -0.0f, -1.0f},       {0.75f, 0.0f, 1.0f},
      {-0.75f, -0.0f, -1.0f},  {1.5f, 1.0f, 2.0f},          {-1.5f, -1.0f, -2.0f},
      {2.5f, 2.0f, 3.0f},      {-2.5f, -2.0f, -3.0f},       {8388607.5f, 8388607.0f, 8388608.0f},
      {0x1p-149f, 0.0f, 0.0f}, {-0x1p-149f, -0.0f, 0.0f},   {0.0f, 0.0f, 0.0f},
      {-0.0f, -0.0f, 0.0f},    {0x1p30f, 0x1p30f, 0x1p30f},
  };
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE("rounding mode " + std::to_string(mode));
    ASSERT_EQ(std::fesetround(mode), 0);
    ormix_test::check_column("truncf", ormix_truncf, cases, &mode_case::x, &mode_case::trunc);
    ormix_test::check_column("roundf", ormix_roundf, cases, &mode_case::x, &mode_case::round);
    ormix_test::check_column("lroundf", ormix_lroundf, cases, &mode_case::x, &mode_case::round);
  }
  std::fesetround(FE_TONEAREST);
}

}  // namespace
