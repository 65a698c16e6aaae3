// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/cbrt.hpp: real cube root --===//
//
// cbrt(z), odd, evaluated in double for a float argument.  With
// z = m * 2^e, m in [0.5, 1): a degree-5 polynomial gives cbrt(m) to a
// relative 1.24e-6 (2^-19.6), the exponent is divided by three with a table
// of 2^(r/3) for the remainder r, and Halley steps refine the estimate until
// a step changes it by less than 2^-19 relative, after which it is correct to
// the precision of double.  A zero or an infinity is returned as it is; NaN is
// a domain error.
// The polynomial is a minimax fit of cbrt on [0.5, 1]; with the iteration it
// defines the results.
// ormix-math accuracy measures cbrtf over all 2^32 inputs;
// test/accuracy/bounds.txt records the bound.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_CBRT_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_CBRT_HPP

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/iteration_tolerance.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/polynomial.hpp"
#include "ormix/math/tools/promotion.hpp"
#include "ormix/math/tools/scale.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math {

namespace detail {

template <class T, class Policy>
T cbrt_imp(T z, const Policy& pol) {
  // cbrt(m) ~ P(m), 0.5 <= m <= 1, degree 5 in ascending powers of m: a minimax fit, its error
  // equioscillating at 7 points; max relative error 2^-19.6 (1.231e-6), measured by
  // scripts/table_provenance.py.
  static constexpr double P[] = {0x1.80b2f68e5f6adp-2, 0x1.549b716277af3p+0,  -0x1.7d5da52fa76a3p+0,
                                 0x1.499d5b196941bp+0, -0x1.479d17050ca47p-1, 0x1.1635d9c8a0e53p-3};
  // 2^(r/3) for r = -2 .. 2, each the double nearest it (relative error at most 2^-53.7).
  static constexpr double correction[] = {0.6299605249474366, 0.7937005259840998, 1.0,
                                          1.2599210498948732, 1.5874010519681996};

  if (ormix::math::isinf(z) || z == 0) return z;
  if (ORMIX_MATH_UNLIKELY(!ormix::math::isfinite(z)))
    return policies::raise_domain_error<T>(
        "ormix::math::cbrt<%1%>(%1%)", "Argument to function must be finite but got %1%.", z, pol);
  int sign = 1;
  if (z < 0) {
    z = -z;
    sign = -1;
  }
  // frexp and ldexp are the exact exponent edits of tools/scale.hpp: for a
  // normal z (every z from a float) they make no platform call that could
  // store into errno.
  int e;
  const T m = tools::frexp(z, e);
  const int original_e = e;
  T g = tools::evaluate_polynomial(P, m);

  // e / 3 truncated toward zero; the remainder keeps the sign of e.
  const int q = e / 3;
  if (std::abs(q) < 64) {
    if (q > 0)
      g *= static_cast<T>(std::uint64_t(1) << q);
    else
      g /= static_cast<T>(std::uint64_t(1) << -q);
  } else {
    g = tools::ldexp(g, q);
  }
  const int r = e - 3 * q;
  g = correction[r + 2] * g;

  const T eps =
      policies::get_epsilon<T, policies::with_precision_t<Policy, policies::digits2<20>>>();
  if (original_e < std::numeric_limits<T>::max_exponent - 3) {
    // Halley: g *= (g^3 + 2z) / (2g^3 + z)
    T f;
    do {
      const T c = (g * g) * g;
      f = ((c + z) + z) / ((c + c) + z);
      g = f * g;
    } while (std::fabs(1 - f) > eps);
  } else {
    // Near the top of the range g^3 could overflow: an equivalent step in
    // quotients.
    T d;
    do {
      const T s = g * g;
      d = (s - z / g) / (2 * g + z / s);
      g = g - d;
    } while (std::fabs(d) > g * eps);
  }
  return static_cast<T>(sign) * g;
}

}  // namespace detail

// Computed with the caller's policy and converted without checks: a finite
// float argument always has a normal float cube root.
template <class T, class Policy>
inline typename tools::promote_args<T>::type cbrt(T x, const Policy& pol) {
  using result_type = typename tools::promote_args<T>::type;
  using value_type = policies::evaluation_t<result_type, Policy>;
  return static_cast<result_type>(detail::cbrt_imp(tools::widen<value_type>(x), pol));
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_CBRT_HPP
