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
// x's sign is the table's 2^(r/3), rounded to double, times a power of two.
// q and r come from the biased exponent b of |x| in double, b = 3 (q + 341)
// + r, with q + 341 = floor(b / 3) = (b * 21846) >> 16 for every b here.
// Bound: relative error below 2^-45, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_CBRT_HPP
#define ORMIX_MATH_SHORTCUTS_CBRT_HPP

#include <cstdint>

#include "ormix/math/shortcuts/estrin.hpp"
#include "ormix/math/shortcuts/generated/cbrt_coefficients.hpp"
#include "ormix/math/shortcuts/piece.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math::shortcuts {

// The generated tables as the evaluation reads them (piece.hpp).
namespace tables {
inline constexpr auto cbrt_cells = centred(coefficients::cbrt_cells);
}  // namespace tables

// The row of m is its top five significand bits: floor(32 (m - 1)).
static_assert(evenly_spaced(coefficients::cbrt_cells, 1.0, 1.0 / 32));

struct cbrt {
  static constexpr int bound_bits = 45;
  // An approximate |y| lies in [2^-42, 2^43] (has_normal_approximations, shortcut.hpp).
  static constexpr bool normal_approximations = true;

  template <class Arith = separate>
  ORMIX_MATH_SHORTCUT_INLINE static shortcut_answer approx(float x, double& y) noexcept {
    const argument arg(x);
    // Zeros, subnormals, infinities and NaNs.
    if (!arg.normal()) return shortcut_answer::refused;
    // Everything from the float's bits, which the test above has in an
    // integer register already: the exponent of |x| in double and m.
    constexpr int width = double_traits::fraction_width;
    constexpr int widening = width - float_traits::fraction_width;  // 29
    const std::uint32_t b =
        (arg.magnitude >> float_traits::fraction_width) +
        (double_traits::exponent_bias - float_traits::exponent_bias);  // 897 .. 1150
    const std::uint32_t qb = (b * 21846u) >> 16;                       // q + 341
    const std::uint32_t r = b - 3u * qb;
    // 2^(r/3) 2^q with x's sign, exact: a power of two times a table entry.
    const double scale = from_bits<double>(
        (static_cast<std::uint64_t>(qb + (double_traits::exponent_bias - 341)) << width) |
        (static_cast<std::uint64_t>(arg.bits >> 31) << 63));
    const double f = coefficients::cbrt_2r[r] * scale;
    const double m = from_bits<double>(
        (static_cast<std::uint64_t>(arg.bits & float_traits::significand) << widening) |
        double_traits::one);
    const auto& k = tables::cbrt_cells[(arg.bits >> (float_traits::fraction_width - 5)) & 31u];
    y = polynomial<7, Arith>(k.c, m - k.centre) * f;
    return shortcut_answer::approximate;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_CBRT_HPP
