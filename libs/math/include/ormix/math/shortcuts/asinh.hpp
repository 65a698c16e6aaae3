// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/asinh.hpp: the shortcut of asinhf --===//
//
// Identity: asinh(x) = sign(x) * asinh(|x|), with
//   asinh(a) = a + a^3 Q(a^2)          for a < 2^-5,
//   asinh(a) = C_k(a - a_k)            for 2^-5 <= a < 2^7, on cell k,
//   asinh(a) = log(a + sqrt(a^2 + 1))  for a >= 2^7 (the shared log kernel),
//                                      log(2a) from 2^27 on.
// Interval: 2^-26 <= |x| < inf.  Below it, down to the smallest normal float,
// the documented path returns x itself, and so does the shortcut (settled:
// the narrowing is exact); on subnormals too, widened as the documented path
// widens them (tools::widen), the narrowing reporting them.  +-inf settle as
// themselves (the narrowing reports the overflow).  Zeros and NaNs take the
// documented path.
// Approximation: Q of degree 3 in u = a^2 on [0, 2^-10] (fit error 1.6e-16).
// The cells split each binade of [2^-5, 2^7) into 32, a_k the centre of cell
// k; C_k is of degree 6 (fit error below 2^-52.7 relative), its index the
// exponent and top five significand bits of a, and h = a - a_k is exact, so
// nothing waits for a square root or a log.  Coefficients from
// scripts/shortcut_coefficients.py asinh.  On the log branch a^2 is exact and
// the argument of the log is good to about 2^-52 relative, an absolute 2^-52
// in the result, which is at least 5.
// Bound: relative error below 2^-44, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_ASINH_HPP
#define ORMIX_MATH_SHORTCUTS_ASINH_HPP

#include <cmath>
#include <cstdint>

#include "ormix/math/shortcuts/generated/asinh_coefficients.hpp"
#include "ormix/math/shortcuts/log_kernel.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math::shortcuts {

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto asinh_cells = centred(coefficients::asinh_cells);
}  // namespace tables

// Row k of the cells starts at the float whose bits are those of 2^-5 plus
// k << cell_shift.
static_assert(float_cells(coefficients::asinh_cells, 0x3d00'0000u, cell_shift));

struct asinh {
  static constexpr int bound_bits = 44;
  // An approximate |y| lies in [2^-26, 89] (has_normal_approximations, shortcut.hpp).
  static constexpr bool normal_approximations = true;

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    const argument arg(x);
    const std::uint32_t cell = arg.magnitude - 0x3d00'0000u;
    double r;
    if (ORMIX_MATH_LIKELY(cell < 0x4300'0000u - 0x3d00'0000u)) {  // 2^-5 <= |x| < 2^7, tested first
      const auto& k = tables::asinh_cells[cell >> cell_shift];
      r = polynomial<7, Arith>(k.c, std::fabs(static_cast<double>(x)) - k.centre);
    } else {
      if (!arg.normal()) {
        // +-inf: itself, which the narrowing reports as an overflow; a
        // subnormal x: x widened as the documented path widens it (a zero
        // under DAZ), whose narrowing reports it; zeros and NaNs: the
        // documented path.
        if (!arg.infinite() && !arg.subnormal()) return shortcut_answer::refused;
        y = tools::widen<double>(x);
        return shortcut_answer::settled;
      }
      if (arg.magnitude < 0x3280'0000u) {  // |x| < 2^-26: x itself
        y = x;
        return shortcut_answer::settled;
      }
      const double a = from_bits<float>(arg.magnitude);
      if (arg.magnitude < 0x3d00'0000u) {  // a < 2^-5
        const double u = a * a;
        // Each product and sum rounded on its own in either variant, as proven.
        const double q = polynomial<4, separate>(coefficients::asinh_small.c, u);
        r = a + (a * u) * q;
      } else if (arg.magnitude < 0x4d00'0000u) {  // a < 2^27
        r = log_kernel<Arith>(a + sqrt_nonnegative(a * a + 1.0));
      } else {
        // a + sqrt(a^2 + 1) = 2a (1 + 1/(4a^2) + ...): 2a is within a
        // relative 2^-56 of it, and nothing waits for a square root.
        r = log_kernel<Arith>(a + a);
      }
    }
    // |x| and the sign from x in floating-point registers (copysign): through
    // the integer registers they would lengthen the chain of a call that
    // waits.
    y = std::copysign(r, static_cast<double>(x));
    return shortcut_answer::approximate;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ASINH_HPP
