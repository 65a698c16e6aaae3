// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/shortcut.hpp: verified shortcuts in front of a documented path --===//
//
// A shortcut S approximates a function in double.  S::approx(x, y) returns
// false outside S's region (specials, arguments where the documented
// computation reports an error or returns a special value); inside it, y is
// within a relative 2^-S::bound_bits of the exact value.
//
// When y is also far from every float rounding boundary (the midpoints
// between neighbouring floats, and the edges of the normal range, where the
// documented narrowing reports subnormal and overflowing results), every value
// that close to y rounds to the same float: the correctly rounded result.  The
// documented computation, whose own error is far smaller, rounds to it too, and
// the call returns it.  Otherwise, and in any thread whose environment is not
// the default one, the call takes the documented path, unchanged: it defines
// every result, and the exhaustive equality test holds the two together.
#ifndef ORMIX_MATH_TOOLS_SHORTCUT_HPP
#define ORMIX_MATH_TOOLS_SHORTCUT_HPP

#include <bit>
#include <cstdint>

#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/environment.hpp"

namespace ormix::math::tools {

// The float nearest y, when every value within |y| * 2^-(BoundBits - 1) of y
// rounds to it and the result is a normal float in [2^-125, 2^127): false
// otherwise.  The distance to the midpoint is measured in the 29 low bits of
// y's significand, the ones rounding to float drops; a relative distance of
// 2^-(BoundBits - 1) is below 2^(54 - BoundBits) units of y's last place.
template <int BoundBits>
inline bool round_if_unambiguous(double y, float& out) noexcept {
  static_assert(BoundBits >= 30 && BoundBits <= 53, "the margin must fit the dropped bits");
  constexpr std::uint64_t lowest = 0x3820000000000000u;   // 2^-125
  constexpr std::uint64_t highest = 0x47e0000000000000u;  // 2^127
  constexpr std::uint32_t half = 0x10000000u;             // the midpoint, in dropped bits
  constexpr std::uint32_t margin = 1u << (54 - BoundBits);
  const std::uint64_t b = std::bit_cast<std::uint64_t>(y);
  const std::uint64_t magnitude = b & 0x7fffffffffffffffu;
  if (magnitude < lowest || magnitude >= highest) return false;
  // The dropped bits lie within margin of the midpoint exactly when, less
  // (half - margin) modulo 2^29, they are at most 2 * margin.
  if (((static_cast<std::uint32_t>(b) - (half - margin)) & 0x1fffffffu) <= 2 * margin) return false;
  out = static_cast<float>(y);
  return true;
}

// Whether the shortcut S settles f(x), with the result in *out.  Runs in the
// default environment only (the caller checks).
template <class S>
inline bool shortcut_settles(float x, float& out) noexcept {
  double y;
  return S::approx(x, y) && round_if_unambiguous<S::bound_bits>(y, out);
}

// f(x): S's result where it settles it, the documented path otherwise.
template <class S, class Documented>
inline float shortcut_or(float x, Documented documented) {
  float r;
  if (ORMIX_MATH_LIKELY(default_fp_environment()) && shortcut_settles<S>(x, r)) return r;
  return documented(x);
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_SHORTCUT_HPP
