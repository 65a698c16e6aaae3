// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/log1p.hpp: ln(1 + x) --===//
//
// log1p(x) = ln(1 + x): argument checks around the platform's log1p or
// log1pf, which gives the value; computed in the argument's type, so there is
// nothing to narrow.
//   x < -1       domain error
//   x = -1       the pole: overflow error, -inf
//   otherwise    the platform's (a NaN included)
// The error bound is the platform's: test/accuracy/bounds.txt records the one
// measured by ormix-math accuracy with glibc 2.36 (largest at 0x1.a827b4p-2).
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_LOG1P_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_LOG1P_HPP

#include <cmath>

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/tools/promotion.hpp"

namespace ormix::math {

template <class T, class Policy>
inline typename tools::promote_args<T>::type log1p(T x, const Policy& pol) {
  using value_type = typename tools::promote_args<T>::type;
  const value_type v = x;
  // This text carries no namespace.
  constexpr const char* function = "log1p<%1%>(%1%)";
  // One comparison on the common path; both errors sit behind it.
  if (ORMIX_MATH_UNLIKELY(v <= -1)) {
    if (v < -1)
      return policies::raise_domain_error<value_type>(
          function, "log1p(x) requires x > -1, but got x = %1%.", v, pol);
    // The pole: -inf, reported as an overflow.
    return -policies::raise_overflow_error<value_type>(function, nullptr, pol);
  }
  return std::log1p(v);  // a NaN passes to the platform
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_LOG1P_HPP
