//===-- ormix_erff: single-precision error function, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/erf.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type erf(T x) {
  return ormix::math::erf(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_erff(float x) { return c_policies::erf(x); }
