// SPDX-License-Identifier: MIT
//===-- ormix/math/policies/call_path.hpp: the frame of a widened, narrowed call --===//
#ifndef ORMIX_MATH_POLICIES_CALL_PATH_HPP
#define ORMIX_MATH_POLICIES_CALL_PATH_HPP

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/tools/promotion.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math::policies {

// v narrowed to R as every call of the frame below narrows its value, Policy
// being the call's policy: checked with its inner policy, `function` the text
// of any report.  The shortcuts narrow their values through it too.
template <class R, class Policy, class T>
inline R narrow_checked(T v, const char* function) {
  return checked_narrowing_cast<R, inner_policy_t<Policy>>(v, function);
}

// The frame every generic public function evaluated in a wider type shares:
// x is widened to the policy's evaluation type (float to double) by the
// processor (tools/widen.hpp), imp computes the value with the inner policy,
// and the result is narrowed back with `function` as the text of any report.
template <class T, class Policy, class Imp>
inline typename tools::promote_args<T>::type evaluate_narrowed(T x, const char* function, Imp imp) {
  using result_type = typename tools::promote_args<T>::type;
  using value_type = evaluation_t<result_type, Policy>;
  using inner = inner_policy_t<Policy>;
  return narrow_checked<result_type, Policy>(imp(tools::widen<value_type>(x), inner()), function);
}

}  // namespace ormix::math::policies

#endif  // ORMIX_MATH_POLICIES_CALL_PATH_HPP
