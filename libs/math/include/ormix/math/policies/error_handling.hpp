// SPDX-License-Identifier: MIT
//===-- ormix/math/policies/error_handling.hpp: error actions and checked narrowing --===//
//
// Every failure the library detects goes through one of the six raise_*_error
// functions.  The policy level fills in a default message and hands over to
// the action level, which carries out the action the policy assigns to the
// category.  The only action is errno_action: store EDOM or ERANGE in the
// calling thread's errno and return a fallback value.  Neither text is read;
// nothing is formatted, printed or thrown.
//
// The actions are cold and out of line, so that the fast path of a call
// carries nothing of them but a branch.
#ifndef ORMIX_MATH_POLICIES_ERROR_HANDLING_HPP
#define ORMIX_MATH_POLICIES_ERROR_HANDLING_HPP

#include <cerrno>
#include <cmath>
#include <limits>
#include <type_traits>

#include "ormix/math/policies/policy.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/limits.hpp"

namespace ormix::math::policies {

namespace detail {

// The errno action's one write to errno (a platform call's errno is put back
// by tools::platform_call).
inline void set_errno(int code) noexcept { errno = code; }

inline constexpr const char* domain_error_message = "Domain Error evaluating function at %1%";
inline constexpr const char* pole_error_message = "Evaluation of function at pole %1%";
inline constexpr const char* overflow_error_message = "Overflow Error";
inline constexpr const char* underflow_error_message = "Underflow Error";
inline constexpr const char* denorm_error_message = "Denorm Error";
inline constexpr const char* rounding_error_message =
    "Value %1% can not be represented in the target integer type.";

// ---- action level: errno_action ----

template <class T>
ORMIX_MATH_COLD T raise_domain_error(const char*, const char*, const T&,
                                     const domain_error<errno_action>&) {
  set_errno(EDOM);
  return std::numeric_limits<T>::quiet_NaN();
}

// A pole is reported as a domain error: EDOM and NaN.
template <class T>
ORMIX_MATH_COLD T raise_pole_error(const char* function, const char* message, const T& val,
                                   const pole_error<errno_action>&) {
  return detail::raise_domain_error(function, message, val, domain_error<errno_action>());
}

// +inf whatever the sign of the true result; a caller wanting -inf negates it.
template <class T>
ORMIX_MATH_COLD T raise_overflow_error(const char*, const char*,
                                       const overflow_error<errno_action>&) {
  set_errno(ERANGE);
  return std::numeric_limits<T>::infinity();
}

// +0, never -0.
template <class T>
ORMIX_MATH_COLD T raise_underflow_error(const char*, const char*,
                                        const underflow_error<errno_action>&) {
  set_errno(ERANGE);
  return T(0);
}

template <class T>
ORMIX_MATH_COLD T raise_denorm_error(const char*, const char*, const T& val,
                                     const denorm_error<errno_action>&) {
  set_errno(ERANGE);
  return val;
}

// The extreme of the target type on the side of the value; zero and NaN take
// the negative side, because the test is "greater than zero".
template <class T, class TargetType>
ORMIX_MATH_COLD TargetType raise_rounding_error(const char*, const char*, const T& val,
                                                const TargetType&,
                                                const rounding_error<errno_action>&) {
  set_errno(ERANGE);
  if constexpr (std::is_floating_point_v<TargetType>) {
    return val > 0 ? tools::max_value<TargetType>() : -tools::max_value<TargetType>();
  } else {
    return val > 0 ? (std::numeric_limits<TargetType>::max)()
                   : (std::numeric_limits<TargetType>::min)();
  }
}

}  // namespace detail

// ---- policy level ----

template <class T, class Policy>
inline T raise_domain_error(const char* function, const char* message, const T& val,
                            const Policy&) {
  return detail::raise_domain_error(function, message ? message : detail::domain_error_message, val,
                                    typename Policy::domain_error_type());
}

template <class T, class Policy>
inline T raise_pole_error(const char* function, const char* message, const T& val, const Policy&) {
  return detail::raise_pole_error(function, message ? message : detail::pole_error_message, val,
                                  typename Policy::pole_error_type());
}

template <class T, class Policy>
inline T raise_overflow_error(const char* function, const char* message, const Policy&) {
  return detail::raise_overflow_error<T>(function,
                                         message ? message : detail::overflow_error_message,
                                         typename Policy::overflow_error_type());
}

template <class T, class Policy>
inline T raise_underflow_error(const char* function, const char* message, const Policy&) {
  return detail::raise_underflow_error<T>(function,
                                          message ? message : detail::underflow_error_message,
                                          typename Policy::underflow_error_type());
}

template <class T, class Policy>
inline T raise_denorm_error(const char* function, const char* message, const T& val,
                            const Policy&) {
  return detail::raise_denorm_error(function, message ? message : detail::denorm_error_message, val,
                                    typename Policy::denorm_error_type());
}

template <class T, class TargetType, class Policy>
inline TargetType raise_rounding_error(const char* function, const char* message, const T& val,
                                       const TargetType& target, const Policy&) {
  return detail::raise_rounding_error(function, message ? message : detail::rounding_error_message,
                                      val, target, typename Policy::rounding_error_type());
}

// ---- checked narrowing ----

namespace detail {

// Each check returns true when it raised an error; *result then holds the
// value to return.

// |val| beyond the largest finite R (strict, false for NaN).  The action's
// +inf is not used: the ordinary conversion keeps the sign and gives either
// the largest finite value or an infinity, as round-to-nearest decides.
template <class R, class T>
inline bool check_overflow(T val, R* result, const char* function,
                           const overflow_error<errno_action>& tag) {
  if (ORMIX_MATH_UNLIKELY(std::fabs(val) > static_cast<T>(tools::max_value<R>()))) {
    detail::raise_overflow_error<R>(function, nullptr, tag);
    *result = static_cast<R>(val);
    return true;
  }
  return false;
}

// A nonzero value that becomes zero in R: +0, whatever its sign.
template <class R, class T>
inline bool check_underflow(T val, R* result, const char* function,
                            const underflow_error<errno_action>& tag) {
  if (ORMIX_MATH_UNLIKELY(val != 0 && static_cast<R>(val) == 0)) {
    *result = detail::raise_underflow_error<R>(function, nullptr, tag);
    return true;
  }
  return false;
}

// A nonzero value below the smallest normal R, tested before rounding: it is
// reported even when it rounds up to that smallest normal value.
template <class R, class T>
inline bool check_denorm(T val, R* result, const char* function,
                         const denorm_error<errno_action>& tag) {
  if (ORMIX_MATH_UNLIKELY(std::fabs(val) < static_cast<T>(tools::min_value<R>()) &&
                          static_cast<R>(val) != 0)) {
    *result = detail::raise_denorm_error(function, nullptr, static_cast<R>(val), tag);
    return true;
  }
  return false;
}

}  // namespace detail

// Converts an evaluation result to the result type R, reporting overflow,
// underflow and subnormal results.  NaN and exact zeros pass unchanged and
// leave errno alone.
template <class R, class Policy, class T>
inline R checked_narrowing_cast(T val, const char* function) {
  R result = 0;
  if (detail::check_overflow<R>(val, &result, function, typename Policy::overflow_error_type()))
    return result;
  if (detail::check_underflow<R>(val, &result, function, typename Policy::underflow_error_type()))
    return result;
  if (detail::check_denorm<R>(val, &result, function, typename Policy::denorm_error_type()))
    return result;
  return static_cast<R>(val);
}

}  // namespace ormix::math::policies

#endif  // ORMIX_MATH_POLICIES_ERROR_HANDLING_HPP
