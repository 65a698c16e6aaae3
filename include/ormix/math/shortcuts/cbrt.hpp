// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/cbrt.hpp: the shortcut of cbrtf --===//
//
// Identity: |x| = m * 2^(3q + r) with m in [1, 2), r in {0, 1, 2};
// cbrt(x) = sign(x) * cbrt(m) * 2^(r/3) * 2^q, and for u near m^(-1/3),
// e = 1 - m u^3:  cbrt(m) = m u^2 (1 - e)^(-2/3) = m u^2 (1 + 2/3 e + 5/9 e^2
// + 40/81 e^3 + ...).
// Interval: every finite nonzero float, subnormals included (x widened to
// double is normal).  Zeros, infinities and NaNs take the documented path.
// Approximation: u = P(m), P of degree 5 on [1, 2] in Estrin form (fit
// error 6.5e-6, so |e| < 2^-15.3); then g = m u^2 2^(r/3) 2^q and
// g + g e (2/3 + 5/9 e), whose truncation is about 2^-47 and which adds a
// few roundings; no division.  q and r come from the biased exponent b of
// |x| in double, b = 3 (q + 341) + r, with q + 341 = floor(b / 3) =
// (b * 21846) >> 16 for every b here.
// Bound: relative error below 2^-45 (2^-47.6 measured), checked over every
// float input by the shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_CBRT_HPP
#define ORMIX_MATH_SHORTCUTS_CBRT_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/cbrt_coefficients.hpp"

namespace ormix::math::shortcuts {

struct cbrt {
  static constexpr int bound_bits = 45;

  static bool approx(float x, double& y) noexcept {
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t magnitude = xb & 0x7fffffffu;
    // Zeros, infinities and NaNs, in one unsigned comparison.
    if (magnitude - 1u >= 0x7f800000u - 1u) return false;
    const std::uint64_t zb = std::bit_cast<std::uint64_t>(static_cast<double>(x));
    const auto b = static_cast<std::uint32_t>(zb >> 52) & 0x7ffu;  // 874 .. 1150
    const std::uint32_t qb = (b * 21846u) >> 16;                   // q + 341
    const std::uint32_t r = b - 3u * qb;
    // 2^(r/3) 2^q with x's sign, exact: a power of two times a table entry.
    const double scale = std::bit_cast<double>((static_cast<std::uint64_t>(qb + 682u) << 52) |
                                               (zb & 0x8000000000000000u));
    const double f = coefficients::cbrt_2r[r] * scale;
    const double m = std::bit_cast<double>((zb & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    const double* c = coefficients::cbrt_inverse;
    const double m2 = m * m;
    const double u = ((c[0] + c[1] * m) + m2 * (c[2] + c[3] * m)) + (m2 * m2) * (c[4] + c[5] * m);
    const double mu = m * u;
    const double e = 1.0 - mu * (u * u);
    const double g = mu * (u * f);
    const double* k = coefficients::cbrt_refine;
    y = g + (g * e) * (k[0] + k[1] * e);
    return true;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_CBRT_HPP
