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
// lgamma): below 2^-49 relative for P_k, Q and F_j, below 2^-70 for T.
// Results from FLT_MAX up go to the documented narrowing, which reports them.
// Steps aside for zeros, subnormals, infinities, NaNs, 1 and 2 (where lgamma
// is exactly 0), the poles (negative integers, every float below -2^23), and where the
// two terms of the reflection cancel to less than 1/256 of their magnitudes
// (near lgamma's zeros between the poles): each term is good to about 2^-50,
// the cancellation multiplies that by at most 256.
// Bound: relative error below 2^-40, checked over every float input by the
// shortcut tests (the largest seen is 2^-43.6).
#ifndef ORMIX_MATH_SHORTCUTS_LGAMMA_HPP
#define ORMIX_MATH_SHORTCUTS_LGAMMA_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/gamma_kernels.hpp"
#include "ormix/math/shortcuts/generated/lgamma_coefficients.hpp"
#include "ormix/math/special_functions/detail/fp_traits.hpp"
#include "ormix/math/tools/shortcut.hpp"

namespace ormix::math::shortcuts {

struct lgamma {
  static constexpr int bound_bits = 40;

  // lgamma(w) for w > 0, w a float or 1 - x for a negative float x.
  static double positive(double w) noexcept {
    using namespace coefficients;
    using gamma_kernels::polynomial;
    if (w >= 12.0) {
      if (w < 128.0) {
        const int j = static_cast<int>(w) - 12;
        return polynomial<8>(lgamma_far + 8 * j, w - (j + 12.5));
      }
      const double v = 1.0 / w;
      constexpr double half_log_two_pi_less_half = 0x1.acfe390c97d69p-2;
      return (w - 0.5) * (gamma_kernels::log(w) - 1.0) +
             (half_log_two_pi_less_half + v * polynomial<4>(lgamma_stirling, v * v));
    }
    if (w >= 0.5) {
      // Row and middle by quarter q = floor(4w), 2 <= q < 48: rows of width
      // 1/4 below 3, of width 1 above; tables in place of branches, which
      // random arguments would mispredict.
      static constexpr const double* rows[19] = {
          lgamma_row_0,  lgamma_row_1,  lgamma_row_2,  lgamma_row_3,  lgamma_row_4,
          lgamma_row_5,  lgamma_row_6,  lgamma_row_7,  lgamma_row_8,  lgamma_row_9,
          lgamma_row_10, lgamma_row_11, lgamma_row_12, lgamma_row_13, lgamma_row_14,
          lgamma_row_15, lgamma_row_16, lgamma_row_17, lgamma_row_18};
      struct quarter_table {
        const double* row[46];
        double middle[46];
      };
      static constexpr quarter_table quarters = [] {
        quarter_table t{};
        for (int q = 2; q < 48; ++q) {
          const int k = q < 12 ? q - 2 : q / 4 + 7;
          t.row[q - 2] = rows[k];
          t.middle[q - 2] = k < 10 ? 0.625 + 0.25 * k : k - 6.5;
        }
        return t;
      }();
      const int q = static_cast<int>(w * 4.0) - 2;
      return ((w - 1.0) * (w - 2.0)) * polynomial<14>(quarters.row[q], w - quarters.middle[q]);
    }
    return (w * (w - 1.0)) * polynomial<14>(lgamma_small, w - 0.25) - gamma_kernels::log(w);
  }

  static tools::shortcut_answer approx(float x, double& y) noexcept {
    using tools::shortcut_answer;
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t magnitude = xb & 0x7fff'ffffu;
    // Zeros, subnormals, infinities and NaNs, in one unsigned comparison.
    if (magnitude - 0x0080'0000u >= 0x7f80'0000u - 0x0080'0000u) return shortcut_answer::refused;
    const double z = x;
    if (!(xb >> 31)) {
      if (xb == 0x3f80'0000u || xb == 0x4000'0000u)  // 1 and 2, where lgamma is exactly 0
        return shortcut_answer::refused;
      y = positive(z);
      return shortcut_answer::approximate;
    }
    if (magnitude >= 0x4b00'0000u) return shortcut_answer::refused;  // |x| >= 2^23: an integer
    const double r = z - static_cast<double>(static_cast<std::int64_t>(z - 0.5));
    if (r == 0) return shortcut_answer::refused;  // a pole
    const double a = -gamma_kernels::log(math::detail::abs_bits(r) * gamma_kernels::sinc_pi(r));
    const double b = positive(1.0 - z);
    y = a - b;
    const double size = a + math::detail::abs_bits(b);  // a > 1
    return math::detail::abs_bits(y) * 256.0 >= size ? shortcut_answer::approximate
                                                     : shortcut_answer::refused;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_LGAMMA_HPP
