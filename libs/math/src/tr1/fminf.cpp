//===-- ormix_fminf: NaN-ignoring minimum, C export --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/fpclassify.hpp"

// A NaN argument is ignored (two NaNs give y); a tie, +0 against -0
// included, returns x.
extern "C" ORMIX_MATH_API float ormix_fminf(float x, float y) {
  if (ormix::math::isnan(x)) return y;
  if (ormix::math::isnan(y)) return x;
  return y < x ? y : x;
}
