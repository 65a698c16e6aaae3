//===-- ormix_erfcf: single-precision complementary error function, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/erf.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type erfc(T x) {
  return ormix::math::erfc(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_erfcf(float x) { return c_policies::erfc(x); }
