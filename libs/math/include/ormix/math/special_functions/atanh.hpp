// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/atanh.hpp: inverse hyperbolic tangent --===//
//
// atanh(x) = log((1 + x)/(1 - x)) / 2 on (-1, 1), odd, evaluated in double
// for a float argument and narrowed:
//   |x| < 2^-26            x: the next term, x^3/3, is below 2^-53 relative
//   2^-26 <= |x| < 2^-13   x + x^3/3: the next, x^5/5, is below 2^-54 relative
//   2^-13 <= |x| < 0.5     (log1p(x) - log1p(-x)) / 2: 1 + x and 1 - x are
//                          never rounded
//   0.5 <= |x| < 1         the definition
//   |x| = 1                the poles: an overflow error, +-inf by the sign
//   |x| > 1, NaN           domain errors
// No fitted coefficients.
// ormix-math accuracy measures atanhf over all 2^32 inputs;
// test/accuracy/bounds.txt records the bound.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_ATANH_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_ATANH_HPP

#include <cmath>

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
inline constexpr const char* atanh_function = "ormix::math::atanh<%1%>(%1%)";

// atanh(x) = log((1 + x)/(1 - x)) / 2 on (-1, 1), poles at +-1.
template <class T, class Policy>
T atanh_imp(const T x, const Policy& pol) {
  static const char* const function = atanh_function;
  if (ORMIX_MATH_UNLIKELY(x < -1))
    return policies::raise_domain_error<T>(function, "atanh requires x >= -1, but got x = %1%.", x,
                                           pol);
  if (ORMIX_MATH_UNLIKELY(x > 1))
    return policies::raise_domain_error<T>(function, "atanh requires x <= 1, but got x = %1%.", x,
                                           pol);
  if (ORMIX_MATH_UNLIKELY(ormix::math::isnan(x)))
    return policies::raise_domain_error<T>(function,
                                           "atanh requires -1 <= x <= 1, but got x = %1%.", x, pol);
  if (ORMIX_MATH_UNLIKELY(x < -1 + tools::epsilon<T>()))
    return -policies::raise_overflow_error<T>(function, nullptr, pol);
  if (ORMIX_MATH_UNLIKELY(x > 1 - tools::epsilon<T>()))
    return policies::raise_overflow_error<T>(function, nullptr, pol);
  if (std::fabs(x) >= tools::forth_root_epsilon<T>()) {
    // Nothing is in error here, so errno is kept around the platform's calls.
    using tools::platform_call;
    if (std::fabs(x) < T(0.5))
      return platform_call(
                 [&] { return ormix::math::log1p(x, pol) - ormix::math::log1p(-x, pol); }) /
             2;
    return platform_call([x] { return std::log((1 + x) / (1 - x)); }) / 2;
  }
  if (std::fabs(x) >= tools::root_epsilon<T>()) return ((x * x) * x) / 3 + x;
  return x;  // keeps the sign of zero
}

}  // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type atanh(T x, const Policy&) {
  return policies::evaluate_narrowed<T, Policy>(
      x, detail::atanh_function, [](auto v, const auto& pol) { return detail::atanh_imp(v, pol); });
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_ATANH_HPP
