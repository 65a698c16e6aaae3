// SPDX-License-Identifier: MIT
//===-- ormix_log1pf: single-precision ln(1 + x), C export --===//
#include "ormix/math/special_functions/log1p.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type log1p(T x) {
  return ormix::math::log1p(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_log1pf(float x) { return c_policies::log1p(x); }
