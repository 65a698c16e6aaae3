// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/promotion.hpp: result type of the generic functions --===//
#ifndef ORMIX_MATH_TOOLS_PROMOTION_HPP
#define ORMIX_MATH_TOOLS_PROMOTION_HPP

#include <type_traits>

namespace ormix::math::tools {

namespace detail {

// Floating types stand for themselves, integers for double; anything else (a
// policy in an argument position) does not take part, which float expresses.
template <class T>
struct promote_arg {
  using type = std::conditional_t<std::is_floating_point_v<T>, T,
                                  std::conditional_t<std::is_integral_v<T>, double, float>>;
};
template <class T>
using promote_arg_t = typename promote_arg<std::remove_cv_t<std::remove_reference_t<T>>>::type;

}  // namespace detail

// The result type of a generic public function of up to six arguments:
// float for float arguments, double for double arguments.
template <class T1, class T2 = float, class T3 = float, class T4 = float, class T5 = float,
          class T6 = float>
struct promote_args {
  using type = std::common_type_t<detail::promote_arg_t<T1>, detail::promote_arg_t<T2>,
                                  detail::promote_arg_t<T3>, detail::promote_arg_t<T4>,
                                  detail::promote_arg_t<T5>, detail::promote_arg_t<T6>>;
};

// The result type of the sign functions (copysign, changesign), under the
// name their interface gives it; it is promote_args for every type.
template <class T1, class T2 = float, class T3 = float, class T4 = float, class T5 = float,
          class T6 = float>
struct promote_args_permissive : promote_args<T1, T2, T3, T4, T5, T6> {};

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_PROMOTION_HPP
