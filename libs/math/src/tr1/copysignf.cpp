// SPDX-License-Identifier: MIT
//===-- ormix_copysignf: sign transfer, C export --===//
#include "ormix/math/special_functions/sign.hpp"
#include "ormix/math/tr1_c99f.h"

extern "C" ORMIX_MATH_API float ormix_copysignf(float x, float y) {
  return ormix::math::copysign(x, y);
}
