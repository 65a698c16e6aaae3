// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/expm1.hpp: the shortcut of expm1f --===//
//
// Identity: x = k ln2/64 + r with k = round(64 x / ln2), |r| <= ln2/128,
// k = 64m + j, j in [0, 64), s = 2^m, t = 2^(j/64) = t_hi + t_lo:
//   expm1(x) = s t e^r - 1 = s t_hi (p + t_lo / t_hi) + (s t_hi - 1),
// p = expm1(r), dropping s t_lo p (at most 2^-53 of the result).
// s t_hi - 1 is exact where it cancels (m = 0 and m = -1), so the relative
// error stays bounded near zero (k = 0 gives p itself) and for negative x.
// Interval: 2^-125 <= |x| < 88.7, both signs; arguments below -64 are
// evaluated at -64, whose value, -1 in double, is within 2^-92 of theirs.
// Zeros, |x| < 2^-125, infinities, NaNs and x >= 88.7 (the overflow region,
// where the documented path reports ERANGE) take the documented path;
// results from 2^127 up are refused by the shortcut mechanism.
// Approximation: ln2/64 in two parts (the first of 39 bits, so that k times
// it and its difference from x are exact); p = r + r^2 Q(r), Q of degree 3
// (p of degree 5) on [-0.00545, 0.00545], fit error 1.6e-13, so that p's
// relative error is below 2^-50, evaluated in Estrin form; 2^(j/64) as a
// table of 64 pairs (t_hi, t_lo / t_hi).  All from
// scripts/shortcut_coefficients.py.
// Bound: relative error below 2^-46 (2^-50.0 measured), checked over every
// float input by the shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_EXPM1_HPP
#define ORMIX_MATH_SHORTCUTS_EXPM1_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/expm1_coefficients.hpp"

namespace ormix::math::shortcuts {

struct expm1 {
  static constexpr int bound_bits = 46;

  static bool approx(float x, double& y) noexcept {
    const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
    // Zeros, |x| < 2^-125, infinities and NaNs, in one unsigned comparison.
    if (magnitude - 0x01000000u >= 0x7f800000u - 0x01000000u) return false;
    if (!(x < 88.7f)) return false;
    double v = static_cast<double>(x);
    v = v > -64.0 ? v : -64.0;
    // Adding 1.5 * 2^52 rounds 64 x / ln2 to the integer k, whose two's
    // complement the low bits of z then hold.
    constexpr double shifter = 0x1.8p+52;
    const double* step = coefficients::expm1_step;  // 64/ln2, ln2/64 = hi + lo
    const double z = v * step[0] + shifter;
    const double kd = z - shifter;
    const std::uint64_t kb = std::bit_cast<std::uint64_t>(z);
    const double r = (v - kd * step[1]) - kd * step[2];
    const double* c = coefficients::expm1_r;
    const double r2 = r * r;
    const double q = (c[0] + c[1] * r) + r2 * (c[2] + c[3] * r);
    const double* t = coefficients::expm1_2j + 2 * (kb & 63);
    // 2^m t_hi, by adding m to t_hi's exponent: (k & ~63) << 46 is m << 52.
    const double st = std::bit_cast<double>(std::bit_cast<std::uint64_t>(t[0]) +
                                            ((kb & ~std::uint64_t(63)) << 46));
    const double p = (r + t[1]) + r2 * q;  // expm1(r) + t_lo / t_hi
    y = st * p + (st - 1.0);
    return true;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_EXPM1_HPP
