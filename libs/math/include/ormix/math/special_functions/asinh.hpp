// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/asinh.hpp: inverse hyperbolic sine --===//
//
// asinh(x) = log(x + sqrt(x^2 + 1)), odd, evaluated in double for a float
// argument and narrowed:
//   |x| < 2^-26            x: the next term, -x^3/6, is below 2^-54 relative
//   2^-26 <= |x| < 2^-13   x - x^3/6: the next, 3x^5/40, is below 2^-55 relative
//   2^-13 <= x < 0.5       log1p(x + sqrt1pm1(x^2)): the logarithm's argument is
//                          next to 1, so log1p keeps the small part exact
//   0.5 <= x <= 2^26       the definition
//   x > 2^26               log(2) + log(x) + 1/(4x^2): sqrt(x^2 + 1) = x + 1/(2x)
//   x <= -2^-13            -asinh(-x)
// NaN is a domain error.  No fitted coefficients.
// The double result is rounded once to float: asinhf is correctly rounded
// but for 6 of the 2^32 inputs, where that result lies within a hair of a
// midpoint and rounds to its other side.  ormix-math accuracy measures it;
// test/accuracy/bounds.txt records the bound.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_ASINH_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_ASINH_HPP

#include <cmath>

#include "ormix/math/constants/constants.hpp"
#include "ormix/math/policies/call_path.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/special_functions/log1p.hpp"
#include "ormix/math/special_functions/sqrt1pm1.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/promotion.hpp"

namespace ormix::math {

template <class T, class Policy>
typename tools::promote_args<T>::type asinh(T x, const Policy&);

namespace detail {

// The text of the function's reports, and of its narrowing.
inline constexpr const char* asinh_function = "ormix::math::asinh<%1%>(%1%)";

// asinh(x) = log(x + sqrt(x^2 + 1)), with log(2x) + 1/(4x^2) for large x,
// log1p for moderate x, a series for tiny x and odd symmetry below zero.
template <class T, class Policy>
T asinh_imp(const T x, const Policy& pol) {
  if (ORMIX_MATH_UNLIKELY(ormix::math::isnan(x)))
    return policies::raise_domain_error<T>(
        asinh_function, "asinh requires a finite argument, but got x = %1%.", x, pol);
  if (x >= tools::forth_root_epsilon<T>()) {
    // Nothing is in error here (an infinite result is reported by the
    // narrowing), so errno is kept around each of the platform's calls.
    using tools::platform_call;
    if (x > 1 / tools::root_epsilon<T>())  // x > 2^26
      return (constants::ln_two<T>() + platform_call([x] { return std::log(x); })) +
             1 / ((4 * x) * x);
    if (x < T(0.5)) {
      const T s = ormix::math::sqrt1pm1(x * x, pol);
      return platform_call([&] { return ormix::math::log1p(x + s, pol); });
    }
    return platform_call([x] { return std::log(x + std::sqrt(x * x + 1)); });
  }
  // The magnitude goes through the public double function, and so through
  // its narrowing, before the sign is restored.
  if (x <= -tools::forth_root_epsilon<T>()) return -ormix::math::asinh(-x, pol);
  if (std::fabs(x) >= tools::root_epsilon<T>()) return x - ((x * x) * x) / 6;
  return x;  // keeps the sign of zero
}

}  // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type asinh(T x, const Policy&) {
  return policies::evaluate_narrowed<T, Policy>(
      x, detail::asinh_function, [](auto v, const auto& pol) { return detail::asinh_imp(v, pol); });
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_ASINH_HPP
