// SPDX-License-Identifier: MIT
//===-- ormix_roundf: round half away from zero, C export --===//
#include "ormix/math/special_functions/round.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline T round(const T& x) {
  return ormix::math::round(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_roundf(float x) { return c_policies::round(x); }
