// SPDX-License-Identifier: MIT
//===-- ormix_erff: single-precision error function, C export --===//
#include "ormix/math/shortcuts/erf.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/special_functions/erf.hpp"
#include "ormix/math/tr1_c99f.h"

namespace c_policies {
template <class T>
inline typename ormix::math::tools::promote_args<T>::type erf(T x) {
  return ormix::math::erf(x, c_call_policy());
}
}  // namespace c_policies

// The shortcut where it settles the result, narrowed as the documented path
// narrows, the documented path otherwise.
extern "C" ORMIX_MATH_API float ormix_erff(float x) {
  return ormix::math::shortcuts::shortcut_or<ormix::math::shortcuts::erf>(
      x,
      ormix::math::shortcuts::checked_narrowing<ormix::math::policies::c_call_policy>{
          ormix::math::detail::erf_function},
      [](float v) { return c_policies::erf(v); });
}
