// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/bits.hpp: the float layout in the shortcuts' argument tests --===//
#ifndef ORMIX_MATH_SHORTCUTS_BITS_HPP
#define ORMIX_MATH_SHORTCUTS_BITS_HPP

#include <cstdint>

#include "ormix/math/special_functions/detail/fp_traits.hpp"

namespace ormix::math::shortcuts {

using float_traits = math::detail::fp_traits<float>;
using double_traits = math::detail::fp_traits<double>;

// The bits of the smallest normal float, 2^-126.
inline constexpr std::uint32_t smallest_normal = float_traits::significand + 1;

// Whether the bits of |x| are those of a normal float: zeros, subnormals,
// infinities and NaNs fail, in one unsigned comparison.
constexpr bool normal_magnitude(std::uint32_t magnitude) noexcept {
  return magnitude - smallest_normal < float_traits::exponent - smallest_normal;
}

// Whether the bits of |x| are those of a subnormal float.
constexpr bool subnormal_magnitude(std::uint32_t magnitude) noexcept {
  return magnitude - 1 < smallest_normal - 1;
}

// The bits of +inf: |x| is infinite where its bits are these.
inline constexpr std::uint32_t infinite_magnitude = float_traits::exponent;

// Whether a shortcut may settle a NaN argument as the NaN itself, widened to
// double (the narrowing quiets it and keeps its sign and payload, and raises
// invalid): where the documented path's arithmetic does the same to it, as
// x86-64's does, an operation on one NaN giving that NaN quieted.  The
// exhaustive tests hold every NaN to it; elsewhere NaNs take the documented
// path.
#if defined(__x86_64__)
inline constexpr bool nan_settles_as_itself = true;
#else
inline constexpr bool nan_settles_as_itself = false;
#endif

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_BITS_HPP
