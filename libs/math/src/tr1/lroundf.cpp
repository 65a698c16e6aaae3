// SPDX-License-Identifier: MIT
//===-- ormix_lroundf: round half away from zero to long, C export --===//
#include "ormix/math/special_functions/round.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline long lround(const T& x) {
  return ormix::math::lround(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API long ormix_lroundf(float x) { return c_policies::lround(x); }
