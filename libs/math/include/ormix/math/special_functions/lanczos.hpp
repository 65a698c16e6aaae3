// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/lanczos.hpp: Lanczos approximation, 13 terms --===//
//
//   gamma(z) ~ L(z) * (z + g - 0.5)^(z - 0.5) / exp(z + g - 0.5)
// with L(z) = N(z)/D(z), degree 12 over degree 12, tuned for a 53-bit
// significand.  D(z) = z(z+1)...(z+11).  lanczos_sum gives L(z),
// lanczos_sum_expG_scaled gives L(z) * exp(-g) from its own numerator.
//
// Each table holds (numerator, denominator) pairs from z^12 down to z^0,
// every pair 16-byte aligned so that it can be loaded as one two-lane
// vector.  Both lanes run the same chain of operations:
//   z2 = z*z
//   E = c0*z2 + c2, then E = E*z2 + c4, c6, c8, c10, c12   (even powers)
//   O = c1*z2 + c3, then O = O*z2 + c5, c7, c9, c11; O = O*z  (odd powers)
//   L = (E + O).num / (E + O).den
// each product and sum rounded on its own.  The results depend on this order
// and on every digit of the coefficients, a fixed 13-term fit for 53 bits.
// The error bounds are those of tgamma and lgamma (gamma.hpp, lgamma.hpp).
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_LANCZOS_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_LANCZOS_HPP

#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math::lanczos {

namespace detail {

struct alignas(16) lanczos_pair {
  double num;
  double den;
};

// The even/odd chain over both lanes, unscaled: the sums N(z) and D(z).
// Written out, not through evaluate_polynomial: the sums' fixed order runs
// both lanes together over 13 coefficients in descending powers.
inline void lanczos_unscaled(const lanczos_pair (&c)[13], double z, double& sn, double& sd) {
  const double z2 = z * z;
  double en = c[0].num * z2, ed = c[0].den * z2;
  double on = c[1].num * z2, od = c[1].den * z2;
  en = en + c[2].num;
  ed = ed + c[2].den;
  on = on + c[3].num;
  od = od + c[3].den;
  for (int k = 4; k <= 10; k += 2) {
    en = en * z2 + c[k].num;
    ed = ed * z2 + c[k].den;
    on = on * z2 + c[k + 1].num;
    od = od * z2 + c[k + 1].den;
  }
  en = en * z2 + c[12].num;
  ed = ed * z2 + c[12].den;
  on = on * z;
  od = od * z;
  sn = en + on;
  sd = ed + od;
}

// Both polynomials divided by z^12, by Horner's rule in w = 1/z: the finite
// value the quotient stands for (about c0.num / c0.den once w is below
// 2^-85), also for z = +inf (w = 0).
inline double lanczos_scaled(const lanczos_pair (&c)[13], double z) {
  const double w = 1 / z;
  double n = c[12].num, d = c[12].den;
  for (int k = 11; k >= 0; --k) {
    n = n * w + c[k].num;
    d = d * w + c[k].den;
  }
  return n / d;
}

// The smallest double z whose unscaled D(z) overflows, about 4.874083e25
// (both tables share the denominator).  Every operation of the chain is
// monotonic in z >= 0, so D(z) is finite exactly below it.
inline constexpr double lanczos_scaled_from = 0x1.428a2f98d728bp+85;

// L(z): the unscaled quotient wherever D(z) is finite, the scaled one from
// lanczos_scaled_from up (and for a NaN).  The form is chosen from z before
// anything is evaluated, so no sum overflows on the way to a finite result.
// N(z) of lanczos_sum overflows a little earlier, from about 4.514769e25,
// which makes that quotient +inf: tgamma overflows there anyway.  The test of
// D(z) after the chain is kept for what the threshold does not cover: a
// negative z, or a directed rounding mode that overflows a little earlier.
inline double lanczos_rational(const lanczos_pair (&c)[13], double z) {
  if (ORMIX_MATH_UNLIKELY(!(z < lanczos_scaled_from))) return lanczos_scaled(c, z);
  double sn, sd;
  lanczos_unscaled(c, z, sn, sd);
  if (ORMIX_MATH_UNLIKELY(!ormix::math::isfinite(sd))) return lanczos_scaled(c, z);
  return sn / sd;
}

}  // namespace detail

