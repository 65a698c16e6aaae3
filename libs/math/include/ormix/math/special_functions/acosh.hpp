// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/acosh.hpp: inverse hyperbolic cosine --===//
//
// acosh(x) = log(x + sqrt(x^2 - 1)) for x >= 1, evaluated in double for a
// float argument and narrowed.  With y = x - 1:
//   y < 2^-26            sqrt(2y) (1 - y/12 + 3y^2/160): the first term left
//                        out, 5y^3/896, is below 2^-80 relative
//   2^-26 <= y, x < 1.5  log1p(y + sqrt(y^2 + 2y)): no rounding of x + sqrt
//                        next to 1 before the logarithm
//   1.5 <= x <= 2^26     the definition
//   x > 2^26             log(x) + log(2): sqrt(x^2 - 1) is x to within 2^-53
// x < 1 and NaN are domain errors.  No fitted coefficients: the series has
// exact rational terms.
// The double result is rounded once to float: acoshf is correctly rounded
// but for 2 of the 2^32 inputs, where that result lies within a hair of a
// midpoint and rounds to its other side.  ormix-math accuracy measures it;
// test/accuracy/bounds.txt records the bound.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_ACOSH_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_ACOSH_HPP

#include <cmath>

#include "ormix/math/constants/constants.hpp"
#include "ormix/math/policies/call_path.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/special_functions/log1p.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/promotion.hpp"

namespace ormix::math {

namespace detail {

// The text of the function's reports, and of its narrowing.
inline constexpr const char* acosh_function = "ormix::math::acosh<%1%>(%1%)";

// acosh(x) = log(x + sqrt(x^2 - 1)), x >= 1, with a series near 1 and
// log(2x) for large x.
template <class T, class Policy>
T acosh_imp(const T x, const Policy& pol) {
  if (ORMIX_MATH_UNLIKELY(x < 1 || ormix::math::isnan(x)))
    return policies::raise_domain_error<T>(acosh_function,
                                           "acosh requires x >= 1, but got x = %1%.", x, pol);
  // From here on nothing is in error (an infinite result is reported by the
  // narrowing), so errno is kept around each of the platform's calls.
  using tools::platform_call;
  const T y = x - 1;
  if (y < tools::root_epsilon<T>()) {
    // sqrt(2y) * (1 - y/12 + 3y^2/160); exactly 0 at x = 1
    const T s = platform_call([y] { return std::sqrt(2 * y); });
    const T a = 1 - y / 12;
    const T b = ((3 * y) * y) / 160;
    return s * (a + b);
  }
  if (x > 1 / tools::root_epsilon<T>())  // x > 2^26
    return platform_call([x] { return std::log(x); }) + constants::ln_two<T>();
  if (x < T(1.5))
    return platform_call([&] { return ormix::math::log1p(y + std::sqrt(y * y + 2 * y), pol); });
  return platform_call([x] { return std::log(x + std::sqrt(x * x - 1)); });
}

}  // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type acosh(T x, const Policy&) {
  return policies::evaluate_narrowed<T, Policy>(
      x, detail::acosh_function, [](auto v, const auto& pol) { return detail::acosh_imp(v, pol); });
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_ACOSH_HPP
