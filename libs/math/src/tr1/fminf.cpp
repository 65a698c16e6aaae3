// SPDX-License-Identifier: MIT
//===-- ormix_fminf: NaN-ignoring minimum, C export --===//
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/ordering.hpp"
#include "ormix/math/tr1_c99f.h"

// As ormix_fmaxf (fmaxf.cpp), with the smaller argument: a NaN is ignored,
// a tie returns x, and y < x chooses.
extern "C" ORMIX_MATH_API float ormix_fminf(float x, float y) {
#ifdef ORMIX_MATH_HAVE_MAXSS
  // Two normal or infinite arguments: the same choice in one instruction.
  if (ORMIX_MATH_LIKELY(ormix::math::tools::normal_or_infinite_pair(x, y)))
    return ormix::math::tools::smaller_normal(x, y);
#endif
  if (ORMIX_MATH_UNLIKELY(ormix::math::isnan(x))) return y;
  if (ORMIX_MATH_UNLIKELY(ormix::math::isnan(y))) return x;
  return ormix::math::tools::smaller_of(x, y);
}
