// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/lgamma.hpp: the shortcut of lgammaf --===//
//
// For w = x > 0 (every positive normal float):
//   (0, 0.5)    lgamma(w) = -log(w) + w (w - 1) Q(w - 1/4), Q of degree 13
//   [0.5, 12)   lgamma(w) = (w - 1)(w - 2) P_k(w - c_k), P_k of degree 13 on
//               rows of width 1/4 below 3 and 1 above, c_k the row's middle;
//               the factors carry the zeros at 1 and 2, so the error stays
//               relative there
//   [12, 128)   lgamma(w) = F_j(w - 12.5 - j) on [12 + j, 13 + j), F_j of
//               degree 7
//   [128, inf)  lgamma(w) = (w - 1/2)(log(w) - 1) + log(2 pi)/2 - 1/2
//               + T(1/w^2)/w, T of degree 3 (Stirling's tail)
// For x < 0, reflection with w = 1 - x and r = x - n, n the integer nearest
// x (trunc(x - 1/2), exact and independent of the rounding mode):
//   lgamma(x) = -log(|r| S(r^2)) - lgamma(w),  |r| S(r^2) = |sin(pi x)|/pi
// (S from gamma_kernels.hpp).  Fit errors (scripts/shortcut_coefficients.py
// lgamma): 2^-49.0, 2^-49.3 and 2^-50.0 relative for Q, P_k and F_j, 2^-69.6
// for T.
// Results from FLT_MAX up go to the documented narrowing, which reports them.
// The poles, negative integers (every float below -2^23 is one), are the
// documented path's domain error (domain_error, shortcut.hpp).
// +inf settles as itself (the narrowing reports the overflow); a NaN as
// itself, where the arithmetic keeps it (nan_settles_as_itself, shortcut.hpp).
// Steps aside for zeros, subnormals, -inf, 1 and 2 (where lgamma
// is exactly 0), and where the two terms of the reflection cancel to less
// than 1/256 of their magnitudes (near lgamma's zeros between the poles):
// each term is good to about 2^-50, the cancellation multiplies that by at
// most 256.
// Bound: relative error below 2^-40, checked over every float input by the
// shortcut tests (the largest seen is 2^-43.6).
#ifndef ORMIX_MATH_SHORTCUTS_LGAMMA_HPP
#define ORMIX_MATH_SHORTCUTS_LGAMMA_HPP

#include <cstdint>
#include <iterator>

#include "ormix/math/shortcuts/gamma_kernels.hpp"
#include "ormix/math/shortcuts/generated/lgamma_coefficients.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math::shortcuts {

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto lgamma_rows = centred(coefficients::lgamma_rows);
inline constexpr auto lgamma_far = centred(coefficients::lgamma_far);
}  // namespace tables

// The row of w in [0.5, 12) is lgamma_rows_index[floor(4w) - 2], that of w in
// [12, 128) floor(w) - 12.
static_assert(std::size(coefficients::lgamma_rows_index) == 46);
static_assert(indexed_by_steps(coefficients::lgamma_rows, coefficients::lgamma_rows_index, 0.5,
                               0.25));
static_assert(evenly_spaced(coefficients::lgamma_far, 12.0, 1.0));

struct lgamma {
  static constexpr int bound_bits = 40;

  // lgamma(w) for w > 0, w a float or 1 - x for a negative float x.
  template <class Arith>
  ORMIX_MATH_SHORTCUT_INLINE static double positive(double w) noexcept {
    using namespace coefficients;
    using gamma_kernels::polynomial;
    if (w >= 12.0) {
      if (w < 128.0) {
        const auto& p = tables::lgamma_far[static_cast<int>(w) - 12];
        return polynomial<8, Arith>(p.c, w - p.centre);
      }
      const double v = 1.0 / w;
      constexpr double half_log_two_pi_less_half = 0x1.acfe390c97d69p-2;
      return (w - 0.5) * (gamma_kernels::log<Arith>(w) - 1.0) +
             (half_log_two_pi_less_half + v * polynomial<4, Arith>(lgamma_stirling.c, v * v));
    }
    if (w >= 0.5) {
      // The row by quarter q = floor(4w), 2 <= q < 48: rows of width 1/4
      // below 3, of width 1 above; a table in place of branches, which random
      // arguments would mispredict.
      const int q = static_cast<int>(w * 4.0) - 2;
      const auto& p = tables::lgamma_rows[lgamma_rows_index[q]];
      return ((w - 1.0) * (w - 2.0)) * polynomial<14, Arith>(p.c, w - p.centre);
    }
    return (w * (w - 1.0)) * polynomial<14, Arith>(lgamma_small.c, w - lgamma_small.centre) -
           gamma_kernels::log<Arith>(w);
  }

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    return gamma_kernels::approx<lgamma, Arith>(x, y);
  }

  template <class Arith>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer positive_side(argument arg, double z,
                                                                  double& y) noexcept {
    // 1 and 2, where lgamma is exactly 0
    if (arg.bits == float_traits::one || arg.bits == 0x4000'0000u) return shortcut_answer::refused;
    y = positive<Arith>(z);
    return shortcut_answer::approximate;
  }

  template <class Arith>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer negative_side(double z, std::int64_t, double r,
                                                                  double& y) noexcept {
    const double a =
        -gamma_kernels::log<Arith>(math::detail::abs_bits(r) * gamma_kernels::sinc_pi<Arith>(r));
    const double b = positive<Arith>(1.0 - z);
    y = a - b;
    const double size = a + math::detail::abs_bits(b);  // a > 1
    return math::detail::abs_bits(y) * 256.0 >= size ? shortcut_answer::approximate
                                                     : shortcut_answer::refused;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_LGAMMA_HPP
