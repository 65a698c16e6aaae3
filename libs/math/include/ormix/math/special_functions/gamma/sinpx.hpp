// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/gamma/sinpx.hpp: z * sin(pi * z) for the reflections --===//
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_SINPX_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_SINPX_HPP

#include <cassert>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "ormix/math/constants/constants.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math::detail {

// Whether the integral value v is odd.  Below 2^31 in magnitude (every value
// a float argument can bring) the lowest bit of its int conversion decides.
// A larger double, or a NaN, never reaches that conversion, which would be
// undefined: fmod by 2 is exact there, and never in error, so errno is kept
// around the platform's call.
template <class T>
inline bool is_odd(T v) {
  if (std::fabs(v) < T(0x1p31)) return (static_cast<int>(v) & 1) != 0;
  return tools::platform_call([v] { return std::fmod(v, T(2)); }) != 0;
}

// The platform's sin(v), for double called through a pointer the compiler
// cannot see through: GCC takes sin for a function that never stores into
// errno and would drop the check of platform_call around a direct call.
template <class T>
inline T opaque_sin(T v) {
  if constexpr (std::is_same_v<T, double>) {
    double (*const f)(double) = &::sin;
    const auto address = tools::value_barrier(reinterpret_cast<std::uintptr_t>(f));
    return reinterpret_cast<double (*)(double)>(address)(v);
  } else {
    return std::sin(v);
  }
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
  // sin of [0, pi/2] is never in error: errno is kept around the platform's.
  const T result = tools::platform_call([dist] { return opaque_sin(dist * constants::pi<T>()); });
  return static_cast<T>(sign) * z * result;
}

}  // namespace ormix::math::detail

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_SINPX_HPP