struct lanczos13m53 {
  // 0x1.81945b98p+2 = 6.024680040776729583740234375
  static double g() { return 0x1.81945b98p+2; }

  template <class T>
  static T lanczos_sum(const T& z) {
    // gamma(z) ~ N(z)/D(z) (z + g - 0.5)^(z - 0.5) / exp(z + g - 0.5); N and D of degree 12
    // in z (13 terms), D(z) = z(z+1)...(z+11); max relative error 2^-54.1 for
    // 2^-26 <= z <= 171.625, measured by scripts/table_provenance.py.
    static constexpr detail::lanczos_pair coeff[13] = {
        {0x1.40d931ff62705p+1, 1.0},           // 2.5066282746310002
        {0x1.a5a607bbc3b52p+7, 66.0},          // 210.82427775157936
        {0x1.f87ac0858d804p+12, 1925.0},       // 8071.672002365816
        {0x1.6b6421f8787ebp+17, 32670.0},      // 186056.26539522348
        {0x1.5f1e95080f44cp+21, 357423.0},     // 2876370.6289353725
        {0x1.df876f95dcc98p+24, 2637558.0},    // 31426415.585400194
        {0x1.dab0c7bb95f2ap+27, 13339535.0},   // 248874557.86205417
        {0x1.57418f5d3f33fp+30, 45995730.0},   // 1439720407.3117216
        {0x1.67fc1b3a5a1e8p+32, 105258076.0},  // 6039542586.352028
        {0x1.0b0b522e8261ap+34, 150917976.0},  // 17921034426.03721
        {0x1.0a132818ab61ap+35, 120543840.0},  // 35711959237.35567
        {0x1.3fc7075f54c57p+35, 39916800.0},   // 42919803642.6491
        {0x1.5ea5143c1a49ep+34, 0.0},          // 23531376880.41076
    };
    return detail::lanczos_rational(coeff, z);
  }

  template <class T>
  static T lanczos_sum_expG_scaled(const T& z) {
    // N: lanczos_sum's times exp(-g) (to 2^-52.4), D the same; exp(-g) gamma(z) ~ N(z)/D(z)
    // (z + g - 0.5)^(z - 0.5) / exp(z + g - 0.5) to 2^-53.9 relative for z >= 100 (the
    // largest as z -> inf), measured by scripts/table_provenance.py.
    static constexpr detail::lanczos_pair coeff[13] = {
        {0x1.8d44d6a172145p-8, 1.0},           // 0.006061842346248907
        {0x1.0509f77f7c44bp-1, 66.0},          // 0.5098416655656676
        {0x1.38519fe638382p+4, 1925.0},        // 19.519927882476175
        {0x1.c1f1ce7b3dd77p+8, 32670.0},       // 449.9445569063168
        {0x1.b2bffe5f3508ap+12, 357423.0},     // 6955.999602515376
        {0x1.28df4b04add10p+16, 2637558.0},    // 75999.29304014542
        {0x1.25e073bfd7560p+19, 13339535.0},   // 601859.6171681099
        {0x1.a903813d667e3p+21, 45995730.0},   // 3481712.154980646
        {0x1.bdba142ce50eap+23, 105258076.0},  // 14605578.087685067
        {0x1.4aa644a98efcep+25, 150917976.0},  // 43338889.32467614
        {0x1.4972fed270dcep+26, 120543840.0},  // 86363131.2881386
        {0x1.8bf15ec772306p+26, 39916800.0},   // 103794043.11634454
        {0x1.b2298cf4eca2ep+25, 0.0},          // 56906521.913471565
    };
    return detail::lanczos_rational(coeff, z);
  }
};

}  // namespace ormix::math::lanczos

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_LANCZOS_HPP
