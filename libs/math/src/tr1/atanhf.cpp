// SPDX-License-Identifier: MIT
//===-- ormix_atanhf: single-precision inverse hyperbolic tangent, C export --===//
#include "ormix/math/shortcuts/atanh.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/special_functions/atanh.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type atanh(T x) {
  return ormix::math::atanh(x, c_call_policy());
}
}  // namespace c_policies

// The shortcut where it settles the result, narrowed as the documented path
// narrows, the documented path otherwise.
extern "C" ORMIX_MATH_API float ormix_atanhf(float x) {
  return ormix::math::shortcuts::shortcut_or<ormix::math::shortcuts::atanh>(
      x,
      ormix::math::shortcuts::checked_narrowing<ormix::math::policies::c_call_policy>{
          ormix::math::detail::atanh_function},
      [](float v) { return c_policies::atanh(v); });
}
