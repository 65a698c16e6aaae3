// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/cpu.hpp: instructions found at run time --===//
//
// The library is built for the baseline of its architecture.  Where a later
// instruction gives exactly the bits of the baseline code, it is taken when
// the processor has it, found once when the library is loaded.  cpuid reads no
// floating-point state and writes none.
#ifndef ORMIX_MATH_TOOLS_CPU_HPP
#define ORMIX_MATH_TOOLS_CPU_HPP

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define ORMIX_MATH_HAVE_ROUNDSS 1
#endif

namespace ormix::math::tools {

#ifdef ORMIX_MATH_HAVE_ROUNDSS
inline bool detect_sse41() noexcept {
  unsigned a, b, c, d;
  return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_SSE4_1) != 0;
}

// SSE4.1 (roundss, roundsd).
inline const bool has_sse41 = detect_sse41();

// x rounded toward zero by roundss: rounding control from the immediate (3),
// not from the MXCSR, and the inexact exception suppressed (8).  Under DAZ a
// subnormal x reads as a zero of its sign, which is its truncation anyway.
inline float trunc_roundss(float x) noexcept {
  __asm__("roundss $11, %0, %0" : "+x"(x));
  return x;
}
#endif

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_CPU_HPP
