// SPDX-License-Identifier: MIT
// roundf, truncf, lroundf, llroundf and the double trunc and itrunc used
// inside the library: halfway cases, signs of zero, saturation with errno.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "float_bits.hpp"
#include "float_sweep.hpp"
#include "fp_guard.hpp"
#include "ormix/math/policies/policy.hpp"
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

// The range of a 64-bit target is 2^63 exclusive, -2^63 inclusive; that of
// a 32-bit long (i386, armhf, armel) 2^31 and -2^31.  H is the power of two
// one past the maximum.
template <class R>
std::vector<ormix_test::row<R(float)>> integer_rows() {
  constexpr R hi = std::numeric_limits<R>::max(), lo = std::numeric_limits<R>::min();
  constexpr int digits = std::numeric_limits<R>::digits;
  static_assert(digits == 63 || digits == 31);
  const float h = std::ldexp(1.0f, digits);
  const float below = std::nextafter(h, 0.0f);  // the largest float below H
  return {
      {2.5f, 3, 0},
      {-2.5f, -3, 0},
      {0.49999997f, 0, 0},
      {-0.5f, -1, 0},
      {-0.0f, 0, 0},
      {8388609, 8388609, 0},
      {below, static_cast<R>(below), 0},
      {-below, static_cast<R>(-below), 0},
      {h, hi, ERANGE},  // one past the maximum
      {-h, lo, 0},      // the minimum converts exactly
      {-2 * h, lo, ERANGE},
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
  for (const ormix_tools::fp_environment& mode : ormix_test::rounding_modes()) {
    SCOPED_TRACE(mode.name());
    const ormix_test::scoped_fp_environment guard(mode);
    ASSERT_TRUE(guard.applied());
    ormix_test::check_column("truncf", ormix_truncf, cases, &mode_case::x, &mode_case::trunc);
    ormix_test::check_column("roundf", ormix_roundf, cases, &mode_case::x, &mode_case::round);
    ormix_test::check_column("lroundf", ormix_lroundf, cases, &mode_case::x, &mode_case::round);
  }
}

}  // namespace
