//===-- ormix_expm1f: single-precision e^x - 1, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/expm1.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type expm1(T x) {
  return ormix::math::expm1(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_expm1f(float x) { return c_policies::expm1(x); }
