// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/arithmetic.hpp: the multiply-adds of the shortcuts --===//
#ifndef ORMIX_MATH_SHORTCUTS_ARITHMETIC_HPP
#define ORMIX_MATH_SHORTCUTS_ARITHMETIC_HPP

#include "ormix/math/tools/config.hpp"

namespace ormix::math::shortcuts {

// The arithmetic of a shortcut's evaluation.  separate is the baseline: each
// product and each sum rounded on its own.  fused rounds a b + c once, the
// FMA instruction, in functions compiled for it (shortcut.hpp); a
// shortcut's bound holds for both, and each is checked against the
// documented path over every input.
// mul_add(a, b, c) is a b + c and sub_mul(c, a, b) is c - a b.
struct separate {
  ORMIX_MATH_SHORTCUT_INLINE static double mul_add(double a, double b, double c) noexcept {
    return a * b + c;
  }
  ORMIX_MATH_SHORTCUT_INLINE static double sub_mul(double c, double a, double b) noexcept {
    return c - a * b;
  }
};

struct fused {
  ORMIX_MATH_SHORTCUT_INLINE static double mul_add(double a, double b, double c) noexcept {
    return __builtin_fma(a, b, c);
  }
  ORMIX_MATH_SHORTCUT_INLINE static double sub_mul(double c, double a, double b) noexcept {
    return __builtin_fma(-a, b, c);
  }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_ARITHMETIC_HPP
