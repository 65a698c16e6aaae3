// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/expm1.hpp: the shortcut of expm1f --===//
//
// Identity: x = k ln2/64 + r with k = round(64 x / ln2), |r| <= ln2/128 (k
// is first rounded in the thread's direction; in a directed mode it may be a
// neighbour, which one step corrects),
// k = 64m + j, j in [0, 64), s = 2^m, t = 2^(j/64) = t_hi + t_lo:
//   expm1(x) = s t e^r - 1 = s t_hi (p + t_lo / t_hi) + (s t_hi - 1),
// p = expm1(r), dropping s t_lo p (at most 2^-53 of the result).
// s t_hi - 1 is exact where it cancels (m = 0 and m = -1), so the relative
// error stays bounded near zero (k = 0 gives p itself) and for negative x.
// Interval: 2^-52 <= |x|, -18 < x < X = 0x1.62e43p+6 (88.7228394), the
// first float above ln 2^128.  Below X, e^x < FLT_MAX (1 - 2^-17), so every
// approximation is a normal float's magnitude.
// Settled without a polynomial, where the documented path's own value lies in
// one rounding interval in every rounding mode:
//   |x| < 2^-52              x, which the documented path returns
//   -708 < x <= -18          -1 + 2^-30: the documented exp(x) - 1 lies in
//                            [-1, -1 + 2^-25) (e^-18 < 1.6e-8), and is -1
//                            only where rounding makes it so, in the modes
//                            that round -1 + 2^-30 to -1 as well (e^x is a
//                            normal double there, which FTZ leaves alone)
//   x <= -709                -1, which the documented path returns
//                            (log_max_value)
//   X <= x < 709             2^200: the documented exp(x) - 1 is a double
//                            above 2^128, narrowed with ERANGE as 2^200 is
//   x >= 709                 +inf, the documented path's overflow error.
// +inf and -inf settle as x >= 709 and x <= -709 do, subnormals as x itself
// (widened as the documented path widens them, tools::widen).  Zeros, NaNs
// and -709 < x <= -708 (where e^x is subnormal, and flushed to zero
// under FTZ) take the documented path.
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

#include <cstdint>
#include <limits>

#include "ormix/math/shortcuts/arithmetic.hpp"
#include "ormix/math/shortcuts/estrin.hpp"
#include "ormix/math/shortcuts/generated/expm1_coefficients.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math::shortcuts {

struct expm1 {
  static constexpr int bound_bits = 46;

  // An approximate y lies in [2^-52, FLT_MAX) in magnitude
  // (has_normal_approximations, shortcut.hpp).
  static constexpr bool normal_approximations = true;

  // Every argument but 2^-52 <= |x|, -18 < x < X.
  static shortcut_answer outside(float x, double& y) noexcept {
    const argument arg(x);
    if (!arg.normal()) {
      if (arg.infinite()) {
        // +inf, which the narrowing reports as an overflow, and -1.
        y = arg.negative() ? -1.0 : std::numeric_limits<double>::infinity();
      } else if (arg.subnormal()) {
        // x widened as the documented path widens it (a zero under DAZ),
        // whose narrowing reports it.
        y = tools::widen<double>(x);
      } else {
        return shortcut_answer::refused;  // zeros and NaNs
      }
      return shortcut_answer::settled;
    }
    const double v = x;
    constexpr double log_max = tools::log_max_value<double>();
    if (arg.magnitude < 0x2580'0000u)  // |x| < 2^-52: x itself
      y = v;
    else if (v >= log_max)
      y = std::numeric_limits<double>::infinity();
    else if (v > 0)
      y = 0x1p200;
    else if (v > -708.0)
      y = -1.0 + 0x1p-30;
    else if (-v >= log_max)
      y = -1.0;
    else
      return shortcut_answer::refused;  // e^x is subnormal, or 0 under FTZ
    return shortcut_answer::settled;
  }

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    const argument arg(x);
    // 2^-52 <= |x| and -18 < x < X, in one unsigned comparison against the
    // bits of 18 or X by the sign.
    const std::uint32_t end = arg.negative() ? 0x4190'0000u : 0x42b1'7218u;
    if (ORMIX_MATH_UNLIKELY(arg.magnitude - 0x2580'0000u >= end - 0x2580'0000u))
      return outside(x, y);
    const double v = x;
    // Adding 1.5 * 2^52 rounds 64 x / ln2 to the integer k, in the thread's
    // direction, whose two's complement the low bits of z then hold.
    constexpr double shifter = 0x1.8p+52;
    const double* step = coefficients::expm1_step;  // 64/ln2, ln2/64 = hi + lo
    const double z = Arith::mul_add(v, step[0], shifter);
    double kd = z - shifter;
    std::uint64_t kb = bits_of(z);
    double r = Arith::sub_mul(Arith::sub_mul(v, kd, step[1]), kd, step[2]);
    // Rounded to nearest, |r| <= ln2/128 (0.0054152) and never more than
    // 2^-40 beyond it; in a directed mode k may be the other neighbour, and
    // one step towards r makes it the nearest.
    constexpr double half_step = 0.005416;
    if (ORMIX_MATH_UNLIKELY(!(math::detail::abs_bits(r) <= half_step))) {
      const bool up = r > 0;
      kd += up ? 1.0 : -1.0;
      kb += up ? 1 : ~std::uint64_t(0);
      r = Arith::sub_mul(Arith::sub_mul(v, kd, step[1]), kd, step[2]);
    }
    const double r2 = r * r;
    const double q = polynomial<4, Arith>(coefficients::expm1_r.c, r);
    const double* t = coefficients::expm1_2j[kb & 63];
    // 2^m t_hi, by adding m to t_hi's exponent: (k & ~63) << 46 is m << 52.
    const double st = from_bits<double>(bits_of(t[0]) + ((kb & ~std::uint64_t(63)) << 46));
    const double p = Arith::mul_add(r2, q, r + t[1]);  // expm1(r) + t_lo / t_hi
    y = Arith::mul_add(st, p, st - 1.0);
    return shortcut_answer::approximate;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_EXPM1_HPP
