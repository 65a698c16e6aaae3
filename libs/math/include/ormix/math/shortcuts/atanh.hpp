// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/atanh.hpp: the shortcut of atanhf --===//
//
// Identity: atanh(x) = sign(x) * atanh(a), a = |x|, with
//   atanh(a) = a + a^3 Q(a^2)              for a < 2^-5,
//   atanh(a) = C_k(a - a_k)                for 2^-5 <= a <= 1/2, on cell k,
//   atanh(a) = T_k(t - t_k),  t = 1 - a    for 1/2 < a <= 1 - 2^-7, on cell k,
//   atanh(a) = log((1 + a) / (1 - a)) / 2  above (the shared log kernel).
// Interval: 2^-26 <= |x| < 1.  Below it, down to the smallest normal float,
// the documented path returns x itself, and so does the shortcut (settled:
// the narrowing is exact); on subnormals too, widened as the documented path
// widens them (tools::widen), the narrowing reporting them.  Zeros and the
// poles at +-1 take the documented path; beyond the poles, and for NaNs, it
// reports a domain error (domain_error, shortcut.hpp).
// Approximation: Q of degree 3 in u = a^2 on [0, 2^-10] (fit error 6.5e-16).
// The cells split each binade into 32, a_k or t_k the centre of cell k, its
// index the exponent and top five significand bits of a or t: C_k and T_k are
// of degree 6 (fit errors 2^-50.8 and 2^-51.9 relative).  t = 1 - a is
// exact (1/2 <= a < 1), and so are a - a_k and t - t_k.  T_k follows the
// logarithmic growth towards the pole because each cell's width is 1/32 of
// its distance from it.  On the log branch 1 + a and 1 - a are exact and the
// quotient is correctly rounded: an absolute 2^-54 in the result, which is
// above 2.7.  Coefficients from scripts/shortcut_coefficients.py atanh.
// Bound: relative error below 2^-44, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_ATANH_HPP
#define ORMIX_MATH_SHORTCUTS_ATANH_HPP

#include <cmath>
#include <cstdint>

#include "ormix/math/shortcuts/generated/atanh_coefficients.hpp"
#include "ormix/math/shortcuts/log_kernel.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math::shortcuts {

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto atanh_cells = centred(coefficients::atanh_cells);
inline constexpr auto atanh_t_cells = centred(coefficients::atanh_t_cells);
}  // namespace tables

// Row k of the cells starts at the float whose bits are those of 2^-5 (of
// 2^-7 for the cells of t) plus k << cell_shift.
static_assert(float_cells(coefficients::atanh_cells, 0x3d00'0000u, cell_shift));
static_assert(float_cells(coefficients::atanh_t_cells, 0x3c00'0000u, cell_shift));

struct atanh {
  static constexpr int bound_bits = 44;
  // An approximate |y| lies in [2^-26, 9] (has_normal_approximations, shortcut.hpp).
  static constexpr bool normal_approximations = true;

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    const argument arg(x);
    // |x| in [2^-126, 1), in one unsigned comparison.
    if (arg.magnitude - float_traits::smallest_normal >=
        float_traits::one - float_traits::smallest_normal) {
      // 1 < |x| and NaNs: the documented path's domain error.
      if (arg.magnitude > float_traits::one) return shortcut_answer::domain_error;
      // A subnormal x: x widened as the documented path widens it (a zero
      // under DAZ), whose narrowing reports it.  Zeros and +-1: the
      // documented path.
      if (!arg.subnormal()) return shortcut_answer::refused;
      y = tools::widen<double>(x);
      return shortcut_answer::settled;
    }
    if (arg.magnitude < 0x3280'0000u) {  // |x| < 2^-26: x itself
      y = x;
      return shortcut_answer::settled;
    }
    // |x| and its sign from x in floating-point registers: through the
    // integer registers they would lengthen the chain of a call that waits.
    const double v = x;
    const double a = std::fabs(v);
    double r;
    if (arg.magnitude <= 0x3f00'0000u) {    // a <= 1/2
      if (arg.magnitude >= 0x3d00'0000u) {  // 2^-5 <= a
        const auto& k = tables::atanh_cells[(arg.magnitude - 0x3d00'0000u) >> cell_shift];
        r = polynomial<7, Arith>(k.c, a - k.centre);
      } else {
        const double u = a * a;
        // Each product and sum rounded on its own in either variant, as proven.
        const double q = polynomial<4, separate>(coefficients::atanh_small.c, u);
        r = a + (a * u) * q;
      }
    } else {
      const float t = 1.0f - std::fabs(x);
      const std::uint32_t tb = bits_of(t);
      if (tb >= 0x3c00'0000u) {  // t >= 2^-7
        const auto& k = tables::atanh_t_cells[(tb - 0x3c00'0000u) >> cell_shift];
        r = polynomial<7, Arith>(k.c, static_cast<double>(t) - k.centre);
      } else {
        r = 0.5 * log_kernel<Arith>((1.0 + a) / (1.0 - a));
      }
    }
    y = std::copysign(r, v);
    return shortcut_answer::approximate;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ATANH_HPP
