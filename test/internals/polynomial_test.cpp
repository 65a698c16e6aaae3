// SPDX-License-Identifier: MIT
// The even/odd polynomial scheme, and that it rounds differently from
// Horner's rule in x.
#include "ormix/math/tools/polynomial.hpp"

#include <gtest/gtest.h>

namespace {

using ormix::math::tools::evaluate_polynomial;

double horner(const double* a, int n, double x) {
  double r = a[n - 1];
  for (int i = n - 2; i >= 0; --i) r = r * x + a[i];
  return r;
}

TEST(Polynomial, SmallIntegers) {
  const double a[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(evaluate_polynomial(a, 0.5), 3.75);
  EXPECT_EQ(evaluate_polynomial(a, 0.0), 1.0);
  EXPECT_EQ(evaluate_polynomial(a, -0.0), 1.0);
}

TEST(Polynomial, DiffersFromHornerInX) {
  const double a[6] = {1.0, 1.0 / 3, 1.0 / 5, 1.0 / 7, 1.0 / 9, 1.0 / 11};
  EXPECT_EQ(evaluate_polynomial(a, 1.5), 3.684983766233766);
  EXPECT_EQ(horner(a, 6, 1.5), 3.6849837662337666);
  EXPECT_EQ(evaluate_polynomial(a, 0.1), 1.0354882106782108);
  EXPECT_EQ(horner(a, 6, 0.1), 1.0354882106782106);
}

// Each size: with coefficients 1..N at x = 2 every step is exact, so the sum
// is the exact value of the polynomial.
TEST(Polynomial, EverySize) {
  const double a5[5] = {1, 2, 3, 4, 5}, a6[6] = {1, 2, 3, 4, 5, 6};
  const double a7[7] = {1, 2, 3, 4, 5, 6, 7}, a8[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(evaluate_polynomial(a5, 2.0), horner(a5, 5, 2.0));
  EXPECT_EQ(evaluate_polynomial(a6, 2.0), horner(a6, 6, 2.0));
  EXPECT_EQ(evaluate_polynomial(a7, 2.0), horner(a7, 7, 2.0));
  EXPECT_EQ(evaluate_polynomial(a8, 2.0), horner(a8, 8, 2.0));
  EXPECT_EQ(evaluate_polynomial(a8, -1.0), -4.0);  // 1-2+3-4+5-6+7-8
}

}  // namespace
