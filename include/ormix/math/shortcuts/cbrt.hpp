// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/cbrt.hpp: the shortcut of cbrtf --===//
//
// Identity: |x| = w * 2^(3q) with w = m * 2^r, m in [1, 2), r in {0, 1, 2};
// cbrt(x) = sign(x) * cbrt(w) * 2^q.
// Interval: every finite nonzero float, subnormals included (x widened to
// double is normal).  Zeros, infinities and NaNs take the documented path.
// Approximation: g = P(m) * 2^(r/3), P of degree 5 on [1, 2] (fit error
// 1.7e-6, from scripts/shortcut_coefficients.py), then one Halley step
// g * (g^3 + 2w) / (2g^3 + w), which cubes the relative error (to below
// 2^-56) and adds at most a few roundings.
// Bound: relative error below 2^-46, checked over every float input by the
// shortcut tests.
#ifndef ORMIX_MATH_SHORTCUTS_CBRT_HPP
#define ORMIX_MATH_SHORTCUTS_CBRT_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/shortcuts/cbrt_coefficients.hpp"

namespace ormix::math::shortcuts {

struct cbrt {
  static constexpr int bound_bits = 46;

  static bool approx(float x, double& y) noexcept {
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t magnitude = xb & 0x7fffffffu;
    if (magnitude == 0 || magnitude >= 0x7f800000u) return false;
    const std::uint64_t zb = std::bit_cast<std::uint64_t>(static_cast<double>(std::bit_cast<float>(magnitude)));
    const int e = static_cast<int>(zb >> 52) - 1023;  // -149 .. 127
    // q = floor(e / 3), r = e - 3q in {0, 1, 2}
    const int q = (e + 150) / 3 - 50;
    const int r = e - 3 * q;
    const double m = std::bit_cast<double>((zb & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    const double w = m * static_cast<double>(1 << r);
    static constexpr double cbrt_2r[] = {1.0, 0x1.428a2f98d728bp+0, 0x1.965fea53d6e3dp+0};
    const double* c = coefficients::cbrt_start;
    const double p = c[0] + m * (c[1] + m * (c[2] + m * (c[3] + m * (c[4] + m * c[5]))));
    double g = p * cbrt_2r[r];
    const double g3 = (g * g) * g;
    g = g * (((g3 + w) + w) / ((g3 + g3) + w));
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(q + 1023) << 52);
    y = (xb >> 31) ? -(g * scale) : g * scale;
    return true;
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_CBRT_HPP
