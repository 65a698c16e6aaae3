// SPDX-License-Identifier: MIT
//===-- ormix_truncf: round toward zero, C export --===//
#include "ormix/math/special_functions/trunc.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline T trunc(const T& x) {
  return ormix::math::trunc(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_truncf(float x) { return c_policies::trunc(x); }
