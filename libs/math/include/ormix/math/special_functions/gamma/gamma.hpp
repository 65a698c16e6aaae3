// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/gamma/gamma.hpp: the gamma function --===//
//
// gamma(z), evaluated in double for a float argument and narrowed.
// gamma_imp picks by the argument:
//   zero, a negative integer, -inf    pole error
//   z <= -20                          reflection: -pi / (gamma(-z) * sinpx(z))
//   -20 < z < 0                       upward recurrence into (0, 1]: at most
//                                     20 divisions, each rounded once; from
//                                     -20 down the reflection, whose error
//                                     does not grow with |z|
//   integral 1 <= z < 170             factorial table (170! is the largest
//                                     factorial below DBL_MAX)
//   0 < z < 2^-26                     1/z - euler: the next term, about
//                                     0.989 z, is below 2^-52 of the result
//   otherwise (NaN and +inf too)      Lanczos, with base^(z-0.5) split in two
//                                     halves where it would overflow alone
// The Lanczos sums (lanczos.hpp) are a 13-term rational fit for 53 bits with
// g = 6.0246800407767296; the factorials are exact integers rounded once.
// The double result is rounded once to float: tgammaf is correctly rounded
// but for 2 of the 2^32 inputs, where that result lies within a hair of a
// midpoint.  ormix-math accuracy measures it; test/accuracy/bounds.txt
// records the bound.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_GAMMA_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_GAMMA_HPP

#include <cmath>
#include <type_traits>

#include "ormix/math/constants/constants.hpp"
#include "ormix/math/policies/call_path.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/special_functions/gamma/factorials.hpp"
#include "ormix/math/special_functions/gamma/sinpx.hpp"
#include "ormix/math/special_functions/lanczos.hpp"
#include "ormix/math/special_functions/sign.hpp"
#include "ormix/math/special_functions/trunc.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/promotion.hpp"

namespace ormix::math {

namespace detail {

// The text of the function's reports, and of its narrowing.
inline constexpr const char* tgamma_function = "ormix::math::tgamma<%1%>(%1%)";

template <class T, class Policy, class Lanczos>
T gamma_imp(T z, const Policy& pol, const Lanczos& l) {
  static const char* const function = tgamma_function;
  T result = 1;

  if (z <= 0) {
    if (floor_bits(z) == z)
      return policies::raise_pole_error<T>(
          function, "Evaluation of tgamma at a negative integer %1%.", z, pol);
    if (z <= -20) {
      result = gamma_imp(T(-z), pol, l) * sinpx(z);
      // An overflow of -pi / result.  |result| is above 2e4 for every double
      // z <= -20 (gamma(-z) >= gamma(20), sinpx at least one ulp of z times
      // pi |z|), so the test does not hold for a double; it is the algorithm's
      // guard of the division, kept so that the step is safe on its own.
      if (std::fabs(result) < 1 && tools::max_value<T>() * std::fabs(result) < constants::pi<T>())
        return -ormix::math::sign(result) *
               policies::raise_overflow_error<T>(
                   function, "Result of tgamma is too large to represent.", pol);
      result = -constants::pi<T>() / result;
      if (result == 0)
        return policies::raise_underflow_error<T>(
            function, "Result of tgamma is too small to represent.", pol);
      if (ormix::math::fpclassify(result) == FP_SUBNORMAL)
        return policies::raise_denorm_error<T>(function, "Result of tgamma is denormalized.",
                                               result, pol);
      return result;
    }
    // Gamma(z) = Gamma(z + n) / (z (z+1) ... (z+n-1)); the last step may
    // round up to exactly 1.
    while (z < 0) {
      result /= z;
      z += 1;
    }
  }

  if (floor_bits(z) == z && z < 170) {
    // 1 <= z <= 169 here
    result =
        unchecked_factorial<T>(static_cast<unsigned>(ormix::math::itrunc(z, pol) - 1)) * result;
  } else if (z < tools::root_epsilon<T>()) {
    // A constant: divided at run time (Clang, -O0) it raised underflow.
    constexpr T smallest_invertible = 1 / tools::max_value<T>();
    if (z < smallest_invertible) result = policies::raise_overflow_error<T>(function, nullptr, pol);
    result *= 1 / z - constants::euler<T>();
  } else {
    // The sum is positive for every z from 2^-26 up, +inf included (see
    // lanczos.hpp), so each overflow below, from 4.874084e25 and at +inf
    // too, gives +inf.  The platform's log, pow and exp are never in error
    // here (this function reports the overflows before they happen), so
    // errno is kept around them.
    using tools::platform_call;
    result *= l.lanczos_sum(z);
    const T base = z + T(l.g()) - constants::half<T>();
    const T lbase = platform_call([base] { return std::log(base); });
    if (z * lbase > tools::log_max_value<T>()) {
      // base^(z - 0.5) = half_power^2, divided by exp(base) before the
      // second factor can overflow.
      if (z * lbase / 2 > tools::log_max_value<T>())
        return ormix::math::sign(result) *
               policies::raise_overflow_error<T>(
                   function, "Result of tgamma is too large to represent.", pol);
      const T half_power = platform_call([=] { return std::pow(base, z / 2 - T(0.25)); });
      result *= half_power / platform_call([base] { return std::exp(base); });
      if (result > tools::max_value<T>() / half_power)
        return ormix::math::sign(result) *
               policies::raise_overflow_error<T>(
                   function, "Result of tgamma is too large to represent.", pol);
      result *= half_power;
    } else {
      result *=
          platform_call([=] { return std::pow(base, z - constants::half<T>()) / std::exp(base); });
    }
  }
  return result;
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type tgamma(T z, const Policy&, const std::true_type&) {
  return policies::evaluate_narrowed<T, Policy>(
      z, detail::tgamma_function,
      [](auto v, const auto& pol) { return gamma_imp(v, pol, lanczos::lanczos13m53()); });
}

}  // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type tgamma(T z, const Policy pol) {
  return detail::tgamma(z, pol, std::true_type());
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_GAMMA_HPP
