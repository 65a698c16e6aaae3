// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/erf.hpp: the shortcut of erff --===//
//
// Identity: erf(-x) = -erf(x); erf(a) for a = |x| from a table of pieces.
// Intervals: a in [i/4, (i+1)/4), i = 0 .. 15.  Piece 0 is a Q(a), Q of
// degree 8 fitted to erf(a)/a on [0, 1/4], so that the relative error holds
// as a goes to zero; piece i >= 1 is P_i(a - c_i), P_i of degree 9 fitted to
// erf on [c_i - 1/8, c_i + 1/8], c_i = i/4 + 1/8 (a - c_i is exact).  Every
// piece is evaluated in Estrin form, fitted by scripts/shortcut_coefficients.py
// (largest fit error 2^-44.8, relative).
// Below 2^-27, erf(a) = a 2/sqrt(pi): the next term is a^2/3 below it, under
// 2^-55.6 relative, and the powers of a in Estrin's form would leave the
// normal range.
// From 4 up the result is settled without a polynomial.  There erfc(a) <
// 1.6e-8, and the documented path's own value, 1 - erfc(a) in double, lies
// strictly between 1 - 2^-25 and 1 in every rounding mode (erfc(a) > 2.4e-16,
// above 2^-53, up to 5.8): 1 - 2^-30 lies there too and is narrowed as it is.
// From 5.8 (0x1.733334p+2) up the documented path returns 1 itself.
// Zeros, subnormals, infinities and NaNs step aside.
// Bound: relative error below 2^-42, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_ERF_HPP
#define ORMIX_MATH_SHORTCUTS_ERF_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/erf_pieces.hpp"
#include "ormix/math/shortcuts/generated/erf_coefficients.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/shortcut.hpp"

namespace ormix::math::shortcuts {

namespace erf_detail {

namespace k = coefficients;

// Piece 0 is a Q(a): Q's coefficients one power up.
inline constexpr piece<10> erf_table[] = {
    make_piece<10, 1>(k::erf_piece_0), make_piece<10>(k::erf_piece_1),
    make_piece<10>(k::erf_piece_2),    make_piece<10>(k::erf_piece_3),
    make_piece<10>(k::erf_piece_4),    make_piece<10>(k::erf_piece_5),
    make_piece<10>(k::erf_piece_6),    make_piece<10>(k::erf_piece_7),
    make_piece<10>(k::erf_piece_8),    make_piece<10>(k::erf_piece_9),
    make_piece<10>(k::erf_piece_10),   make_piece<10>(k::erf_piece_11),
    make_piece<10>(k::erf_piece_12),   make_piece<10>(k::erf_piece_13),
    make_piece<10>(k::erf_piece_14),   make_piece<10>(k::erf_piece_15),
};

constexpr int erf_pieces = sizeof erf_table / sizeof erf_table[0];

// The point each piece's polynomial is centred on: 0 for piece 0, c_i after.
inline constexpr double erf_centre[erf_pieces] = {
    0.0,   0.375, 0.625, 0.875, 1.125, 1.375, 1.625, 1.875,
    2.125, 2.375, 2.625, 2.875, 3.125, 3.375, 3.625, 3.875,
};

}  // namespace erf_detail

struct erf {
  static constexpr int bound_bits = 42;

  static tools::shortcut_answer approx(float x, double& y) noexcept {
    using tools::shortcut_answer;
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t magnitude = xb & 0x7fff'ffffu;
    // Zeros, subnormals, infinities and NaNs, in one unsigned comparison.
    if (magnitude - 0x0080'0000u >= 0x7f80'0000u - 0x0080'0000u) return shortcut_answer::refused;
    const double a = static_cast<double>(std::bit_cast<float>(magnitude));
    double r;
    shortcut_answer answer = shortcut_answer::approximate;
    if (ORMIX_MATH_LIKELY(magnitude - 0x3200'0000u < 0x4080'0000u - 0x3200'0000u)) {
      const int i = static_cast<int>(a * 4.0);  // 2^-27 <= a < 4
      r = polynomial<10>(erf_detail::erf_table[i].c, a - erf_detail::erf_centre[i]);
    } else if (magnitude < 0x3200'0000u) {
      constexpr double two_over_root_pi = 0x1.20dd750429b6dp+0;
      r = a * two_over_root_pi;
    } else {
      r = magnitude >= 0x40b9'999au ? 1.0 : 1.0 - 0x1p-30;  // 5.8, where erfc is taken as 0
      answer = shortcut_answer::settled;
    }
    y = (xb >> 31) ? -r : r;
    return answer;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ERF_HPP
