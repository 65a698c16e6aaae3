// SPDX-License-Identifier: MIT
//===-- ormix_fmaxf: NaN-ignoring maximum, C export --===//
#include "ormix/math/special_functions/detail/fp_traits.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/environment.hpp"
#include "ormix/math/tools/widen.hpp"
#include "ormix/math/tr1_c99f.h"

// A NaN argument is ignored (two NaNs give y); a tie, +0 against -0
// included, returns x.  The result is one of the arguments, bit for bit.  The
// NaN tests read the bits, so they raise nothing where the algorithm's x != x
// raises invalid (a signalling NaN) or the denormal flag.  Without a
// subnormal argument, one maxss makes the comparison's choice without a
// branch; with one, the comparison itself decides, kept opaque so that it is
// not turned into a max instruction, which under denormals-are-zero reads the
// subnormal as zero and returns the zero.
extern "C" ORMIX_MATH_API float ormix_fmaxf(float x, float y) {
  if (ORMIX_MATH_UNLIKELY(ormix::math::detail::nan_bits(x))) return y;
  if (ORMIX_MATH_UNLIKELY(ormix::math::detail::nan_bits(y))) return x;
  if (ORMIX_MATH_LIKELY(!ormix::math::tools::either_subnormal(x, y)))
    return ormix::math::tools::larger_of(x, y);
  return ormix::math::tools::value_barrier(x < y) ? y : x;
}
