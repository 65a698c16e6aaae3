//===-- ormix_lgammaf: single-precision log|gamma|, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/gamma/lgamma.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type lgamma(T x) {
  return ormix::math::lgamma(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_lgammaf(float x) { return c_policies::lgamma(x); }
