//===-- ormix/math/special_functions/round.hpp: round, lround, llround --===//
//
// Rounding to the nearest integral value, halves away from zero, in the
// argument's own type; lround and llround convert the result with a range
// check.  A non-finite argument is a rounding error.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_ROUND_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_ROUND_HPP

#include <cmath>
#include <type_traits>

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/special_functions/detail/fp_traits.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/special_functions/trunc.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math {

namespace detail {

// The distance to the ceiling (above zero) or to the floor (below) decides:
// only a distance strictly above one half moves back, so an exact half moves
// away from zero.  The comparisons with one half widen the operand to double
// (exact).  (-0.5, 0.5) gives +0, whatever the sign.  Floor and ceiling are
// taken on the bits, exact in every rounding mode (fp_traits.hpp).
template <class T, class Policy>
inline T round(const T& x, const Policy& pol, const std::false_type&) {
  if (ORMIX_MATH_UNLIKELY(!ormix::math::isfinite(x)))
    return policies::raise_rounding_error<T, T>("ormix::math::round<%1%>(%1%)", nullptr, x, x, pol);
  if (-0.5 < x && x < 0.5) return T(0);
  if (x > 0) {
    const T r = ceil_bits(x);
    const T d = r - x;
    return d > 0.5 ? r - T(1) : r;
  }
  const T r = floor_bits(x);
  const T d = x - r;
  return d > 0.5 ? T(1) + r : r;
}

}  // namespace detail

template <class T, class Policy>
inline T round(const T& x, const Policy& pol) {
  return detail::round(x, pol, std::false_type());
}

template <class T, class Policy>
inline long lround(const T& x, const Policy& pol) {
  const T r = ormix::math::round(x, pol);
  return detail::checked_integer<long>(x, r, "ormix::math::lround<%1%>(%1%)", pol);
}

template <class T, class Policy>
inline long long llround(const T& x, const Policy& pol) {
  const T r = ormix::math::round(x, pol);
  return detail::checked_integer<long long>(x, r, "ormix::math::llround<%1%>(%1%)", pol);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_ROUND_HPP
