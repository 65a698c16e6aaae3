// SPDX-License-Identifier: MIT
//===-- ormix/math/policies/policy.hpp: compile-time error and precision policy --===//
//
// A policy is an empty class template whose thirteen positional parameters are
// setting tags (or default_policy).  Each setting is looked up by its kind, so
// the tags may stand in any position; a setting that is not named takes the
// library default.  Nothing here exists at run time.
#ifndef ORMIX_MATH_POLICIES_POLICY_HPP
#define ORMIX_MATH_POLICIES_POLICY_HPP

#include <type_traits>

namespace ormix::math::policies {

// The only action the library uses: store an error number in errno and return
// a fallback value.
enum error_policy_type : int { errno_action = 1 };

namespace detail {
struct domain_error_kind {};
struct pole_error_kind {};
struct overflow_error_kind {};
struct underflow_error_kind {};
struct denorm_error_kind {};
struct evaluation_error_kind {};
struct rounding_error_kind {};
struct promote_float_kind {};
struct promote_double_kind {};
struct digits2_kind {};
struct default_kind {};
}  // namespace detail

#define ORMIX_MATH_ERROR_TAG(name)                             \
  template <error_policy_type N = errno_action>                \
  struct name : std::integral_constant<error_policy_type, N> { \
    using kind = detail::name##_kind;                          \
  };

ORMIX_MATH_ERROR_TAG(domain_error)
ORMIX_MATH_ERROR_TAG(pole_error)
ORMIX_MATH_ERROR_TAG(overflow_error)
ORMIX_MATH_ERROR_TAG(underflow_error)
ORMIX_MATH_ERROR_TAG(denorm_error)
ORMIX_MATH_ERROR_TAG(evaluation_error)
ORMIX_MATH_ERROR_TAG(rounding_error)
#undef ORMIX_MATH_ERROR_TAG

// Evaluate float arguments in double / double arguments in long double.
template <bool B = true>
struct promote_float : std::bool_constant<B> {
  using kind = detail::promote_float_kind;
};
template <bool B = true>
struct promote_double : std::bool_constant<B> {
  using kind = detail::promote_double_kind;
};

// Wanted precision in binary digits; 0 means "full precision of the type".
template <int N = 0>
struct digits2 : std::integral_constant<int, N> {
  using kind = detail::digits2_kind;
};

// Placeholder for a position left at the library default.
struct default_policy {
  using kind = detail::default_kind;
};

namespace detail {

// The first of Ts whose kind is Kind, or Default.
template <class Kind, class Default, class... Ts>
struct pick {
  using type = Default;
};
template <class Kind, class Default, class T, class... Ts>
struct pick<Kind, Default, T, Ts...> {
  using type = std::conditional_t<std::is_same_v<typename T::kind, Kind>, T,
                                  typename pick<Kind, Default, Ts...>::type>;
};

template <class Kind, class Default, class... Ts>
using pick_t = typename pick<Kind, Default, Ts...>::type;

}  // namespace detail

template <class A1 = default_policy, class A2 = default_policy, class A3 = default_policy,
          class A4 = default_policy, class A5 = default_policy, class A6 = default_policy,
          class A7 = default_policy, class A8 = default_policy, class A9 = default_policy,
          class A10 = default_policy, class A11 = default_policy, class A12 = default_policy,
          class A13 = default_policy>
struct policy {
 private:
  template <class Kind, class Default>
  using get = detail::pick_t<Kind, Default, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13>;

 public:
  using domain_error_type = get<detail::domain_error_kind, domain_error<>>;
  using pole_error_type = get<detail::pole_error_kind, pole_error<>>;
  using overflow_error_type = get<detail::overflow_error_kind, overflow_error<>>;
  using underflow_error_type = get<detail::underflow_error_kind, underflow_error<>>;
  using denorm_error_type = get<detail::denorm_error_kind, denorm_error<>>;
  using evaluation_error_type = get<detail::evaluation_error_kind, evaluation_error<>>;
  using rounding_error_type = get<detail::rounding_error_kind, rounding_error<>>;
  using promote_float_type = get<detail::promote_float_kind, promote_float<>>;
  using promote_double_type = get<detail::promote_double_kind, promote_double<>>;
  using precision_type = get<detail::digits2_kind, digits2<>>;
};

// The canonical form of Policy with its precision replaced by Digits: the seven
// error settings named explicitly in their fixed order, then the precision.
template <class Policy, class Digits>
struct with_precision {
  using type = policy<typename Policy::domain_error_type, typename Policy::pole_error_type,
                      typename Policy::overflow_error_type, typename Policy::underflow_error_type,
                      typename Policy::denorm_error_type, typename Policy::evaluation_error_type,
                      typename Policy::rounding_error_type, Digits>;
};
template <class Policy, class Digits>
using with_precision_t = typename with_precision<Policy, Digits>::type;

// The library's two policy records.  The outer one is what every exported
// function hands to the generic public functions; the inner one, with both
// promotions off, is what those hand to the implementations.
using c_call_policy =
    policy<domain_error<errno_action>, pole_error<errno_action>, overflow_error<errno_action>,
           evaluation_error<errno_action>, rounding_error<errno_action>>;
using c_call_policy_inner =
    policy<domain_error<errno_action>, pole_error<errno_action>, overflow_error<errno_action>,
           evaluation_error<errno_action>, rounding_error<errno_action>, promote_float<false>,
           promote_double<false>>;

// The policy an outer generic function passes to its implementation: the same
// five named error settings, with both promotions switched off.
template <class Policy>
struct inner_policy {
  using type =
      policy<typename Policy::domain_error_type, typename Policy::pole_error_type,
             typename Policy::overflow_error_type, typename Policy::evaluation_error_type,
             typename Policy::rounding_error_type, promote_float<false>, promote_double<false>>;
};
template <class Policy>
using inner_policy_t = typename inner_policy<Policy>::type;

static_assert(std::is_same_v<inner_policy_t<c_call_policy>, c_call_policy_inner>);

// The type a generic public function evaluates a T argument in: float in
// double and double in long double where the policy promotes them.
template <class T, class Policy>
struct evaluation {
  using type = T;
};
template <class Policy>
struct evaluation<float, Policy> {
  using type = std::conditional_t<Policy::promote_float_type::value, double, float>;
};
template <class Policy>
struct evaluation<double, Policy> {
  using type = std::conditional_t<Policy::promote_double_type::value, long double, double>;
};
template <class T, class Policy>
using evaluation_t = typename evaluation<T, Policy>::type;
static_assert(std::is_empty_v<c_call_policy> && std::is_empty_v<c_call_policy_inner>);

}  // namespace ormix::math::policies

// The forwarding layer between the exported functions and the generic public
// functions: one forwarder per C99 name, each handing over a c_call_policy.
namespace c_policies {
using ormix::math::policies::c_call_policy;
}  // namespace c_policies

#endif  // ORMIX_MATH_POLICIES_POLICY_HPP
