// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/gamma_kernels.hpp: kernels of the gamma shortcuts --===//
//
// Used by the shortcuts of lgammaf (lgamma.hpp: log, sinpi) and tgammaf
// (tgamma.hpp: sinpi).  Coefficients from scripts/shortcut_coefficients.py
// gamma_kernels.
//
// log(x), x a positive normal double: x = 2^e m, m in [0.75, 1.5);
// log(x) = e log(2) + (m - 1) P_i(m - c_i), P_i of degree 8 on one of sixteen
// intervals of m (fit error below 2^-59 relative).  m - 1 and m - c_i are
// exact, so the error is a few roundings for every x: when e != 0,
// |e log 2| exceeds |log m| 1.7 times, and the sum does not cancel.
//
// sin(pi r) / (pi r) = S(r^2) for |r| <= 1/2, S of degree 7 (fit error
// below 2^-52 relative).
#ifndef ORMIX_MATH_SHORTCUTS_GAMMA_KERNELS_HPP
#define ORMIX_MATH_SHORTCUTS_GAMMA_KERNELS_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/generated/gamma_kernels_coefficients.hpp"
#include "ormix/math/shortcuts/polynomial.hpp"

namespace ormix::math::shortcuts::gamma_kernels {

using shortcuts::polynomial;

inline double log(double x) noexcept {
  using namespace coefficients;
  static constexpr const double* rows[16] = {
      gamma_log_0,  gamma_log_1,  gamma_log_2,  gamma_log_3, gamma_log_4,  gamma_log_5,
      gamma_log_6,  gamma_log_7,  gamma_log_8,  gamma_log_9, gamma_log_10, gamma_log_11,
      gamma_log_12, gamma_log_13, gamma_log_14, gamma_log_15};
  // Middles of [0.75 + i/32, 0.75 + (i+1)/32) and [1 + (i-8)/16, 1 + (i-7)/16).
  static constexpr double middles[16] = {0.765625, 0.796875, 0.828125, 0.859375, 0.890625, 0.921875,
                                         0.953125, 0.984375, 1.03125,  1.09375,  1.15625,  1.21875,
                                         1.28125,  1.34375,  1.40625,  1.46875};
  constexpr std::uint64_t three_quarters = 0x3fe8000000000000u;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t d = b - three_quarters;
  // e = floor(log2(x / 0.75)); the bits of x - 0.75 * 2^e below the
  // exponent step by 1/32 of m in [0.75, 1) and by 1/16 in [1, 1.5).
  const std::int64_t e = static_cast<std::int64_t>(d) >> 52;
  const unsigned i = static_cast<unsigned>(d >> 48) & 15u;
  const double m = std::bit_cast<double>(b - (static_cast<std::uint64_t>(e) << 52));
  constexpr double ln2 = 0x1.62e42fefa39efp-1;
  const double p = (m - 1.0) * polynomial<9>(rows[i], m - middles[i]);
  return static_cast<double>(e) * ln2 + p;
}

inline double sinc_pi(double r) noexcept { return polynomial<8>(coefficients::gamma_sinc, r * r); }

}  // namespace ormix::math::shortcuts::gamma_kernels

#endif  // ORMIX_MATH_SHORTCUTS_GAMMA_KERNELS_HPP
