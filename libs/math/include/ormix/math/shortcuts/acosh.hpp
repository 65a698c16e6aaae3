// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/acosh.hpp: the shortcut of acoshf --===//
//
// Identity: with x = 1 + d,
//   acosh(x) = sqrt(2d) P(d)                  for 0 < d < 2^-5,
//   acosh(x) = C_k(x - x_k)                   for 2 <= x < 2^7, on cell k,
//   acosh(x) = log(x + sqrt((x - 1)(x + 1)))  otherwise (the shared log kernel),
//                                             log(2x) from 2^27 on.
// Interval: 1 < x < inf.  x < 1, -inf included, and NaNs are the documented
// path's domain error (domain_error, shortcut.hpp).  +inf settles as itself
// (the narrowing reports the overflow); x = 1 (result 0) takes the
// documented path.
// Approximation: P of degree 5 on [0, 2^-5] (fit error 1.2e-16); d = x - 1
// and 2d are exact, the square root correctly rounded.  The cells split each
// binade of [2, 2^7) into 32, x_k the centre of cell k; C_k is of degree 6
// (fit error 2^-47.1 relative), its index the exponent and top five
// significand bits of x, and h = x - x_k is exact, so nothing waits for a
// square root or a log.  Coefficients from scripts/shortcut_coefficients.py
// acosh.  On the log branch x - 1 and x + 1 are exact and the argument of the
// log is good to about 2^-52 relative, an absolute 2^-52 in the result, which
// is at least 0.25.
// Bound: relative error below 2^-44, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_ACOSH_HPP
#define ORMIX_MATH_SHORTCUTS_ACOSH_HPP

#include <cstdint>
#include <limits>

#include "ormix/math/shortcuts/generated/acosh_coefficients.hpp"
#include "ormix/math/shortcuts/log_kernel.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math::shortcuts {

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto acosh_cells = centred(coefficients::acosh_cells);
}  // namespace tables

// Row k of the cells starts at the float whose bits are those of 2 plus
// k << cell_shift.
static_assert(float_cells(coefficients::acosh_cells, 0x4000'0000u, cell_shift));

struct acosh {
  static constexpr int bound_bits = 44;
  // An approximate y lies in [2^-12, 89] (has_normal_approximations, shortcut.hpp).
  static constexpr bool normal_approximations = true;

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    const argument arg(x);
    const std::uint32_t cell = arg.bits - 0x4000'0000u;
    if (ORMIX_MATH_LIKELY(cell < 0x4300'0000u - 0x4000'0000u)) {  // 2 <= x < 2^7, tested first
      const auto& k = tables::acosh_cells[cell >> cell_shift];
      y = polynomial<7, Arith>(k.c, static_cast<double>(x) - k.centre);
      return shortcut_answer::approximate;
    }
    constexpr std::uint32_t one = float_traits::one, infinity = float_traits::infinity;
    if (arg.bits - (one + 1) >= infinity - (one + 1)) {  // x not in (1, inf)
      // x < 1 or a NaN: all but 1 and +inf, which is itself (the narrowing
      // reports it as an overflow).
      if (arg.bits == infinity) {
        y = std::numeric_limits<double>::infinity();
        return shortcut_answer::settled;
      }
      return arg.bits == one ? shortcut_answer::refused : shortcut_answer::domain_error;
    }
    const double a = x;
    const double d = a - 1.0;
    if (arg.bits < 0x3f84'0000u) {  // d < 2^-5
      // Each product and sum rounded on its own in either variant, as proven.
      const double p = polynomial<6, separate>(coefficients::acosh_near_one.c, d);
      y = sqrt_nonnegative(d + d) * p;
    } else if (arg.bits < 0x4d00'0000u) {  // x < 2^27
      y = log_kernel<Arith>(a + sqrt_nonnegative(d * (a + 1.0)));
    } else {
      // x + sqrt(x^2 - 1) = 2x (1 - 1/(4x^2) - ...): 2x is within a relative
      // 2^-56 of it, and nothing waits for a square root.
      y = log_kernel<Arith>(a + a);
    }
    return shortcut_answer::approximate;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ACOSH_HPP
