// SPDX-License-Identifier: MIT
//===-- ormix_llroundf: round half away from zero to long long, C export --===//
#include "ormix/math/special_functions/round.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline long long llround(const T& x) {
  return ormix::math::llround(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API long long ormix_llroundf(float x) { return c_policies::llround(x); }
