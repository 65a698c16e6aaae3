// SPDX-License-Identifier: MIT
//===-- ormix_cbrtf: single-precision cube root, C export --===//
#include "ormix/math/shortcuts/cbrt.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/special_functions/cbrt.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type cbrt(T x) {
  return ormix::math::cbrt(x, c_call_policy());
}
}  // namespace c_policies

// The shortcut where it settles the result, converted as the documented path
// converts (without checks), the documented path otherwise.
extern "C" ORMIX_MATH_API float ormix_cbrtf(float x) {
  return ormix::math::shortcuts::shortcut_or<ormix::math::shortcuts::cbrt>(
      x, ormix::math::shortcuts::plain_narrowing{}, [](float v) { return c_policies::cbrt(v); });
}
