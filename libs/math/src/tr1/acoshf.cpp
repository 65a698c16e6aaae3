//===-- ormix_acoshf: single-precision inverse hyperbolic cosine, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/acosh.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type acosh(T x) {
  return ormix::math::acosh(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_acoshf(float x) { return c_policies::acosh(x); }
