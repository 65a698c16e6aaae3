//===-- ormix/math/special_functions/hypot.hpp: sqrt(x^2 + y^2) in float --===//
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP

#include <cmath>
#include <limits>
#include <utility>

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/special_functions/detail/fp_traits.hpp"
#include "ormix/math/tools/precision.hpp"
#include "ormix/math/tools/promotion.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math {

namespace detail {

// Computed in T throughout, each operation rounded to T:
//   hypot(x, y) = x * sqrt(1 + (y/x)^2),  x >= y >= 0,
// so neither square can overflow or underflow on its own.
template <class T, class Policy>
T hypot_imp(T x, T y, const Policy& pol) {
  x = abs_bits(x);
  y = abs_bits(y);

  // An infinity wins over a NaN in the other argument, and is reported.
  constexpr T inf = std::numeric_limits<T>::infinity();
  if (ORMIX_MATH_UNLIKELY(x == inf || y == inf))
    return policies::raise_overflow_error<T>("ormix::math::hypot<%1%>(%1%,%1%)", nullptr, pol);

  // A NaN argument gives the first NaN argument, quieted (the sign is already
  // cleared).  Left to the arithmetic below, which of two NaN payloads
  // survives would depend on the compiler's operand order.
  if (ORMIX_MATH_UNLIKELY(x != x)) return quiet_nan_of(x);
  if (ORMIX_MATH_UNLIKELY(y != y)) return quiet_nan_of(y);

  // The swap moves the values and computes nothing.  The comparison is kept
  // opaque so that it is not turned into max/min instructions, which read a
  // subnormal operand as zero while the thread has DAZ set.
  if (tools::value_barrier(y > x)) std::swap(x, y);

  // y is negligible next to x (also x = y = 0, so 0/0 never happens).
  if (y <= x * tools::epsilon<T>()) return x;

  const T rat = y / x;
  return x * std::sqrt(1 + rat * rat);
}

}  // namespace detail

template <class T1, class T2, class Policy>
inline typename tools::promote_args<T1, T2>::type hypot(T1 x, T2 y, const Policy& pol) {
  using result_type = typename tools::promote_args<T1, T2>::type;
  return detail::hypot_imp(static_cast<result_type>(x), static_cast<result_type>(y), pol);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP
