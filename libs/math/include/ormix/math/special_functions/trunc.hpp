// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/trunc.hpp: trunc and itrunc --===//
//
// Rounding toward zero in the argument's own type, and its conversion to int
// with a range check.  A non-finite argument, and for itrunc a result
// outside int, is a rounding error.  Exact on every input.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_TRUNC_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_TRUNC_HPP

#include <limits>
#include <type_traits>

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/cpu.hpp"
#include "ormix/math/tools/float_layout.hpp"

namespace ormix::math {

namespace detail {

// x >= 0 ? floor(x) : ceil(x), on the bits: a zero result keeps the sign of
// x in every rounding mode (see tools/float_layout.hpp).  roundss gives the same
// float for every finite x, in every environment, in one instruction.
template <class T, class Policy>
inline T trunc(const T& x, const Policy& pol, const std::false_type&) {
  if (ORMIX_MATH_UNLIKELY(!finite_bits(x)))
    return policies::raise_rounding_error<T, T>("ormix::math::trunc<%1%>(%1%)", nullptr, x, x, pol);
#ifdef ORMIX_MATH_HAVE_ROUNDSS
  if constexpr (std::is_same_v<T, float>) {
    if (ORMIX_MATH_LIKELY(tools::has_sse41)) return tools::trunc_roundss(x);
  }
#endif
  return trunc_bits(x);
}

// The rounded value r converted to Int, or a rounding error when r is out of
// Int's range.  The test is made in T with Int's limits converted to T, and
// the conversion happens only in range: converting anything else would be
// undefined.  A value of 2^63 (Int's maximum rounded up to a power of two in
// float) is out of range.  The error saturates by the sign of x, the
// unrounded argument.
template <class Int, class T, class Policy>
inline Int checked_integer(const T& x, const T& r, const char* function, const Policy& pol) {
  constexpr T lo = static_cast<T>((std::numeric_limits<Int>::min)());
  constexpr T hi = static_cast<T>((std::numeric_limits<Int>::max)());
  // hi is exact when T holds every bit of Int's maximum (int in double);
  // otherwise it is Int's maximum rounded up to a power of two (2^63, 2^31
  // for the wider types in float), itself out of range.  Counted in digits:
  // comparing the two in long double says nothing where long double is no
  // wider than double.
  constexpr bool hi_exact = std::numeric_limits<Int>::digits <= std::numeric_limits<T>::digits;
  const bool above = hi_exact ? r > hi : r >= hi;
  // r is never a NaN here, but nothing but an in-range value may reach the
  // conversion.
  if (ORMIX_MATH_UNLIKELY(above || r < lo || r != r))
    return policies::raise_rounding_error<T, Int>(function, nullptr, x, Int(0), pol);
  return static_cast<Int>(r);
}

}  // namespace detail

template <class T, class Policy>
inline T trunc(const T& x, const Policy& pol) {
  return detail::trunc(x, pol, std::false_type());
}

template <class T, class Policy>
inline int itrunc(const T& x, const Policy& pol) {
  const T r = ormix::math::trunc(x, pol);
  return detail::checked_integer<int>(x, r, "ormix::math::itrunc<%1%>(%1%)", pol);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_TRUNC_HPP
