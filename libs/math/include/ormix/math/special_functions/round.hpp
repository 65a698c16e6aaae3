// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/round.hpp: round, lround, llround --===//
//
// Rounding to the nearest integral value, halves away from zero, in the
// argument's own type; lround and llround convert the result with a range
// check.  A non-finite argument, and for the integer forms a result outside
// the integer type, is a rounding error.  Exact on every input.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_ROUND_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_ROUND_HPP

#include <limits>
#include <type_traits>

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/special_functions/trunc.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/float_layout.hpp"

namespace ormix::math {

template <class T, class Policy>
inline T round(const T& x, const Policy& pol);

namespace detail {

// Halves away from zero: the distance to the ceiling (above zero) or to the
// floor (below) moves back only when strictly above one half, and (-0.5, 0.5)
// gives +0, whatever the sign.  round_half_away_bits gives exactly those
// values on the bits, in every rounding mode and FTZ/DAZ setting, with no
// branch on the sign.
template <class T, class Policy>
inline T round(const T& x, const Policy& pol, const std::false_type&) {
  if (ORMIX_MATH_UNLIKELY(!finite_bits(x)))
    return policies::raise_rounding_error<T, T>("ormix::math::round<%1%>(%1%)", nullptr, x, x, pol);
  return round_half_away_bits(x);
}

// round(x) converted to Int with the range check; out of line, so that the
// common path below saves no registers.
template <class Int, class T, class Policy>
ORMIX_MATH_COLD Int rounded_integer_checked(T x, const char* function, const Policy& pol) {
  const T r = ormix::math::round(x, pol);
  return checked_integer<Int>(x, r, function, pol);
}

// round(x) converted to Int.  When Int's maximum rounds up to a power of two
// H in T (long and long long in float), every |x| < H rounds to a value in
// range, and the rounding is made on the integer significand m * 2^(e - p+1):
// the integer part of m + 2^(p-2-e) shifted down, or m shifted up, then the
// sign.  That is round_half_away_bits converted, without the trip back
// through T.  Everything else but -H is out of range and gets
// checked_integer's report at once; -H takes round and checked_integer.
template <class Int, class T, class Policy>
inline Int rounded_integer(const T& x, const char* function, const Policy& pol) {
  constexpr T hi = static_cast<T>((std::numeric_limits<Int>::max)());
  if constexpr (std::numeric_limits<Int>::digits > std::numeric_limits<T>::digits) {
    using traits = fp_traits<T>;
    using bits = typename traits::bits;
    constexpr int stored = traits::fraction_width;
    const bits a = bits_of(x);
    constexpr bits h = bits_of(hi);
    const bits magnitude = traits::magnitude(a);
    if (ORMIX_MATH_LIKELY(magnitude < h)) {
      const int e = traits::exponent_of(magnitude);
      if (e < -1) return 0;
      const bits m = (magnitude & traits::significand) | (traits::significand + 1);
      using U = std::make_unsigned_t<Int>;
      const U n = e >= stored ? U(m) << (e - stored)
                              : U((m + (bits(1) << (stored - 1 - e))) >> (stored - e));
      return (a & traits::sign) != 0 ? static_cast<Int>(U(0) - n) : static_cast<Int>(n);
    }
    // Every other x but -H (Int's minimum) is reported by checked_integer,
    // saturated by the sign of x (a NaN as negative, through the comparison
    // x > 0, which raises invalid on it): a finite one is its own rounded
    // value, and round's own report of an infinity or a NaN stores the same
    // ERANGE first.  The same report, made once.
    if (ORMIX_MATH_LIKELY(magnitude > h || a == h))
      return policies::raise_rounding_error<T, Int>(function, nullptr, x, Int(0), pol);
  }
  return rounded_integer_checked<Int>(x, function, pol);
}

}  // namespace detail

template <class T, class Policy>
inline T round(const T& x, const Policy& pol) {
  return detail::round(x, pol, std::false_type());
}

template <class T, class Policy>
inline long lround(const T& x, const Policy& pol) {
  return detail::rounded_integer<long>(x, "ormix::math::lround<%1%>(%1%)", pol);
}

template <class T, class Policy>
inline long long llround(const T& x, const Policy& pol) {
  return detail::rounded_integer<long long>(x, "ormix::math::llround<%1%>(%1%)", pol);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_ROUND_HPP
