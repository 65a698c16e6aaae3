// SPDX-License-Identifier: MIT
//===-- ormix_nexttowardf: the adjacent float toward a long double y, C export --===//
#include "ormix/math/special_functions/next.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type nexttoward(const T& x, long double y) {
  return ormix::math::nexttoward(x, y, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_nexttowardf(float x, long double y) {
  return c_policies::nexttoward(x, y);
}
