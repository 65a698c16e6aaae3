// SPDX-License-Identifier: MIT
//===-- ormix_expm1f: single-precision e^x - 1, C export --===//
#include "ormix/math/shortcuts/expm1.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/special_functions/expm1.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type expm1(T x) {
  return ormix::math::expm1(x, c_call_policy());
}
}  // namespace c_policies

// The shortcut where it settles the result, narrowed as the documented path
// narrows, the documented path otherwise.
extern "C" ORMIX_MATH_API float ormix_expm1f(float x) {
  return ormix::math::shortcuts::shortcut_or<ormix::math::shortcuts::expm1>(
      x,
      ormix::math::shortcuts::checked_narrowing<ormix::math::policies::c_call_policy>{
          ormix::math::detail::expm1_function},
      [](float v) { return c_policies::expm1(v); });
}
