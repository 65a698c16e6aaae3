// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/erfc.hpp: the shortcut of erfcf --===//
//
// Identity: erfc(x) = 1 - erf(x) for 2^-30 <= |x| < 4, x < 1/2 (the shortcut
// of erff); otherwise erfc(a) = exp(-a^2) g(a), g(a) = erfc(a) exp(a^2), for
// a = x >= 1/2.
// exp(-a^2): a^2 is exact in double (a has 24 significant bits).  With
// k = round(-a^2 16/ln2) = 16n + j, j in [0, 16), and t = -a^2 - k ln2/16
// (ln2/16 in two parts, the first of 40 bits, so that k times it and its
// difference from -a^2 are exact), exp(-a^2) = 2^n E_j(t), E_j of degree 5
// fitted to 2^(j/16) e^t on [-0.0217, 0.0217].  k is rounded by a
// truncation, which does not depend on the rounding mode.
// g: 78 pieces on [0.5, 10.25), an eighth wide, G_i(a - c_i) of degree 7 fitted
// to g on [c_i - 1/16, c_i + 1/16], c_i = i/8 + 1/16 (a - c_i is exact).
// Every polynomial is evaluated in Estrin form, fitted by
// scripts/shortcut_coefficients.py (largest fit errors 2^-45.8 for g and
// 2^-47.6 for E_j, relative).
// Settled without a polynomial, where the documented path's own value lies in
// one rounding interval in every rounding mode:
//   |x| < 2^-30          1 - x 2/sqrt(pi), rounded as the documented 1 - erf(x)
//                        is: both lie within 2^-26 of 1, on the same side
//   -26 < x <= -4        2 - 2^-30: the documented 2 - erfc(-x) lies strictly
//                        between 2 - 2^-24 and 2 (erfc(4) < 1.6e-8, and
//                        erfc(-x) > 0 while exp(-x^2) is a normal double)
//   10.125 <= x < 26     2^-160: the documented value is positive and below
//                        2^-150 (erfc(10.125) < 1.6e-46), so it narrows to 0
//                        or the smallest subnormal, with ERANGE, as 2^-160 does
//   |x| >= 28            2 and 0, which the documented path returns itself.
// From 9.1875 up the results are subnormal; the documented narrowing reports
// them.  At -inf and +inf it settles 2 and 0, the documented path's results,
// and subnormals as below 2^-30 (widened as the documented path widens them,
// tools::widen).  Zeros, NaNs and 26 <= |x| < 28 (where the documented
// exp(-x^2) leaves the normal range) step aside.
// Bound: relative error below 2^-42, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_ERFC_HPP
#define ORMIX_MATH_SHORTCUTS_ERFC_HPP

#include <cstdint>

#include "ormix/math/shortcuts/erf.hpp"
#include "ormix/math/shortcuts/estrin.hpp"
#include "ormix/math/shortcuts/generated/erfc_coefficients.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math::shortcuts {

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto erfc_scaled_pieces = centred(coefficients::erfc_scaled_pieces);
inline constexpr auto erfc_exp_steps = centred(coefficients::erfc_exp_steps);
}  // namespace tables

namespace erfc_detail {

// exp(-s) for s = a^2, a in [1/2, 10.125): 2^n E_j(t) as above.  The result
// stays above 2^-148, a normal double.
template <class Arith>
ORMIX_MATH_SHORTCUT_INLINE double exp_minus(double s) noexcept {
  constexpr double to_steps = 0x1.71547652b82fep+4;  // 16/ln2
  constexpr double step_hi = 0x1.62e42fefa2000p-5;   // ln2/16, 40 bits
  constexpr double step_lo = 0x1.9ef35793c7673p-45;  // ln2/16 - step_hi
  const double r = -s;
  // The nearest integer to r 16/ln2 <= 0, halves away from zero.
  const auto k = static_cast<std::int32_t>(r * to_steps - 0.5);
  const double kd = k;
  const double t = (r - kd * step_hi) - kd * step_lo;
  const double scale =
      from_bits<double>(static_cast<std::uint64_t>((k >> 4) + double_traits::exponent_bias)
                        << double_traits::fraction_width);
  return polynomial<6, Arith>(tables::erfc_exp_steps[k & 15].c, t) * scale;
}

}  // namespace erfc_detail

// The row of a is floor(8a) - 4.
static_assert(evenly_spaced(coefficients::erfc_scaled_pieces, 0.5, 0.125));

struct erfc {
  static constexpr int bound_bits = 42;

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    const argument arg(x);
    constexpr double two_over_root_pi = 0x1.20dd750429b6dp+0;
    if (!arg.normal()) {
      if (arg.infinite()) {
        y = arg.negative() ? 2.0 : 0.0;  // erfc(-inf) and erfc(+inf)
      } else if (arg.subnormal()) {
        // As below 2^-30, x widened as the documented path widens it (a zero
        // under DAZ).
        y = 1.0 - tools::widen<double>(x) * two_over_root_pi;
      } else {
        return shortcut_answer::refused;  // zeros and NaNs
      }
      return shortcut_answer::settled;
    }
    if (arg.magnitude < 0x3080'0000u) {  // |x| < 2^-30
      y = 1.0 - static_cast<double>(x) * two_over_root_pi;
      return shortcut_answer::settled;
    }
    if (x < 0.5f) {
      // 1 - erf(x): a relative error e of erf(x) stays below 1.2 e in
      // erfc(x) (|erf(x)| < 0.53 where erfc(x) > 0.47, and erfc(x) > 1 where
      // |erf(x)| < 1), and the difference costs one rounding.
      if (ORMIX_MATH_LIKELY(arg.magnitude < 0x4080'0000u)) {  // |x| < 4
        double e;
        erf::approx<Arith>(x, e);
        y = 1.0 - e;
        return shortcut_answer::approximate;
      }
      if (arg.magnitude < 0x41d0'0000u) {  // -26 < x <= -4
        y = 2.0 - 0x1p-30;
        return shortcut_answer::settled;
      }
      if (arg.magnitude >= 0x41e0'0000u) {  // x <= -28
        y = 2.0;
        return shortcut_answer::settled;
      }
      return shortcut_answer::refused;
    }
    if (ORMIX_MATH_LIKELY(arg.bits < 0x4122'0000u)) {  // 1/2 <= x < 10.125
      const double a = x;
      const auto& p = tables::erfc_scaled_pieces[static_cast<int>(a * 8.0) - 4];
      const double g = polynomial<8, Arith>(p.c, a - p.centre);
      y = erfc_detail::exp_minus<Arith>(a * a) * g;
      return shortcut_answer::approximate;
    }
    if (arg.bits < 0x41d0'0000u) {  // 10.125 <= x < 26
      y = 0x1p-160;
      return shortcut_answer::settled;
    }
    if (arg.bits >= 0x41e0'0000u) {  // x >= 28
      y = 0.0;
      return shortcut_answer::settled;
    }
    return shortcut_answer::refused;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ERFC_HPP
