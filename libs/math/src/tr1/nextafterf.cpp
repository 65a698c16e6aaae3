// SPDX-License-Identifier: MIT
//===-- ormix_nextafterf: the adjacent float toward y, C export --===//
#include "ormix/math/special_functions/next.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type nextafter(const T& x, const T& y) {
  return ormix::math::nextafter(x, y, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_nextafterf(float x, float y) {
  return c_policies::nextafter(x, y);
}
