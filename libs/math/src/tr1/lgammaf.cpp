// SPDX-License-Identifier: MIT
//===-- ormix_lgammaf: single-precision log|gamma|, C export --===//
#include "ormix/math/shortcuts/lgamma.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/special_functions/gamma/lgamma.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type lgamma(T x) {
  return ormix::math::lgamma(x, c_call_policy());
}
}  // namespace c_policies

// The shortcut where it settles the result, narrowed as the documented path
// narrows, the documented path otherwise.
extern "C" ORMIX_MATH_API float ormix_lgammaf(float x) {
  return ormix::math::shortcuts::shortcut_or<ormix::math::shortcuts::lgamma>(
      x,
      ormix::math::shortcuts::checked_narrowing<ormix::math::policies::c_call_policy>{
          ormix::math::detail::lgamma_function},
      [](float v) { return c_policies::lgamma(v); });
}
