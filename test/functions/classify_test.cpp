// SPDX-License-Identifier: MIT
// Classification of float (exported and internal) and double (internal).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "float_bits.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tr1_c99f.h"
#include "table_check.hpp"

namespace {

using ormix_test::check_column;
using ormix_test::encoded;

template <class T>
struct class_case {
  T x;
  bool nan, inf, finite, normal, sign;
  int fp_class;
};

// Each of a family's functions against its column; errno is never touched.
// signbit's nonzero result is checked to be exactly 1.
template <class X, std::size_t N, class T, class B, class S>
void check_family(const class_case<X> (&cases)[N], B (*isnan)(T), B (*isinf)(T), B (*isfinite)(T),
                  B (*isnormal)(T), S (*signbit)(T), int (*fpclassify)(T)) {
  using c = class_case<X>;
  check_column("isnan", isnan, cases, &c::x, &c::nan);
  check_column("isinf", isinf, cases, &c::x, &c::inf);
  check_column("isfinite", isfinite, cases, &c::x, &c::finite);
  check_column("isnormal", isnormal, cases, &c::x, &c::normal);
  check_column("signbit", signbit, cases, &c::x, &c::sign);
  check_column("fpclassify", fpclassify, cases, &c::x, &c::fp_class);
}

const class_case<encoded> float_cases[] = {
    // x            nan    inf    finite normal sign   class
    {{0x3f800000u}, false, false, true, true, false, FP_NORMAL},      // 1
    {{0x00000000u}, false, false, true, false, false, FP_ZERO},       // +0
    {{0x80000000u}, false, false, true, false, true, FP_ZERO},        // -0
    {{0x00000001u}, false, false, true, false, false, FP_SUBNORMAL},  // 2^-149
    {{0x007fffffu}, false, false, true, false, false, FP_SUBNORMAL},  // largest subnormal
    {{0x00800000u}, false, false, true, true, false, FP_NORMAL},      // 2^-126
    {{0x80800000u}, false, false, true, true, true, FP_NORMAL},       // -2^-126
    {{0x7f7fffffu}, false, false, true, true, false, FP_NORMAL},      // largest finite
    {{0x7f800000u}, false, true, false, false, false, FP_INFINITE},   // +inf
    {{0xff800000u}, false, true, false, false, true, FP_INFINITE},    // -inf
    {{0x7fc00000u}, true, false, false, false, false, FP_NAN},        // quiet NaN
    {{0xffc00000u}, true, false, false, false, true, FP_NAN},         // negative NaN
    {{0x7f800001u}, true, false, false, false, false, FP_NAN},        // signalling NaN
    {{0xffffffffu}, true, false, false, false, true, FP_NAN},         // NaN with all payload bits
};

TEST(Classification, ExportedFloat) {
  namespace tr1 = ormix::math::tr1;
  check_family(float_cases, tr1::isnan<float>, tr1::isinf<float>, tr1::isfinite<float>,
               tr1::isnormal<float>, tr1::signbit<float>, tr1::fpclassify<float>);
}

TEST(Classification, InternalFloat) {
  namespace m = ormix::math;
  check_family(float_cases, m::isnan<float>, m::isinf<float>, m::isfinite<float>,
               m::isnormal<float>, m::signbit<float>, m::fpclassify<float>);
}

TEST(Classification, InternalDouble) {
  namespace m = ormix::math;
  const class_case<double> cases[] = {
      {1.0, false, false, true, true, false, FP_NORMAL},
      {-0.0, false, false, true, false, true, FP_ZERO},
      {0x1p-1074, false, false, true, false, false, FP_SUBNORMAL},
      {0x1p-1022, false, false, true, true, false, FP_NORMAL},
      {0x1.fffffffffffffp1023, false, false, true, true, false, FP_NORMAL},
      {-INFINITY, false, true, false, false, true, FP_INFINITE},
      {-NAN, true, false, false, false, true, FP_NAN},
  };
  check_family(cases, m::isnan<double>, m::isinf<double>, m::isfinite<double>, m::isnormal<double>,
               m::signbit<double>, m::fpclassify<double>);
}

}  // namespace
