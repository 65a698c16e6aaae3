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
// The shortcuts' fused variant (shortcut.hpp): compiled for FMA, taken where
// the processor and the operating system support it.
#define ORMIX_MATH_HAVE_FUSED_VARIANT 1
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

#ifdef ORMIX_MATH_HAVE_FUSED_VARIANT
// FMA (vfmadd, VEX-encoded): the processor has it and AVX, and the operating
// system saves the XMM and YMM state (XCR0 bits 1 and 2, read by xgetbv).
inline bool detect_fma() noexcept {
  unsigned a, b, c, d;
  constexpr unsigned needed = bit_FMA | bit_OSXSAVE | bit_AVX;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & needed) != needed) return false;
  unsigned xcr0, high;
  __asm__("xgetbv" : "=a"(xcr0), "=d"(high) : "c"(0));
  return (xcr0 & 6u) == 6u;
}

inline const bool has_fma = detect_fma();
#endif

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_CPU_HPP
