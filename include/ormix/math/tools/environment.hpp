// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/environment.hpp: what the calling thread's environment does --===//
//
// Questions about the floating-point environment, asked of the arithmetic:
// reading the MXCSR (stmxcsr) is microcoded and costs more than the faster
// paths that depend on the answers.  test/shortcut/shortcut_test.cpp holds
// each answer to the MXCSR in every environment.  On aarch64 the FPCR is an
// ordinary system register read (mrs), cheaper than any probe, and is read
// directly.
#ifndef ORMIX_MATH_TOOLS_ENVIRONMENT_HPP
#define ORMIX_MATH_TOOLS_ENVIRONMENT_HPP

#if defined(__x86_64__) || defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ormix/math/tools/widen.hpp"

namespace ormix::math::tools {

#if defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))
#define ORMIX_MATH_HAVE_FPCR 1
// The calling thread's FPCR.  Volatile: the value changes with fesetround and
// with writes to FZ, which the compiler does not see.
inline unsigned long read_fpcr() noexcept {
  unsigned long v;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
  return v;
}

// FPCR.RMode (bits 22-23, 0 for to nearest) and FPCR.FZ (bit 24), which on
// aarch64 both flushes subnormal results and reads subnormal operands as zero.
inline constexpr unsigned long fpcr_rmode_mask = 3ul << 22;
inline constexpr unsigned long fpcr_fz = 1ul << 24;
#endif

// Round to nearest with flush-to-zero and denormals-are-zero off, the only
// environment a shortcut runs in.  One addps asks:
//   lane 0:  1 + 0.75 ulp   gives 1 + ulp only to nearest or upward;
//   lane 1: -1 - 0.75 ulp   gives -(1 + ulp) only to nearest or downward;
//   lane 2:  2^-127 + 2^-128, subnormal operands and an exact subnormal sum,
//            is 0 under denormals-are-zero (operands read as 0) and under
//            flush-to-zero (the tiny result is flushed);
//   lane 3:  0 + 0.
// All four lanes keep the expected bits exactly in the default environment
// and in no other.  The comparison is on integers, which DAZ does not touch.
// The barrier keeps the compiler from folding the sum.  The sum raises
// inexact and the x86 denormal-operand flag, which no C exception names; it
// raises no other flag in the default environment.  On aarch64 the FPCR
// answers: RMode to nearest and FZ clear.  Where the processor's state is not
// asked here, shortcuts stay off.
inline bool default_fp_environment() noexcept {
#if defined(ORMIX_MATH_HAVE_FPCR)
  return (read_fpcr() & (fpcr_rmode_mask | fpcr_fz)) == 0;
#elif defined(__x86_64__) || defined(__SSE2__)
  __m128 a = _mm_setr_ps(1.0f, -1.0f, 0x1p-127f, 0.0f);
  __asm__("" : "+x"(a));
  const __m128 sum = _mm_add_ps(a, _mm_setr_ps(0x1.8p-24f, -0x1.8p-24f, 0x1p-128f, 0.0f));
  const __m128i expected = _mm_setr_epi32(0x3f800001, static_cast<int>(0xbf800001u), 0x00600000, 0);
  const __m128i same = _mm_cmpeq_epi32(_mm_castps_si128(sum), expected);
  return _mm_movemask_epi8(same) == 0xffff;
#else
  return false;
#endif
}

// Whether subnormal operands are read as they are (denormals-are-zero off):
// the smallest subnormal then compares unequal to zero.  A comparison takes
// no subnormal penalty and raises nothing.  On aarch64, FPCR.FZ clear.
inline bool subnormal_operands_kept() noexcept {
#if defined(ORMIX_MATH_HAVE_FPCR)
  return (read_fpcr() & fpcr_fz) == 0;
#else
  return value_barrier(0x1p-149f) != 0.0f;
#endif
}

// y > x ? y : x, and y < x ? y : x, for x and y not NaN, in one maxss or
// minss where the operands are read as they are.  Under DAZ those
// instructions would compare a subnormal as zero and return the zero, so the
// callers ask subnormal_operands_kept() first.  Elsewhere, the comparison.
inline float larger_of(float x, float y) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("maxss %1, %0" : "+x"(y) : "x"(x));
  return y;
#else
  return value_barrier(y > x) ? y : x;
#endif
}

inline float smaller_of(float x, float y) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("minss %1, %0" : "+x"(y) : "x"(x));
  return y;
#else
  return value_barrier(y < x) ? y : x;
#endif
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_ENVIRONMENT_HPP
