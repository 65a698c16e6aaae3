// SPDX-License-Identifier: MIT
//===-- ormix_fminf: NaN-ignoring minimum, C export --===//
#include <cmath>

#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/environment.hpp"
#include "ormix/math/tools/widen.hpp"
#include "ormix/math/tr1_c99f.h"

// A NaN argument is ignored (two NaNs give y); a tie, +0 against -0
// included, returns x.  The result is one of the arguments, bit for bit: the
// comparison is kept opaque so that it is not turned into a max/min
// instruction while the thread has DAZ set: that reads a subnormal operand as
// zero and returns the zero.  Where the thread reads subnormals as they are,
// one minss makes the same choice without a branch.  One quiet comparison
// tells whether either argument is a NaN.
extern "C" ORMIX_MATH_API float ormix_fminf(float x, float y) {
  if (ORMIX_MATH_UNLIKELY(std::isunordered(x, y))) return ormix::math::isnan(x) ? y : x;
  if (ORMIX_MATH_LIKELY(ormix::math::tools::subnormal_operands_kept()))
    return ormix::math::tools::smaller_of(x, y);
  return ormix::math::tools::value_barrier(std::isless(y, x)) ? y : x;
}
