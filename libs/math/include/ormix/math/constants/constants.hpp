// SPDX-License-Identifier: MIT
//===-- ormix/math/constants/constants.hpp: mathematical constants by name --===//
//
// Each constant is the double nearest to the mathematical value.
#ifndef ORMIX_MATH_CONSTANTS_CONSTANTS_HPP
#define ORMIX_MATH_CONSTANTS_CONSTANTS_HPP

#include <type_traits>

#include "ormix/math/policies/policy.hpp"

namespace ormix::math::constants {

namespace detail {

// Tag 2: the value is held as a constant of the type (no run-time computation).
using stored_tag = std::integral_constant<int, 2>;

// The primary template is only declared, so a type without a specialization, such as float, fails
// to compile instead of getting a silently narrowed value.
#define ORMIX_MATH_DEFINE_CONSTANT(name, value)                      \
  template <class T>                                                 \
  struct constant_##name;                                            \
  template <>                                                        \
  struct constant_##name<double> {                                   \
    static constexpr double get(const stored_tag&) { return value; } \
  };

ORMIX_MATH_DEFINE_CONSTANT(pi, 0x1.921fb54442d18p+1)      // 3.141592653589793
ORMIX_MATH_DEFINE_CONSTANT(euler, 0x1.2788cfc6fb619p-1)   // 0.5772156649015329, gamma
ORMIX_MATH_DEFINE_CONSTANT(half, 0x1p-1)                  // 0.5
ORMIX_MATH_DEFINE_CONSTANT(ln_two, 0x1.62e42fefa39efp-1)  // 0.6931471805599453
ORMIX_MATH_DEFINE_CONSTANT(ln_pi, 0x1.250d048e7a1bdp+0)   // 1.1447298858494002, log of pi above
#undef ORMIX_MATH_DEFINE_CONSTANT

}  // namespace detail

// The two overloads cannot be confused: with one template argument Policy cannot be deduced, and
// with two the second form does not fit. The two-parameter form must come first, because the other
// calls it. Policy does not affect the value.
#define ORMIX_MATH_CONSTANT_FUNCTIONS(name)                       \
  template <class T, class Policy>                                \
  constexpr T name() {                                            \
    return detail::constant_##name<T>::get(detail::stored_tag()); \
  }                                                               \
  template <class T>                                              \
  constexpr T name() {                                            \
    return name<T, policies::policy<>>();                         \
  }

ORMIX_MATH_CONSTANT_FUNCTIONS(pi)
ORMIX_MATH_CONSTANT_FUNCTIONS(euler)
ORMIX_MATH_CONSTANT_FUNCTIONS(half)
ORMIX_MATH_CONSTANT_FUNCTIONS(ln_two)
ORMIX_MATH_CONSTANT_FUNCTIONS(ln_pi)
#undef ORMIX_MATH_CONSTANT_FUNCTIONS

}  // namespace ormix::math::constants

#endif  // ORMIX_MATH_CONSTANTS_CONSTANTS_HPP
