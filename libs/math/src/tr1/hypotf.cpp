// SPDX-License-Identifier: MIT
//===-- ormix_hypotf: single-precision hypotenuse, C export --===//
#include "ormix/math/special_functions/hypot.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T, class U>
inline typename ormix::math::tools::promote_args<T, U>::type hypot(T x, U y) {
  return ormix::math::hypot(x, y, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_hypotf(float x, float y) { return c_policies::hypot(x, y); }
