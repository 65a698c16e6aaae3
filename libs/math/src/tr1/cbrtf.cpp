//===-- ormix_cbrtf: single-precision cube root, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/cbrt.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type cbrt(T x) {
  return ormix::math::cbrt(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_cbrtf(float x) { return c_policies::cbrt(x); }
