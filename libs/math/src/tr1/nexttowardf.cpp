// SPDX-License-Identifier: MIT
//===-- ormix_nexttowardf: the adjacent float toward a long double y, C export --===//
#include "ormix/math/special_functions/next.hpp"
#include "ormix/math/tr1_c99f.h"

// The direction is decided in long double (x widens exactly), so a y closer
// to x than half a float step still decides it; the step itself is taken in
// float, as one bit step wherever that is exact (next.hpp).  The comparisons
// are quiet: a NaN y is no invalid operation.
extern "C" ORMIX_MATH_API float ormix_nexttowardf(float x, long double y) {
  const ormix::math::policies::c_call_policy pol;
  const long double wide = x;
  float r;
  // A branch on the direction, so that the result does not wait for the
  // long double comparison.
  if (std::isgreater(y, wide)) {
    if (ORMIX_MATH_LIKELY(ormix::math::detail::neighbour_by_bits(x, true, r))) return r;
    return ormix::math::float_next(x, pol);
  }
  if (wide == y) return x;
  if (ORMIX_MATH_LIKELY(ormix::math::detail::neighbour_by_bits(x, false, r))) return r;
  return ormix::math::float_prior(x, pol);
}
