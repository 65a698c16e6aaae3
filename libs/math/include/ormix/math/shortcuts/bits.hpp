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

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_BITS_HPP
