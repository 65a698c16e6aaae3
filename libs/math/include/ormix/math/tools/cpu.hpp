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
// the processor and the operating system support it.  A build configured
// with ORMIX_MATH_FUSED_VARIANT=OFF leaves it out, so that the separate
// variant, the one a processor without FMA runs, can be measured anywhere.
#ifndef ORMIX_MATH_WITHOUT_FUSED_VARIANT
#define ORMIX_MATH_HAVE_FUSED_VARIANT 1
#endif
#endif

namespace ormix::math::tools {

#ifdef ORMIX_MATH_HAVE_ROUNDSS
// What the processor and the operating system report, read once when the
// library is loaded: cpuid leaf 1's ECX (every x86-64 processor has the
// leaf) and, where the operating system has enabled xgetbv (OSXSAVE), XCR0.
struct cpu_report {
  unsigned leaf1_ecx = 0;
  unsigned xcr0 = 0;
};

inline cpu_report read_cpu_report() noexcept {
  cpu_report r;
  unsigned a, b, d;
  __cpuid(1, a, b, r.leaf1_ecx, d);
  if ((r.leaf1_ecx & bit_OSXSAVE) != 0) {
    unsigned high;
    __asm__("xgetbv" : "=a"(r.xcr0), "=d"(high) : "c"(0));
  }
  return r;
}

// SSE4.1 (roundss, roundsd).
constexpr bool sse41_in(const cpu_report& r) noexcept { return (r.leaf1_ecx & bit_SSE4_1) != 0; }

// FMA (vfmadd, VEX-encoded): the processor has it and AVX, and the operating
// system saves the XMM and YMM state (XCR0 bits 1 and 2).
constexpr bool fma_in(const cpu_report& r) noexcept {
  constexpr unsigned needed = bit_FMA | bit_OSXSAVE | bit_AVX;
  return (r.leaf1_ecx & needed) == needed && (r.xcr0 & 6u) == 6u;
}

inline const cpu_report cpu = read_cpu_report();
inline const bool has_sse41 = sse41_in(cpu);

// x rounded toward zero by roundss: rounding control from the immediate (3),
// not from the MXCSR, and the inexact exception suppressed (8).  Under DAZ a
// subnormal x reads as a zero of its sign, which is its truncation anyway.
inline float trunc_roundss(float x) noexcept {
  __asm__("roundss $11, %0, %0" : "+x"(x));
  return x;
}
#endif

#ifdef ORMIX_MATH_HAVE_FUSED_VARIANT
inline const bool has_fma = fma_in(cpu);
#endif

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_CPU_HPP
