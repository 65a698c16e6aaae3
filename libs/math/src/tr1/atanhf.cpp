//===-- ormix_atanhf: single-precision inverse hyperbolic tangent, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/atanh.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type atanh(T x) {
  return ormix::math::atanh(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_atanhf(float x) { return c_policies::atanh(x); }
