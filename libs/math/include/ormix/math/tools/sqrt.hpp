// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/sqrt.hpp: the square root instruction --===//
//
// The correctly rounded square root of v >= 0, the processor's instruction
// where it has one.  std::sqrt gives the same value, but in a build that keeps
// errno for math functions (the default) it calls the platform's sqrt when
// the instruction's result is a NaN, and at -O0 on every call: a platform
// function whose errno the library would then have to guard.
#ifndef ORMIX_MATH_TOOLS_SQRT_HPP
#define ORMIX_MATH_TOOLS_SQRT_HPP

#include <cmath>

#include "ormix/math/tools/platform_call.hpp"

// In place, so that the result depends on v alone (the intrinsics' forms
// clear the upper lanes first, a round trip through an integer register for
// a float).
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define ORMIX_MATH_SQRT_INSTRUCTION(insn, v) __asm__(insn " %0, %0" : "+x"(v))
#endif

namespace ormix::math::tools {

// Without the instruction: std::sqrt, which the compiler expands to the
// processor's square root where there is one.  With no floating-point unit
// at all (armel's soft-float ABI) every call is the platform's sqrt, whose
// errno is then kept as around any other libm call.
template <class T>
inline T sqrt_of_platform(T v) noexcept {
#if defined(__SOFTFP__)
  return tools::platform_call([v] { return std::sqrt(v); });
#else
  return std::sqrt(v);
#endif
}

inline double sqrt_nonnegative(double v) noexcept {
#if defined(ORMIX_MATH_SQRT_INSTRUCTION)
  ORMIX_MATH_SQRT_INSTRUCTION("sqrtsd", v);
  return v;
#else
  return sqrt_of_platform(v);
#endif
}

inline float sqrt_nonnegative(float v) noexcept {
#if defined(ORMIX_MATH_SQRT_INSTRUCTION)
  ORMIX_MATH_SQRT_INSTRUCTION("sqrtss", v);
  return v;
#else
  return sqrt_of_platform(v);
#endif
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_SQRT_HPP
