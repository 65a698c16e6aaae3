// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/polynomial.hpp: polynomial evaluation, even/odd scheme --===//
//
// Every rational approximation of the library evaluates its polynomials here,
// in one fixed scheme whose rounding the results depend on.  For coefficients
// a[0..N-1] in ascending powers and z = x*x:
//   E = a0 + z*(a2 + z*(a4 + ...))      (Horner in z over the even indices)
//   O = a1 + z*(a3 + z*(a5 + ...))      (Horner in z over the odd indices)
//   p(x) = E + x*O
// Each product and sum is rounded on its own (the build forbids contraction
// into fused multiply-adds).  This is not Horner's rule in x: the two round
// differently.
#ifndef ORMIX_MATH_TOOLS_POLYNOMIAL_HPP
#define ORMIX_MATH_TOOLS_POLYNOMIAL_HPP

#include <cstddef>

namespace ormix::math::tools {

// Each N written out, so that the order of every operation is visible.
template <std::size_t N, class T, class V>
inline V evaluate_polynomial(const T (&a)[N], const V& x) {
  static_assert(N >= 5 && N <= 8, "the library's approximations have 5 to 8 coefficients");
  const V z = x * x;
  if constexpr (N == 5) {
    return (a[4] * z + a[2]) * z + a[0] + (a[3] * z + a[1]) * x;
  } else if constexpr (N == 6) {
    return (a[4] * z + a[2]) * z + a[0] + ((a[5] * z + a[3]) * z + a[1]) * x;
  } else if constexpr (N == 7) {
    return ((a[6] * z + a[4]) * z + a[2]) * z + a[0] + ((a[5] * z + a[3]) * z + a[1]) * x;
  } else {
    return ((a[6] * z + a[4]) * z + a[2]) * z + a[0] +
           (((a[7] * z + a[5]) * z + a[3]) * z + a[1]) * x;
  }
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_POLYNOMIAL_HPP
