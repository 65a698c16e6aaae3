// SPDX-License-Identifier: MIT
//===-- ormix/math/policies/iteration_tolerance.hpp: iteration tolerance from a policy --===//
#ifndef ORMIX_MATH_POLICIES_ITERATION_TOLERANCE_HPP
#define ORMIX_MATH_POLICIES_ITERATION_TOLERANCE_HPP

#include <limits>
#include <type_traits>

#include "ormix/math/policies/policy.hpp"

namespace ormix::math::policies {

namespace detail {

// 2^(1 - digits): the relative change at which a series or iteration that
// wants `digits` binary digits stops.
template <class T, class Digits, bool IsSpecialized, bool Unused>
struct series_factor_calc;

template <class T, int N>
struct series_factor_calc<T, digits2<N>, true, false> {
  static_assert(N > 0 && N < 64, "a precision setting must be given");
  static constexpr T get() { return T(1) / static_cast<T>(1ull << (N - 1)); }
};

template <class T, class Policy>
constexpr T get_epsilon_imp(const std::true_type&) {
  return series_factor_calc<T, typename Policy::precision_type, true, false>::get();
}

}  // namespace detail

template <class T, class Policy>
constexpr T get_epsilon() {
  return detail::get_epsilon_imp<T, Policy>(
      std::bool_constant<std::numeric_limits<T>::is_specialized>());
}

}  // namespace ormix::math::policies

#endif  // ORMIX_MATH_POLICIES_ITERATION_TOLERANCE_HPP
