// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/limits.hpp: limits and tolerances of the floating types --===//
//
// Implementations ask for limits and tolerances through these functions and
// never write them as numbers.  Every value is a compile-time constant.
#ifndef ORMIX_MATH_TOOLS_LIMITS_HPP
#define ORMIX_MATH_TOOLS_LIMITS_HPP

#include <limits>
#include <type_traits>

namespace ormix::math::tools {

// Largest finite value: float 2^128 - 2^104, double 2^1024 - 2^971.
template <class T>
constexpr T max_value() noexcept {
  return (std::numeric_limits<T>::max)();
}

// Smallest positive normal value: float 2^-126, double 2^-1022.
template <class T>
constexpr T min_value() noexcept {
  return (std::numeric_limits<T>::min)();
}

// Significand width in bits (float: 24).
template <class T>
constexpr int digits() noexcept {
  return std::numeric_limits<T>::digits;
}

namespace detail {
template <class T>
constexpr T epsilon(const std::true_type&) noexcept {
  return std::numeric_limits<T>::epsilon();
}
}  // namespace detail

// Distance from 1 to the next larger value: float 2^-23, double 2^-52.
template <class T>
constexpr T epsilon() noexcept {
  return detail::epsilon<T>(std::bool_constant<std::numeric_limits<T>::is_specialized>());
}

namespace detail {

template <int N>
using digits_tag = std::integral_constant<int, N>;
template <int N>
using max_exponent_tag = std::integral_constant<int, N>;

constexpr double root_epsilon_imp(const double*, const digits_tag<53>&) noexcept {
  return 0x1p-26;  // sqrt(2^-52)
}
constexpr double forth_root_epsilon_imp(const double*, const digits_tag<53>&) noexcept {
  return 0x1p-13;  // (2^-52)^(1/4)
}
// 709 rather than ln(max_value) = 709.78...: exp of anything below it is
// comfortably finite.
constexpr double log_max_value_imp(const double*, const max_exponent_tag<1024>&) noexcept {
  return 709.0;
}

}  // namespace detail

template <class T>
constexpr T root_epsilon() noexcept {
  return detail::root_epsilon_imp(static_cast<const T*>(nullptr),
                                  detail::digits_tag<std::numeric_limits<T>::digits>());
}

template <class T>
constexpr T forth_root_epsilon() noexcept {
  return detail::forth_root_epsilon_imp(static_cast<const T*>(nullptr),
                                        detail::digits_tag<std::numeric_limits<T>::digits>());
}

template <class T>
constexpr T log_max_value() noexcept {
  return detail::log_max_value_imp(
      static_cast<const T*>(nullptr),
      detail::max_exponent_tag<std::numeric_limits<T>::max_exponent>());
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_LIMITS_HPP
