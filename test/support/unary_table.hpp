// SPDX-License-Identifier: MIT
//===-- test/support/unary_table.hpp: table tests of one-argument exports --===//
#ifndef ORMIX_TEST_SUPPORT_UNARY_TABLE_HPP
#define ORMIX_TEST_SUPPORT_UNARY_TABLE_HPP

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "float_bits.hpp"

namespace ormix_test {

// A row either names the exact result (bits; any NaN for NaN) or, with
// `accurate`, asks for the result within a tolerance of a long double
// reference.
struct unary_row {
  float x;
  float expected;
  int err;  // 0: errno left unchanged
  bool accurate = false;
};

inline unary_row near(float x, int err = 0) { return {x, 0, err, true}; }

// Distance of `got` from the long double reference in units of the last
// place of the reference rounded to T (the smallest subnormal below normal).
template <class T>
double ulps(T got, long double ref) {
  const T r = static_cast<T>(ref);
  int e;
  std::frexp(std::fabs(r), &e);
  const long double ulp = std::fabs(r) < std::numeric_limits<T>::min()
                              ? static_cast<long double>(std::numeric_limits<T>::denorm_min())
                              : std::ldexp(1.0L, e - std::numeric_limits<T>::digits);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / ulp);
}

inline void check_unary(const char* name, float (*f)(float), long double (*ref)(long double),
                        double tolerance, const std::vector<unary_row>& rows) {
  for (const unary_row& c : rows) {
    const std::string where = std::string(name) + "(" + describe(c.x) + ")";
    errno = errno_sentinel;
    const float r = f(c.x);
    const int err = errno;
    if (c.accurate) {
      EXPECT_LE(ulps(r, ref(c.x)), tolerance) << where << " = " << describe(r);
    } else {
      EXPECT_TRUE(same_value(c.expected, r)) << where;
    }
    if (c.err != errno_unchecked) {
      EXPECT_EQ(err, c.err ? c.err : errno_sentinel) << where;
    }
  }
}

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_UNARY_TABLE_HPP
