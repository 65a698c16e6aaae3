// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/erf.hpp: the shortcut of erff --===//
//
// Identity: erf(-x) = -erf(x); erf(a) for a = |x| from a table of pieces.
// Intervals: a in [i/16, (i+1)/16), i = 0 .. 63.  Piece 0 is a Q(a), Q of
// degree 6 fitted to erf(a)/a on [0, 1/16], so that the relative error holds
// as a goes to zero; piece i >= 1 is P_i(a - c_i), P_i of degree 7 fitted to
// erf on [c_i - 1/32, c_i + 1/32], c_i = i/16 + 1/32 (a - c_i is exact).
// Every piece is evaluated in Estrin form, fitted by
// scripts/shortcut_coefficients.py (largest fit error 2^-50.6, relative).
// Below 2^-27, erf(a) = a 2/sqrt(pi): the next term is a^2/3 below it, under
// 2^-55.6 relative, and the powers of a in Estrin's form would leave the
// normal range.
// From 4 up the result is settled without a polynomial.  There erfc(a) <
// 1.6e-8, and the documented path's own value, 1 - erfc(a) in double, lies
// strictly between 1 - 2^-25 and 1 in every rounding mode (erfc(a) > 2.4e-16,
// above 2^-53, up to 5.8): 1 - 2^-30 lies there too and is narrowed as it is.
// From 5.8 (0x1.733334p+2) up the documented path returns 1 itself.
// At +-inf it settles +-1, the documented path's results.  Zeros,
// subnormals and NaNs step aside.
// Bound: relative error below 2^-42, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_ERF_HPP
#define ORMIX_MATH_SHORTCUTS_ERF_HPP

#include <cmath>
#include <cstdint>

#include "ormix/math/shortcuts/estrin.hpp"
#include "ormix/math/shortcuts/generated/erf_coefficients.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math::shortcuts {

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto erf_pieces = centred(coefficients::erf_pieces);
}  // namespace tables

// The row of a is floor(16a).
static_assert(evenly_spaced(coefficients::erf_pieces, 0.0, 0.0625));

struct erf {
  static constexpr int bound_bits = 42;
  // An approximate |y| lies in [2^-27, 1] (has_normal_approximations, shortcut.hpp).
  static constexpr bool normal_approximations = true;

  // Every argument but 2^-27 <= |x| < 4.
  static shortcut_answer outside(float x, double& y) noexcept {
    const argument arg(x);
    if (!arg.normal()) {
      if (!arg.infinite()) return shortcut_answer::refused;  // zeros, subnormals, NaNs
      y = arg.negative() ? -1.0 : 1.0;                       // erf(+-inf)
      return shortcut_answer::settled;
    }
    double r;
    shortcut_answer answer = shortcut_answer::approximate;
    if (arg.magnitude < 0x3200'0000u) {
      constexpr double two_over_root_pi = 0x1.20dd750429b6dp+0;
      r = static_cast<double>(from_bits<float>(arg.magnitude)) * two_over_root_pi;
    } else {
      r = arg.magnitude >= 0x40b9'999au ? 1.0 : 1.0 - 0x1p-30;  // 5.8, where erfc is taken as 0
      answer = shortcut_answer::settled;
    }
    y = arg.negative() ? -r : r;
    return answer;
  }

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    const argument arg(x);
    // 2^-27 <= |x| < 4, tested first.
    if (ORMIX_MATH_UNLIKELY(arg.magnitude - 0x3200'0000u >= 0x4080'0000u - 0x3200'0000u))
      return outside(x, y);
    // The sign is taken from x and given back by copysign, in floating-point
    // registers and without a branch, which a stream of mixed signs would
    // mispredict half the time.
    const double v = x;
    const double a = std::fabs(v);
    const auto& p = tables::erf_pieces[static_cast<int>(a * 16.0)];
    y = std::copysign(polynomial<8, Arith>(p.c, a - p.centre), v);
    return shortcut_answer::approximate;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ERF_HPP
