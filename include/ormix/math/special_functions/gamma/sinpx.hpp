// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/gamma/sinpx.hpp: z * sin(pi * z) for the reflections --===//
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_SINPX_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_SINPX_HPP

#include <cassert>
#include <cmath>

#include "ormix/math/constants/constants.hpp"
#include "ormix/math/special_functions/detail/fp_traits.hpp"

namespace ormix::math::detail {

// Whether the integral value v is odd.  Below 2^31 in magnitude (every value
// a float argument can bring) the lowest bit of its int conversion decides.
// A larger double, or a NaN, never reaches that conversion, which would be
// undefined: fmod by 2 is exact there.
template <class T>
inline bool is_odd(T v) {
  if (std::fabs(v) < T(0x1p31)) return (static_cast<int>(v) & 1) != 0;
  return std::fmod(v, T(2)) != 0;
}

// |z| * sin(pi * |z|), with the argument of sin folded to the distance from
// the nearest integer (at most 0.5) and the sign taken from the parity of
// the integer below |z|.
template <class T>
inline T sinpx(T z) {
  int sign = 1;
  if (z < 0) z = -z;
  T fl = floor_bits(z);
  T dist;
  if (is_odd(fl)) {
    fl += 1;
    dist = fl - z;
    sign = -sign;
  } else {
    dist = z - fl;
  }
  assert(fl >= 0);
  if (dist > T(0.5)) dist = 1 - dist;
  const T result = std::sin(dist * constants::pi<T>());
  return static_cast<T>(sign) * z * result;
}

}  // namespace ormix::math::detail

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_SINPX_HPP
