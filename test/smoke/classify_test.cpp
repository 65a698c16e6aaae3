// SPDX-License-Identifier: MIT
// Classification of float (exported and internal) and double (internal).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "float_bits.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tr1_c99f.h"

namespace {

using ormix_test::from_bits;

struct class_case {
  std::uint32_t x;
  // In every row exactly one of nan, inf and finite is true. Zeros and subnormals are finite but
  // not normal, and sign is independent of the class, so a NaN can have it set too.
  bool nan, inf, finite, normal, sign;
  int fp_class;
};

const class_case float_cases[] = {
    // x            nan    inf    finite normal sign   class
    {0x3f800000u, false, false, true, true, false, FP_NORMAL},      // 1
    {0x00000000u, false, false, true, false, false, FP_ZERO},       // +0
    {0x80000000u, false, false, true, false, true, FP_ZERO},        // -0
    {0x00000001u, false, false, true, false, false, FP_SUBNORMAL},  // 2^-149
    {0x007fffffu, false, false, true, false, false, FP_SUBNORMAL},  // largest subnormal
    {0x00800000u, false, false, true, true, false, FP_NORMAL},      // 2^-126
    {0x80800000u, false, false, true, true, true, FP_NORMAL},       // -2^-126
    {0x7f7fffffu, false, false, true, true, false, FP_NORMAL},      // largest finite
    {0x7f800000u, false, true, false, false, false, FP_INFINITE},   // +inf
    {0xff800000u, false, true, false, false, true, FP_INFINITE},    // -inf
    {0x7fc00000u, true, false, false, false, false, FP_NAN},        // quiet NaN
    {0xffc00000u, true, false, false, false, true, FP_NAN},         // negative NaN
    {0x7f800001u, true, false, false, false, false, FP_NAN},        // signalling NaN
    {0xffffffffu, true, false, false, false, true, FP_NAN},         // NaN with all payload bits
};

TEST(Classification, ExportedFloat) {
  namespace tr1 = ormix::math::tr1;
  for (const auto& c : float_cases) {
    const float x = from_bits(c.x);
    SCOPED_TRACE(ormix_test::describe(x));
    EXPECT_EQ(tr1::isnan(x), c.nan);
    EXPECT_EQ(tr1::isinf(x), c.inf);
    EXPECT_EQ(tr1::isfinite(x), c.finite);
    EXPECT_EQ(tr1::isnormal(x), c.normal);
    EXPECT_EQ(tr1::signbit(x), c.sign);
    EXPECT_EQ(tr1::fpclassify(x), c.fp_class);
  }
}

TEST(Classification, InternalFloat) {
  namespace m = ormix::math;
  for (const auto& c : float_cases) {
    const float x = from_bits(c.x);
    SCOPED_TRACE(ormix_test::describe(x));
    EXPECT_EQ(m::isnan(x), c.nan);
    EXPECT_EQ(m::isinf(x), c.inf);
    EXPECT_EQ(m::isfinite(x), c.finite);
    EXPECT_EQ(m::isnormal(x), c.normal);
    EXPECT_EQ(m::signbit(x), c.sign ? 1 : 0);  // exactly 1, never another nonzero value
    EXPECT_EQ(m::fpclassify(x), c.fp_class);
  }
}

TEST(Classification, InternalDouble) {
  namespace m = ormix::math;
  const struct {
    double x;
    bool nan, inf, finite, sign;
    int fp_class;
  } cases[] = {
      {1.0, false, false, true, false, FP_NORMAL},
      {-0.0, false, false, true, true, FP_ZERO},
      {0x1p-1074, false, false, true, false, FP_SUBNORMAL},
      {0x1p-1022, false, false, true, false, FP_NORMAL},
      {0x1.fffffffffffffp1023, false, false, true, false, FP_NORMAL},
      {-INFINITY, false, true, false, true, FP_INFINITE},
      {-NAN, true, false, false, true, FP_NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ormix_test::describe(c.x));
    EXPECT_EQ(m::isnan(c.x), c.nan);
    EXPECT_EQ(m::isinf(c.x), c.inf);
    EXPECT_EQ(m::isfinite(c.x), c.finite);
    EXPECT_EQ(m::signbit(c.x), c.sign ? 1 : 0);
    EXPECT_EQ(m::fpclassify(c.x), c.fp_class);
  }
}

}  // namespace
