//===-- ormix_asinhf: single-precision inverse hyperbolic sine, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/asinh.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type asinh(T x) {
  return ormix::math::asinh(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_asinhf(float x) { return c_policies::asinh(x); }
