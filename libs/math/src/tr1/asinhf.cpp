// SPDX-License-Identifier: MIT
//===-- ormix_asinhf: single-precision inverse hyperbolic sine, C export --===//
#include "ormix/math/shortcuts/asinh.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/special_functions/asinh.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type asinh(T x) {
  return ormix::math::asinh(x, c_call_policy());
}
}  // namespace c_policies

// The shortcut where it settles the result, narrowed as the documented path
// narrows, the documented path otherwise.
extern "C" ORMIX_MATH_API float ormix_asinhf(float x) {
  return ormix::math::shortcuts::shortcut_or<ormix::math::shortcuts::asinh>(
      x,
      ormix::math::shortcuts::checked_narrowing<ormix::math::policies::c_call_policy>{
          ormix::math::detail::asinh_function},
      [](float v) { return c_policies::asinh(v); });
}
