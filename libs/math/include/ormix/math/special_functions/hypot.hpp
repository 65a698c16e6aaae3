// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/hypot.hpp: sqrt(x^2 + y^2) in float --===//
//
// hypot(x, y) = sqrt(x^2 + y^2), computed in the argument type (float for
// hypotf, no wider evaluation), each operation rounded to it:
//   an infinity on either side   overflow error, +inf (also with a NaN)
//   a NaN                        that NaN, quieted
//   y <= x * epsilon             x (after |x| >= |y| by swapping): (y/x)^2 is
//                                below 2^-46 and 1 + (y/x)^2 rounds to 1
//   otherwise                    x * sqrt(1 + (y/x)^2)
// No coefficients.  The rounding of y/x, its square, the sum and the square
// root add up, and the last product can round past 2 into the coarser binade:
// the largest error is at (0x1.c92738p+0, 0x1.cd1b6ap-1), found by
// ormix-math accuracy --ratio-search 2 over every pair that can exceed 2 ULP.
// test/accuracy/bounds.txt records the bound and the worst pairs.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/ordering.hpp"
#include "ormix/math/tools/promotion.hpp"
#include "ormix/math/tools/sqrt.hpp"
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

  if (ORMIX_MATH_UNLIKELY(!finite_bits(x) || !finite_bits(y))) {
    // An infinity wins over a NaN in the other argument, and is reported.
    // The tests read the bits: as comparisons, GCC evaluated y's first, which
    // raised invalid for a signalling y and the denormal flag for a
    // subnormal one beside x = inf.
    if (ormix::math::isinf(x) || ormix::math::isinf(y))
      return policies::raise_overflow_error<T>("ormix::math::hypot<%1%>(%1%,%1%)", nullptr, pol);
    // A NaN argument gives the first NaN argument, quieted (the sign is
    // already cleared).  Left to the arithmetic below, which of two NaN
    // payloads survives would depend on the compiler's operand order.
    return quiet_nan_of(x != x ? x : y);
  }

  // The swap moves the values and computes nothing: the comparison y > x
  // decides, as the thread reads the operands, without a branch for float
  // (tools/ordering.hpp).
  if constexpr (std::is_same_v<T, float>) {
#ifdef ORMIX_MATH_HAVE_MAXSS
    if (ORMIX_MATH_LIKELY(tools::normal_or_infinite_pair(x, y)))
      tools::order_normal_pair(x, y);  // maxss and minss: the same choice
    else
#endif
      tools::order_pair(x, y);
  } else if (tools::value_barrier(y > x)) {
    std::swap(x, y);
  }

  // y is negligible next to x (also x = y = 0, so 0/0 never happens).
  if (y <= x * tools::epsilon<T>()) return x;

  const T rat = y / x;
  return x * tools::sqrt_nonnegative(1 + rat * rat);
}

}  // namespace detail

template <class T1, class T2, class Policy>
inline typename tools::promote_args<T1, T2>::type hypot(T1 x, T2 y, const Policy& pol) {
  using result_type = typename tools::promote_args<T1, T2>::type;
  return detail::hypot_imp(static_cast<result_type>(x), static_cast<result_type>(y), pol);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_HYPOT_HPP
