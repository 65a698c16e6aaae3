// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/platform_call.hpp: a libm call that leaves errno alone --===//
#ifndef ORMIX_MATH_TOOLS_PLATFORM_CALL_HPP
#define ORMIX_MATH_TOOLS_PLATFORM_CALL_HPP

#include <cerrno>

#include "ormix/math/tools/config.hpp"

namespace ormix::math::tools {

// f() with errno as it was before, for a call of the platform's libm (exp,
// log, pow, ...) on a documented path.  C lets a libm store into errno where
// this library reports nothing: ERANGE where a value the algorithm expects
// is subnormal or underflows, any value in a function whose errno use is not
// documented (frexp).  Inline:
// errno is read once before f and compared after it, and written back only
// if f changed it, so that with a libm that leaves errno alone nothing is
// written.  f must raise none of the library's own errors: its report would
// be undone too.  A function the compiler takes for one that never stores
// into errno (GCC's sin) must be called opaquely inside f, or the check is
// dropped (gamma/sinpx.hpp).
template <class F>
inline auto platform_call(F f) {
  const int saved = errno;
  const auto r = f();
  if (ORMIX_MATH_UNLIKELY(errno != saved)) errno = saved;
  return r;
}

// The same, cold, for a step off the common path whose result is never in
// error although a report inside it, the platform's or an inner evaluation's,
// says otherwise (erfc's 2 - erfc(-z) far out, where erfc(-z) underflows).
template <class F>
ORMIX_MATH_COLD auto without_platform_errno(F f) {
  return platform_call(f);
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_PLATFORM_CALL_HPP
