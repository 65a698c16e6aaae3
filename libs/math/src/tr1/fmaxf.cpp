// SPDX-License-Identifier: MIT
//===-- ormix_fmaxf: NaN-ignoring maximum, C export --===//
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/ordering.hpp"
#include "ormix/math/tr1_c99f.h"

// A NaN argument is ignored (two NaNs give y); a tie, +0 against -0
// included, returns x.  The result is one of the arguments, bit for bit.  The
// algorithm's steps: x != x, then y != y, then the ordinary comparison x < y,
// whose choice larger_of makes without a branch, as the thread reads the
// operands (tools/ordering.hpp).
extern "C" ORMIX_MATH_API float ormix_fmaxf(float x, float y) {
#ifdef ORMIX_MATH_HAVE_MAXSS
  // Two normal or infinite arguments: the same choice in one instruction.
  if (ORMIX_MATH_LIKELY(ormix::math::tools::normal_or_infinite_pair(x, y)))
    return ormix::math::tools::larger_normal(x, y);
#endif
  if (ORMIX_MATH_UNLIKELY(ormix::math::isnan(x))) return y;
  if (ORMIX_MATH_UNLIKELY(ormix::math::isnan(y))) return x;
  return ormix::math::tools::larger_of(x, y);
}
