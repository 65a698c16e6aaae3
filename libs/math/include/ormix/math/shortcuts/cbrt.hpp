// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/cbrt.hpp: the shortcut of cbrtf --===//
//
// Identity: |x| = m * 2^(3q + r) with m in [1, 2), r in {0, 1, 2};
// cbrt(x) = sign(x) * cbrt(m) * 2^(r/3) * 2^q.
// Interval: every normal float.  Zeros, subnormals (which the thread may read
// as zeros), infinities and NaNs take the documented path.
// Approximation: cbrt(m) = C_k(m - m_k) on 32 cells of [1, 2), m_k the
// centre of cell k and its index the top five significand bits of m; C_k of
// degree 6 in Estrin form (fit error below 2^-53.8 relative,
// scripts/shortcut_coefficients.py cbrt), m - m_k exact.  2^(r/3) 2^q with
// x's sign is the table's 2^(r/3), rounded to double, times a power of two.  q and r come from
// the biased exponent b of |x| in double, b = 3 (q + 341) + r, with
// q + 341 = floor(b / 3) = (b * 21846) >> 16 for every b here.
// Bound: relative error below 2^-45, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_CBRT_HPP
#define ORMIX_MATH_SHORTCUTS_CBRT_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/generated/cbrt_coefficients.hpp"
#include "ormix/math/shortcuts/polynomial.hpp"
#include "ormix/math/tools/shortcut.hpp"

namespace ormix::math::shortcuts {

struct cbrt {
  static constexpr int bound_bits = 45;

  static tools::shortcut_answer approx(float x, double& y) noexcept {
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t magnitude = xb & 0x7fff'ffffu;
    // Zeros, subnormals, infinities and NaNs, in one unsigned comparison.
    if (magnitude - 0x0080'0000u >= 0x7f80'0000u - 0x0080'0000u)
      return tools::shortcut_answer::refused;
    const std::uint64_t zb = std::bit_cast<std::uint64_t>(static_cast<double>(x));
    const auto b = static_cast<std::uint32_t>(zb >> 52) & 0x7ffu;  // 897 .. 1150
    const std::uint32_t qb = (b * 21846u) >> 16;                   // q + 341
    const std::uint32_t r = b - 3u * qb;
    // 2^(r/3) 2^q with x's sign, exact: a power of two times a table entry.
    const double scale = std::bit_cast<double>((static_cast<std::uint64_t>(qb + 682u) << 52) |
                                               (zb & 0x8000000000000000u));
    const double f = coefficients::cbrt_2r[r] * scale;
    const double m = std::bit_cast<double>((zb & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    const double* k = coefficients::cbrt_cells + ((zb >> 47) & 31u) * 8;
    y = polynomial<7>(k, m - k[7]) * f;
    return tools::shortcut_answer::approximate;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_CBRT_HPP
