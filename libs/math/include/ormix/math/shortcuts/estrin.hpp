// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/estrin.hpp: Estrin's scheme for the shortcuts --===//
//
// The polynomial evaluation every piecewise shortcut shares (erf, erfc,
// lgamma, tgamma and their kernels, and the cells of acosh, asinh and atanh):
// c[0 .. N) at t in Estrin's form, so that the
// dependency chain grows with log2(N) rather than N.  The order is fixed by
// the recursion below; each step c + a b is Arith::mul_add, rounded once
// (fused) or as a product and a sum (separate).
#ifndef ORMIX_MATH_SHORTCUTS_ESTRIN_HPP
#define ORMIX_MATH_SHORTCUTS_ESTRIN_HPP

#include <bit>

#include "ormix/math/shortcuts/arithmetic.hpp"
#include "ormix/math/tools/config.hpp"

namespace ormix::math::shortcuts {

// pw[k] = t^(2^k).  The lower half plus t^h times the upper half, h the
// largest power of two below N.
template <int N, class Arith>
ORMIX_MATH_SHORTCUT_INLINE double estrin(const double* c, const double* pw) noexcept {
  if constexpr (N == 1) {
    return c[0];
  } else if constexpr (N == 2) {
    return Arith::mul_add(c[1], pw[0], c[0]);
  } else {
    constexpr int h = std::bit_floor(static_cast<unsigned>(N - 1));
    constexpr int k = std::countr_zero(static_cast<unsigned>(h));
    return Arith::mul_add(pw[k], estrin<N - h, Arith>(c + h, pw), estrin<h, Arith>(c, pw));
  }
}

// c[0 .. N) at t, N <= 32.  Only the powers the scheme uses are formed: an
// unused t^8 of a tiny t would underflow and raise what the result does not.
template <int N, class Arith = separate>
ORMIX_MATH_SHORTCUT_INLINE double polynomial(const double* c, double t) noexcept {
  static_assert(N >= 1 && N <= 32);
  double pw[5];
  pw[0] = t;
  if constexpr (N > 2) pw[1] = t * t;
  if constexpr (N > 4) pw[2] = pw[1] * pw[1];
  if constexpr (N > 8) pw[3] = pw[2] * pw[2];
  if constexpr (N > 16) pw[4] = pw[3] * pw[3];
  return estrin<N, Arith>(c, pw);
}

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ESTRIN_HPP
