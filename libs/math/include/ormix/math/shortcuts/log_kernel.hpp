// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/log_kernel.hpp: log in double for the shortcuts --===//
//
// Used by the shortcuts of acoshf, asinhf and atanhf, with the polynomial
// evaluation of the piecewise cells acoshf and asinhf share.
//
// z = 2^e * m with m in [1 - 2^-10, 2 - 2^-9), so that 1 is the centre of its
// cell; the top 8 bits of the shifted significand pick c = 1 + i/256 with
// |m - c| <= 2^-9, and
//   log(z) = e * ln2 + log(c) + log1p(t),  t = (m - c) / c,  |t| <= 2^-9.
// m - c is exact (c/2 <= m <= 2c) and t = (m - c) * (1/c) is good to a
// relative 2^-52, so log1p(t) keeps its relative accuracy down to t = 0.
// log1p(t) = t + t^2 Q(t), Q of degree 3 (fit error 3.0e-13: 2^-50.5
// relative to log1p(t)), Estrin-evaluated beside e * ln2 + log(c) + t.
// 1/c and log(c) come from a 256-cell table (4 KiB,
// scripts/shortcut_coefficients.py log_kernel).  log(z) is good to about
// 2^-50 relative for every z; away from z = 1, where log1p(t) is a small part
// of the sum, to a few units of 2^-53.
//
// The accuracy each caller relies on is in its bound, checked over every
// float input by the shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_LOG_KERNEL_HPP
#define ORMIX_MATH_SHORTCUTS_LOG_KERNEL_HPP

#include <cstdint>

#include "ormix/math/shortcuts/arithmetic.hpp"
#include "ormix/math/shortcuts/estrin.hpp"
#include "ormix/math/shortcuts/generated/log_kernel_coefficients.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/sqrt.hpp"

namespace ormix::math::shortcuts {

using tools::sqrt_nonnegative;

// The cells of those shortcuts split each binade into 32: the offset of a
// float's bits from those of the first cell, shifted right by cell_shift, is
// its row.
inline constexpr int cell_shift = float_traits::fraction_width - 5;

// log(z) for a normal double z > 0.
template <class Arith>
ORMIX_MATH_SHORTCUT_INLINE double log_kernel(double z) noexcept {
  constexpr std::uint64_t one = double_traits::one;
  constexpr std::uint64_t shift = one - (std::uint64_t(1) << 43);  // 1 - 2^-10: half a cell below 1
  constexpr int fraction_width = double_traits::fraction_width;
  constexpr double ln2 = 0x1.62e42fefa39efp-1;
  const std::uint64_t zb = bits_of(z);
  const std::uint64_t s = zb - shift;
  const std::int64_t e = static_cast<std::int64_t>(s) >> fraction_width;
  const std::uint64_t cell = s & 0x000f'f000'0000'0000u;  // i << 44
  const double m = from_bits<double>(zb - (static_cast<std::uint64_t>(e) << fraction_width));
  const double c = from_bits<double>(one | cell);
  const double* entry = coefficients::log_kernel_cells[cell >> 44];  // 1/c, log(c)
  const double t = (m - c) * entry[0];
  const double t2 = t * t;
  const double quotient = polynomial<4, Arith>(coefficients::log_kernel_t.c, t);
  const double head = Arith::mul_add(static_cast<double>(e), ln2, entry[1]) + t;
  return Arith::mul_add(t2, quotient, head);
}

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_LOG_KERNEL_HPP
