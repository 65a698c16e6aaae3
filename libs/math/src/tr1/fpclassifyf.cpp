// SPDX-License-Identifier: MIT
//===-- ormix::math::tr1 classification of float, C++ exports --===//
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tr1_c99f.h"

namespace ormix::math::tr1 {

// The explicit specializations the header declares; weak, as template
// instances are, so the exported symbols are those of the instances.
#define ORMIX_MATH_TR1_DEFINE(result, name, value)           \
  template <>                                                \
  [[gnu::weak]] ORMIX_MATH_API result name<float>(float x) { \
    return value;                                            \
  }

ORMIX_MATH_TR1_DEFINE(bool, signbit, ormix::math::signbit(x) != 0)
ORMIX_MATH_TR1_DEFINE(int, fpclassify, ormix::math::fpclassify(x))
ORMIX_MATH_TR1_DEFINE(bool, isfinite, ormix::math::isfinite(x))
ORMIX_MATH_TR1_DEFINE(bool, isinf, ormix::math::isinf(x))
ORMIX_MATH_TR1_DEFINE(bool, isnan, ormix::math::isnan(x))
ORMIX_MATH_TR1_DEFINE(bool, isnormal, ormix::math::isnormal(x))

#undef ORMIX_MATH_TR1_DEFINE

}  // namespace ormix::math::tr1
