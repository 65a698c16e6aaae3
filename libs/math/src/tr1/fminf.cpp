// SPDX-License-Identifier: MIT
//===-- ormix_fminf: NaN-ignoring minimum, C export --===//
#include "ormix/math/special_functions/detail/fp_traits.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/environment.hpp"
#include "ormix/math/tools/widen.hpp"
#include "ormix/math/tr1_c99f.h"

// As ormix_fmaxf (fmaxf.cpp), with the smaller argument: a NaN is ignored,
// a tie returns x, one minss where neither argument is subnormal.
extern "C" ORMIX_MATH_API float ormix_fminf(float x, float y) {
  if (ORMIX_MATH_UNLIKELY(ormix::math::detail::nan_bits(x))) return y;
  if (ORMIX_MATH_UNLIKELY(ormix::math::detail::nan_bits(y))) return x;
  if (ORMIX_MATH_LIKELY(!ormix::math::tools::either_subnormal(x, y)))
    return ormix::math::tools::smaller_of(x, y);
  return ormix::math::tools::value_barrier(y < x) ? y : x;
}
