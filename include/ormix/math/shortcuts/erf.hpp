// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/erf.hpp: the shortcut of erff --===//
//
// Identity: erf(-x) = -erf(x); erf(a) for a = |x| from a table of pieces.
// Intervals: a in [i/4, (i+1)/4), i = 0 .. 21.  Piece 0 is a Q(a), Q of
// degree 8 fitted to erf(a)/a on [0, 1/4], so that the relative error holds
// as a goes to zero; piece i >= 1 is P_i(a - c_i), P_i of degree 9 fitted to
// erf on [c_i - 1/8, c_i + 1/8], c_i = i/4 + 1/8 (a - c_i is exact).  From
// 5.5 up a is held just below 5.5: erf(5.5) is within 2^-46.9 of 1, and so of
// erf(a).  Every piece is evaluated in Estrin form, fitted by
// scripts/shortcut_coefficients.py (largest fit error 2^-44.8, relative).
// Steps aside for zeros, |x| < 2^-125 (results there are subnormal, reported
// by the documented path), infinities and NaNs.
// Bound: relative error below 2^-42, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_ERF_HPP
#define ORMIX_MATH_SHORTCUTS_ERF_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/erf_coefficients.hpp"
#include "ormix/math/shortcuts/erf_pieces.hpp"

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
    make_piece<10>(k::erf_piece_16),   make_piece<10>(k::erf_piece_17),
    make_piece<10>(k::erf_piece_18),   make_piece<10>(k::erf_piece_19),
    make_piece<10>(k::erf_piece_20),   make_piece<10>(k::erf_piece_21),
};

constexpr int erf_pieces = sizeof erf_table / sizeof erf_table[0];

// The point each piece's polynomial is centred on: 0 for piece 0, c_i after.
inline constexpr double erf_centre[erf_pieces] = {
    0.0,   0.375, 0.625, 0.875, 1.125, 1.375, 1.625, 1.875, 2.125, 2.375, 2.625,
    2.875, 3.125, 3.375, 3.625, 3.875, 4.125, 4.375, 4.625, 4.875, 5.125, 5.375,
};

}  // namespace erf_detail

struct erf {
  static constexpr int bound_bits = 42;

  static bool approx(float x, double& y) noexcept {
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t magnitude = xb & 0x7fffffffu;
    // Zeros, |x| < 2^-125, infinities and NaNs, in one unsigned comparison.
    if (magnitude - 0x01000000u >= 0x7f800000u - 0x01000000u) return false;
    double a = static_cast<double>(std::bit_cast<float>(magnitude));
    a = a < 0x1.5ffffffffffffp+2 ? a : 0x1.5ffffffffffffp+2;  // just below 5.5
    const int i = static_cast<int>(a * 4.0);
    const double r = polynomial<10>(erf_detail::erf_table[i].c, a - erf_detail::erf_centre[i]);
    y = (xb >> 31) ? -r : r;
    return true;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ERF_HPP
