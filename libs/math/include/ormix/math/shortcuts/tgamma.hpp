// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/tgamma.hpp: the shortcut of tgammaf --===//
//
// gamma(w) = P_n(w - n - 1/2) on [n, n + 1) for n = 2 .. 39, P_n of degree 16
// (fit error below 2^-46 relative, scripts/shortcut_coefficients.py tgamma).
// Below 2 the recurrence: gamma(w) = gamma(w + 1) / w = gamma(w + 2) / (w (w + 1)).
// For x > 0: gamma(x) directly, up to 36 (gamma(35.04) is the largest float).
// For x < 0, reflection with w = 1 - x, n the integer nearest x
// (trunc(x - 1/2), exact and independent of the rounding mode), r = x - n:
//   gamma(x) = pi / (sin(pi x) gamma(w)) = (-1)^n / (r S(r^2) gamma(w)),
// sin(pi r) = pi r S(r^2) (gamma_kernels.hpp); one division in all.
// Results from FLT_MAX up (35.04 < x < 36) and subnormal results go to the
// documented narrowing, which reports them.
// Settled without a polynomial, where the documented path's own value
// overflows float in one way in every rounding mode:
//   36 <= x <= 171    2^200: the documented gamma(x) is a finite double above
//                     gamma(36) > 1e40 (170! < DBL_MAX), narrowed with ERANGE
//                     as 2^200 is
//   x >= 172          +inf, the documented path's overflow error (gamma(172)
//                     = 171! > 6 DBL_MAX, reported before it is formed).
// The poles, negative integers, are the documented path's domain error
// (domain_error, shortcut.hpp).
// +inf settles as x >= 172 does; a NaN as itself, where the arithmetic
// keeps it (nan_settles_as_itself, shortcut.hpp).
// Steps aside for zeros, subnormals, -inf, 171 < x < 172 and
// x <= -39 but for the poles, where |gamma(x)| <= pi / (2 |r|
// gamma(40)) with |r| >= 2^-18 stays below 2^-140 (underflow).
// Bound: relative error below 2^-42, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_TGAMMA_HPP
#define ORMIX_MATH_SHORTCUTS_TGAMMA_HPP

#include <cstdint>
#include <limits>

#include "ormix/math/shortcuts/gamma_kernels.hpp"
#include "ormix/math/shortcuts/generated/tgamma_coefficients.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math::shortcuts {

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto tgamma_rows = centred(coefficients::tgamma_rows);
}  // namespace tables

// The row of w is floor(w) - 2.
static_assert(evenly_spaced(coefficients::tgamma_rows, 2.0, 1.0));

struct tgamma {
  static constexpr int bound_bits = 42;

  // gamma(w) for 2 <= w < 40.
  template <class Arith>
  ORMIX_MATH_SHORTCUT_INLINE static double row(double w) noexcept {
    const auto& p = tables::tgamma_rows[static_cast<int>(w) - 2];
    return gamma_kernels::polynomial<17, Arith>(p.c, w - p.centre);
  }

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    return gamma_kernels::approx<tgamma, Arith>(x, y);
  }

  template <class Arith>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer positive_side(argument, double z,
                                                                  double& y) noexcept {
    if (ORMIX_MATH_UNLIKELY(z >= 36.0)) {
      if (z <= 171.0)
        y = 0x1p200;
      else if (z >= 172.0)
        y = std::numeric_limits<double>::infinity();
      else
        return shortcut_answer::refused;
      return shortcut_answer::settled;
    }
    if (z >= 2.0)
      y = row<Arith>(z);
    else if (z >= 1.0)
      y = row<Arith>(z + 1.0) / z;
    else
      y = row<Arith>(z + 2.0) / (z * (z + 1.0));
    return shortcut_answer::approximate;
  }

  template <class Arith>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer negative_side(double z, std::int64_t n,
                                                                  double r, double& y) noexcept {
    if (z <= -39.0) return shortcut_answer::refused;
    const double w = 1.0 - z;
    double num, den;
    if (w >= 2.0) {
      num = row<Arith>(w);
      den = 1.0;
    } else {
      num = row<Arith>(w + 1.0);
      den = w;
    }
    const bool odd = n & 1;
    const double d = (r * gamma_kernels::sinc_pi<Arith>(r)) * num;
    y = (odd ? -den : den) / d;
    return shortcut_answer::approximate;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_TGAMMA_HPP
