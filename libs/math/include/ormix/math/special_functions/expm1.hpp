// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/expm1.hpp: e^x - 1 --===//
//
// expm1(x) = e^x - 1, evaluated in double for a float argument and narrowed;
// a 53-bit significand selects the approximation:
//   |x| < 2^-52          x: x^2/2 is below 2^-53 relative
//   2^-52 <= |x| <= 0.5  x Y + x P(x)/Q(x), Y = 1.0281276702880859375, the
//                        constant part of the quotient; P/Q a rational
//                        fit of the rest (2^-56.2 relative, at the table)
//   0.5 < |x| < 709      the platform's exp(x) - 1: e^x is 1.65 or more, or
//                        0.61 or less, so the subtraction does not cancel
//   x >= 709             overflow error (709 is log_max_value, just below
//                        log(DBL_MAX) = 709.78)
//   x <= -709            -1: e^x is below 2^-1022
// ormix-math accuracy measures expm1f over all 2^32 inputs;
// test/accuracy/bounds.txt records the bound.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_EXPM1_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_EXPM1_HPP

#include <cmath>
#include <limits>

#include "ormix/math/policies/call_path.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/polynomial.hpp"
#include "ormix/math/tools/promotion.hpp"

namespace ormix::math {

namespace detail {

// The text of the function's reports, and of its narrowing.
inline constexpr const char* expm1_function = "ormix::math::expm1<%1%>(%1%)";

// Load-time warm-up of expm1.  For 53 bits the coefficients are constant
// data, so there is nothing to build; the object exists so that every user
// of expm1 has the same load-time hook.
template <class T, class Policy, class Tag>
struct expm1_initializer {
  struct init {
    init() { do_init(Tag()); }
    static void do_init(const precision_tag<53>&) {}
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class T, class Policy, class Tag>
const typename expm1_initializer<T, Policy, Tag>::init
    expm1_initializer<T, Policy, Tag>::initializer;

template <class T, class Policy>
T expm1_imp(T x, const precision_tag<53>&, const Policy& pol) {
  const T a = std::fabs(x);
  if (a > T(0.5)) {
    if (ORMIX_MATH_UNLIKELY(a >= tools::log_max_value<T>())) {
      if (x > 0) return policies::raise_overflow_error<T>(expm1_function, nullptr, pol);
      return -1;
    }
    // e^x is subnormal from x = -708.4 down, which a libm may report with
    // ERANGE; the result, -1 there, is no error, so errno is kept.
    return tools::platform_call([x] { return std::exp(x); }) - T(1);
  }
  if (a < tools::epsilon<T>()) return x;  // keeps the sign of zero; a NaN goes on

  // expm1(x) ~ x (Y + P(x)/Q(x)), P = n and Q = d of degree 5, |x| <= 0.5; max relative error
  // 2^-56.2, measured by scripts/table_provenance.py.
  static constexpr float Y = 0x1.07336p+0f;     // 1.0281276702880859375
  static constexpr double n[] = {-0x1.ccd8p-6,  // 1 - Y
                                 0x1.068b58270db56p-1, -0x1.0275734e58d18p-4,
                                 0x1.7d5e7630d92d1p-7, -0x1.1161ac9dcec4dp-11,
                                 0x1.6890dbf3b3689p-16};
  static constexpr double d[] = {0x1p+0,
                                 -0x1.d15449b03d381p-2,
                                 0x1.741f89c093266p-4,
                                 -0x1.4a985c6b987cap-7,
                                 0x1.4a51bdf8fc8cdp-11,
                                 -0x1.2d98c7bf1db8cp-16};
  const T t1 = T(Y) * x;
  T t2 = x * tools::evaluate_polynomial(n, x);
  t2 = t2 / tools::evaluate_polynomial(d, x);
  return t1 + t2;
}

}  // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type expm1(T x, const Policy&) {
  return policies::evaluate_narrowed<T, Policy>(
      x, detail::expm1_function, [](auto v, const auto& pol) {
        using value_type = decltype(v);
        using tag = precision_tag<std::numeric_limits<value_type>::digits>;
        detail::expm1_initializer<value_type, std::decay_t<decltype(pol)>,
                                  tag>::force_instantiate();
        return detail::expm1_imp(v, tag(), pol);
      });
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_EXPM1_HPP
