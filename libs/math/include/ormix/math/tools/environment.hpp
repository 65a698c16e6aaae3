// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/environment.hpp: what the calling thread's environment does --===//
//
// What the calling thread's environment changes, and the forms that do not
// depend on it.  No fast path asks the environment: the shortcuts are built
// to give the documented result in every environment (shortcut.hpp), and the
// ordering below chooses as the algorithm's comparison does in every
// environment.  The smallest step of nextafter reads the FTZ and DAZ bits
// (next.hpp); on aarch64 through read_fpcr().
#ifndef ORMIX_MATH_TOOLS_ENVIRONMENT_HPP
#define ORMIX_MATH_TOOLS_ENVIRONMENT_HPP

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

// y > x ? y : x, and y < x ? y : x, for x and y not NaN, without a branch.
// The choice is the ordinary comparison's, made as the thread reads its
// operands (a subnormal as zero under denormals-are-zero, as the algorithm's
// own comparison reads it), and the chosen operand is returned bit for bit:
// on x86 the comparison gives a mask (cmpltss) and the choice is a bit
// operation, x ^ ((x ^ y) & mask), which no environment touches.  (maxss and
// minss would return a subnormal read as zero as the zero.)  Elsewhere, the
// comparison.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The bits of x if the mask is clear, of y if it is all ones.
inline float choose(float x, float y, float mask) noexcept {
  float d = y;
  __asm__("xorps %1, %0\n\tandps %2, %0\n\txorps %1, %0" : "+&x"(d) : "x"(x), "x"(mask));
  return d;
}

// All ones where a < b, else zero (a, b not NaN).
inline float less_mask(float a, float b) noexcept {
  __asm__("cmpltss %1, %0" : "+x"(a) : "x"(b));
  return a;
}

inline float larger_of(float x, float y) noexcept { return choose(x, y, less_mask(x, y)); }
inline float smaller_of(float x, float y) noexcept { return choose(x, y, less_mask(y, x)); }

// x, y = the larger, the smaller (y > x ? swapped : as they are), one comparison.
inline void order_pair(float& x, float& y) noexcept {
  const float mask = less_mask(x, y);
  const float larger = choose(x, y, mask);
  y = choose(y, x, mask);
  x = larger;
}
#else
inline float larger_of(float x, float y) noexcept { return value_barrier(y > x) ? y : x; }
inline float smaller_of(float x, float y) noexcept { return value_barrier(y < x) ? y : x; }

inline void order_pair(float& x, float& y) noexcept {
  if (value_barrier(y > x)) {
    const float t = x;
    x = y;
    y = t;
  }
}
#endif

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_ENVIRONMENT_HPP
