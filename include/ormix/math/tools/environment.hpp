// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/environment.hpp: what the calling thread's environment does --===//
//
// What the calling thread's environment changes, and the forms that do not
// depend on it.  No fast path asks the environment: the shortcuts are built
// to give the documented result in every environment (shortcut.hpp), and the
// max/min instructions are used only where denormals-are-zero cannot change
// their choice.  The smallest step of nextafter reads the FTZ and DAZ bits
// (next.hpp); on aarch64 through read_fpcr().
#ifndef ORMIX_MATH_TOOLS_ENVIRONMENT_HPP
#define ORMIX_MATH_TOOLS_ENVIRONMENT_HPP

#include <bit>
#include <cstdint>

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

// FPCR.FZ (bit 24), which on aarch64 both flushes subnormal results and reads
// subnormal operands as zero.
inline constexpr unsigned long fpcr_fz = 1ul << 24;
#endif

// Whether x or y is subnormal, asked of the bits: no arithmetic, so nothing
// is raised and denormals-are-zero does not change the answer.
inline bool either_subnormal(float x, float y) noexcept {
  const std::uint32_t mx = (std::bit_cast<std::uint32_t>(x) & 0x7fff'ffffu) - 1u;
  const std::uint32_t my = (std::bit_cast<std::uint32_t>(y) & 0x7fff'ffffu) - 1u;
  return mx < 0x007f'ffffu || my < 0x007f'ffffu;
}

// y > x ? y : x, and y < x ? y : x, for x and y neither NaN nor subnormal,
// in one maxss or minss.  Under denormals-are-zero those instructions would
// compare a subnormal as zero and return the zero, so the callers ask
// either_subnormal() first and make the comparison there.  Elsewhere, the
// comparison.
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
