//===-- ormix_tgammaf: single-precision gamma function, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/gamma/gamma.hpp"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type tgamma(T x) {
  return ormix::math::tgamma(x, c_call_policy());
}
}  // namespace c_policies

extern "C" ORMIX_MATH_API float ormix_tgammaf(float x) { return c_policies::tgamma(x); }
