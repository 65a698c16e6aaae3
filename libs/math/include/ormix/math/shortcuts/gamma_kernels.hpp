// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/gamma_kernels.hpp: kernels of the gamma shortcuts --===//
//
// Used by the shortcuts of lgammaf (lgamma.hpp: log, sinpi) and tgammaf
// (tgamma.hpp: sinpi).  Coefficients from scripts/shortcut_coefficients.py
// gamma_kernels.
//
// log(x), x a positive normal double: x = 2^e m, m in [0.75, 1.5);
// log(x) = e log(2) + (m - 1) P_i(m - c_i), P_i of degree 8 on one of sixteen
// intervals of m (fit error 2^-56.6 relative).  m - 1 and m - c_i are
// exact, so the error is a few roundings for every x: when e != 0,
// |e log 2| exceeds |log m| 1.7 times, and the sum does not cancel.
//
// sin(pi r) / (pi r) = S(r^2) for |r| <= 1/2, S of degree 7 (fit error
// below 2^-52 relative).
#ifndef ORMIX_MATH_SHORTCUTS_GAMMA_KERNELS_HPP
#define ORMIX_MATH_SHORTCUTS_GAMMA_KERNELS_HPP

#include <cstdint>
#include <span>

#include "ormix/math/shortcuts/estrin.hpp"
#include "ormix/math/shortcuts/generated/gamma_kernels_coefficients.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math::shortcuts::gamma_kernels {

// The arguments outside the normal range that tgamma's and lgamma's
// shortcuts settle: +inf as itself, which the narrowing reports as an
// overflow, and a NaN as itself where it may (nan_settles_as_itself).  Zeros,
// subnormals and -inf take the documented path (its pole or domain error costs
// no more than the shortcut's).
inline shortcut_answer special(argument arg, float x, double& y) noexcept {
  if (arg.bits == float_traits::infinity || (nan_settles_as_itself && arg.nan())) {
    y = static_cast<double>(x);
    return shortcut_answer::settled;
  }
  return shortcut_answer::refused;
}

// The frame of tgamma's and lgamma's shortcuts S: the arguments above,
// then S::positive_side for x > 0, and for x < 0 the poles, then
// S::negative_side with x = n + r, n the integer nearest x (halves to the
// lower one) and r in (-1/2, 1/2], not 0.  z is x widened.
template <class S, class Arith>
ORMIX_MATH_SHORTCUT_INLINE shortcut_answer approx(float x, double& y) noexcept {
  const argument arg(x);
  if (!arg.normal()) return special(arg, x, y);
  const double z = x;
  if (!arg.negative()) return S::template positive_side<Arith>(arg, z, y);
  // The poles, negative integers (every float from 2^23 up is one), are the
  // documented path's domain error.
  if (arg.magnitude >= 0x4b00'0000u) return shortcut_answer::domain_error;
  const auto n = static_cast<std::int64_t>(z - 0.5);
  const double r = z - static_cast<double>(n);
  if (r == 0) return shortcut_answer::domain_error;
  return S::template negative_side<Arith>(z, n, r, y);
}

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto gamma_log = centred(coefficients::gamma_log);
}  // namespace tables

using shortcuts::polynomial;

// The rows of log: i = 0 .. 7 a 32nd of m wide from 0.75, i = 8 .. 15 a 16th
// wide from 1.
static_assert(evenly_spaced(std::span(coefficients::gamma_log).first(8), 0.75, 1.0 / 32));
static_assert(evenly_spaced(std::span(coefficients::gamma_log).last(8), 1.0, 1.0 / 16));

template <class Arith>
ORMIX_MATH_SHORTCUT_INLINE double log(double x) noexcept {
  constexpr int width = double_traits::fraction_width;
  constexpr std::uint64_t three_quarters = 0x3fe8'0000'0000'0000u;
  const std::uint64_t b = bits_of(x);
  const std::uint64_t d = b - three_quarters;
  // e = floor(log2(x / 0.75)); the bits of x - 0.75 * 2^e below the
  // exponent step by 1/32 of m in [0.75, 1) and by 1/16 in [1, 1.5).
  const std::int64_t e = static_cast<std::int64_t>(d) >> width;
  const unsigned i = static_cast<unsigned>(d >> (width - 4)) & 15u;
  const double m = from_bits<double>(b - (static_cast<std::uint64_t>(e) << width));
  constexpr double ln2 = 0x1.62e42fefa39efp-1;
  const auto& row = tables::gamma_log[i];
  const double p = (m - 1.0) * polynomial<9, Arith>(row.c, m - row.centre);
  return static_cast<double>(e) * ln2 + p;
}

template <class Arith>
ORMIX_MATH_SHORTCUT_INLINE double sinc_pi(double r) noexcept {
  return polynomial<8, Arith>(coefficients::gamma_sinc.c, r * r);
}

}  // namespace ormix::math::shortcuts::gamma_kernels

#endif  // ORMIX_MATH_SHORTCUTS_GAMMA_KERNELS_HPP
