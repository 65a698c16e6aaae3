// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/sqrt1pm1.hpp: sqrt(1 + x) - 1 --===//
//
// sqrt(1 + x) - 1 for asinh's moderate arguments:
//   |x| <= 0.75   expm1(log1p(x) / 2): no cancellation near x = 0
//   |x| > 0.75    the definition: |result| >= 0.32, so the subtraction
//                 costs at most two bits
// asinh passes x^2 < 0.25, so only the first form runs in this library.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_SQRT1PM1_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_SQRT1PM1_HPP

#include <cmath>

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/special_functions/expm1.hpp"
#include "ormix/math/special_functions/log1p.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/promotion.hpp"

namespace ormix::math {

// Accurate for small x: sqrt(1 + x) - 1 = expm1(log1p(x) / 2).
template <class T, class Policy>
inline typename tools::promote_args<T>::type sqrt1pm1(const T& val, const Policy& pol) {
  using result_type = typename tools::promote_args<T>::type;
  if (std::fabs(result_type(val)) > result_type(0.75)) return std::sqrt(1 + result_type(val)) - 1;
  // errno is kept around the platform's log1p: for asinh's x^2 it is never
  // in error (expm1 keeps it around its own exp).
  const result_type l = tools::platform_call([&] { return ormix::math::log1p(val, pol); });
  return ormix::math::expm1(l / 2, pol);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_SQRT1PM1_HPP
