// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/erfc.hpp: the shortcut of erfcf --===//
//
// Identity: erfc(x) = 1 - erf(x) for 2^-125 <= |x|, x < 1/2 (the shortcut of
// erff); otherwise erfc(a) = exp(-a^2) g(a), g(a) = erfc(a) exp(a^2), for
// a = |x|, and erfc(x) = 2 - erfc(-x) for negative x.
// exp(-a^2): a^2 is exact in double (a has 24 significant bits).  With
// k = round(-a^2 16/ln2) = 16n + j, j in [0, 16), and t = -a^2 - k ln2/16
// (ln2/16 in two parts, the first of 40 bits, so that k times it and its
// difference from -a^2 are exact), exp(-a^2) = 2^n E_j(t), E_j of degree 5
// fitted to 2^(j/16) e^t on [-0.0217, 0.0217].
// g: 37 pieces on [0, 9.25), a quarter wide, G_i(a - c_i) of degree 9 fitted
// to g on [c_i - 1/8, c_i + 1/8], c_i = i/4 + 1/8 (a - c_i is exact).
// Intervals: x < 9.1875 (erfc(x) falls below 2^-125, where the shortcut
// mechanism refuses results, at 9.1570); for x below -9.1875 a is held at
// 9.1875, where 2 - erfc(-x) is 2 in double as it is from x = -6 down.
// Zeros, infinities, NaNs and x >= 9.1875 (tiny, subnormal and underflowing
// results, reported by the documented path) step aside.
// Every polynomial is evaluated in Estrin form, fitted by
// scripts/shortcut_coefficients.py (largest fit errors 2^-46.2 for g and
// 2^-47.7 for E_j, relative).
// Bound: relative error below 2^-42, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_ERFC_HPP
#define ORMIX_MATH_SHORTCUTS_ERFC_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/erf.hpp"
#include "ormix/math/shortcuts/erf_pieces.hpp"
#include "ormix/math/shortcuts/erfc_coefficients.hpp"

namespace ormix::math::shortcuts {

namespace erf_detail {

namespace k = coefficients;

inline constexpr piece<10> erfc_scaled_table[] = {
    make_piece<10>(k::erfc_scaled_piece_0),  make_piece<10>(k::erfc_scaled_piece_1),
    make_piece<10>(k::erfc_scaled_piece_2),  make_piece<10>(k::erfc_scaled_piece_3),
    make_piece<10>(k::erfc_scaled_piece_4),  make_piece<10>(k::erfc_scaled_piece_5),
    make_piece<10>(k::erfc_scaled_piece_6),  make_piece<10>(k::erfc_scaled_piece_7),
    make_piece<10>(k::erfc_scaled_piece_8),  make_piece<10>(k::erfc_scaled_piece_9),
    make_piece<10>(k::erfc_scaled_piece_10), make_piece<10>(k::erfc_scaled_piece_11),
    make_piece<10>(k::erfc_scaled_piece_12), make_piece<10>(k::erfc_scaled_piece_13),
    make_piece<10>(k::erfc_scaled_piece_14), make_piece<10>(k::erfc_scaled_piece_15),
    make_piece<10>(k::erfc_scaled_piece_16), make_piece<10>(k::erfc_scaled_piece_17),
    make_piece<10>(k::erfc_scaled_piece_18), make_piece<10>(k::erfc_scaled_piece_19),
    make_piece<10>(k::erfc_scaled_piece_20), make_piece<10>(k::erfc_scaled_piece_21),
    make_piece<10>(k::erfc_scaled_piece_22), make_piece<10>(k::erfc_scaled_piece_23),
    make_piece<10>(k::erfc_scaled_piece_24), make_piece<10>(k::erfc_scaled_piece_25),
    make_piece<10>(k::erfc_scaled_piece_26), make_piece<10>(k::erfc_scaled_piece_27),
    make_piece<10>(k::erfc_scaled_piece_28), make_piece<10>(k::erfc_scaled_piece_29),
    make_piece<10>(k::erfc_scaled_piece_30), make_piece<10>(k::erfc_scaled_piece_31),
    make_piece<10>(k::erfc_scaled_piece_32), make_piece<10>(k::erfc_scaled_piece_33),
    make_piece<10>(k::erfc_scaled_piece_34), make_piece<10>(k::erfc_scaled_piece_35),
    make_piece<10>(k::erfc_scaled_piece_36),
};

inline constexpr piece<6> erfc_exp_table[] = {
    make_piece<6>(k::erfc_exp_step_0),  make_piece<6>(k::erfc_exp_step_1),
    make_piece<6>(k::erfc_exp_step_2),  make_piece<6>(k::erfc_exp_step_3),
    make_piece<6>(k::erfc_exp_step_4),  make_piece<6>(k::erfc_exp_step_5),
    make_piece<6>(k::erfc_exp_step_6),  make_piece<6>(k::erfc_exp_step_7),
    make_piece<6>(k::erfc_exp_step_8),  make_piece<6>(k::erfc_exp_step_9),
    make_piece<6>(k::erfc_exp_step_10), make_piece<6>(k::erfc_exp_step_11),
    make_piece<6>(k::erfc_exp_step_12), make_piece<6>(k::erfc_exp_step_13),
    make_piece<6>(k::erfc_exp_step_14), make_piece<6>(k::erfc_exp_step_15),
};

// exp(-s) for s = a^2, a in [0, 9.1875]: 2^n E_j(t) as above.  The result
// stays above 2^-122, a normal double.
inline double exp_minus(double s) noexcept {
  constexpr double to_steps = 0x1.71547652b82fep+4;  // 16/ln2
  constexpr double step_hi = 0x1.62e42fefa2000p-5;   // ln2/16, 40 bits
  constexpr double step_lo = 0x1.9ef35793c7673p-45;  // ln2/16 - step_hi
  constexpr double shifter = 0x1.8p52;               // rounds to an integer in its low bits
  const double r = -s;
  const double shifted = r * to_steps + shifter;
  const std::int32_t k = static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(shifted));
  const double kd = shifted - shifter;
  const double t = (r - kd * step_hi) - kd * step_lo;
  const double scale = std::bit_cast<double>(static_cast<std::uint64_t>((k >> 4) + 1023) << 52);
  return polynomial<6>(erfc_exp_table[k & 15].c, t) * scale;
}

}  // namespace erf_detail

struct erfc {
  static constexpr int bound_bits = 42;

  static bool approx(float x, double& y) noexcept {
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    // Zeros, infinities and NaNs, in one unsigned comparison.
    if ((xb & 0x7fffffffu) - 1u >= 0x7f800000u - 1u) return false;
    if (!(x < 9.1875f)) return false;
    // Below 1/2, 1 - erf(x): a relative error e of erf(x) (|erf(x)| < 0.53)
    // stays below 1.2 e in erfc(x) > 0.47, and the difference costs one
    // rounding; erf's pieces need no exponential.
    double e;
    if (x < 0.5f && erf::approx(x, e)) {
      y = 1.0 - e;
      return true;
    }
    double a = static_cast<double>(std::bit_cast<float>(xb & 0x7fffffffu));
    a = a < 9.1875 ? a : 9.1875;
    const int i = static_cast<int>(a * 4.0);
    const double g = polynomial<10>(erf_detail::erfc_scaled_table[i].c, a - (i * 0.25 + 0.125));
    const double v = erf_detail::exp_minus(a * a) * g;
    y = (xb >> 31) ? 2.0 - v : v;
    return true;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ERFC_HPP
