// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/arithmetic.hpp: the multiply-adds of the shortcuts --===//
#ifndef ORMIX_MATH_TOOLS_ARITHMETIC_HPP
#define ORMIX_MATH_TOOLS_ARITHMETIC_HPP

namespace ormix::math::tools {

// The arithmetic of a shortcut's evaluation.  separate is the baseline: each
// product and each sum rounded on its own.  fused rounds a b + c once, the
// FMA instruction, in functions compiled for it (shortcut.hpp); a
// shortcut's bound holds for both, and each is checked against the
// documented path over every input.
struct separate {
  static double mul_add(double a, double b, double c) noexcept { return a * b + c; }
};

struct fused {
  static double mul_add(double a, double b, double c) noexcept { return __builtin_fma(a, b, c); }
};

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_ARITHMETIC_HPP
