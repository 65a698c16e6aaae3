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

#include <bit>
#include <cstdint>

#include "ormix/math/tools/config.hpp"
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
// operation, x ^ ((x ^ y) & mask), which no environment touches.  Elsewhere,
// the comparison.
//
// Where both operands are normal or infinite, maxss and minss make the same
// choice in one instruction of one cycle (larger_normal, smaller_normal): no
// environment changes a comparison or a result of such operands, and neither
// raises a flag on them.  They are not used for the others: under
// denormals-are-zero they return a subnormal operand as the zero it reads
// as, and a NaN is the caller's to sort out first.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORMIX_MATH_HAVE_MAXSS 1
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

// Both x and y are normal or infinite: their magnitudes' bits, less the
// smallest normal's, lie at or below the infinity's (zeros and subnormals
// wrap round to the top).  One branch for the pair.
inline bool normal_or_infinite_pair(float x, float y) noexcept {
  constexpr std::uint32_t magnitude = 0x7fff'ffffu;
  constexpr std::uint32_t smallest_normal = 0x0080'0000u;
  constexpr std::uint32_t span = 0x7f80'0000u - smallest_normal;  // up to the infinity
  const std::uint32_t a = (std::bit_cast<std::uint32_t>(x) & magnitude) - smallest_normal;
  const std::uint32_t b = (std::bit_cast<std::uint32_t>(y) & magnitude) - smallest_normal;
  return (a > b ? a : b) <= span;
}

// y > x ? y : x (maxss y, x) and y < x ? y : x (minss y, x), ties giving x,
// for x and y normal or infinite.
inline float larger_normal(float x, float y) noexcept {
  __asm__("maxss %1, %0" : "+x"(y) : "x"(x));
  return y;
}
inline float smaller_normal(float x, float y) noexcept {
  __asm__("minss %1, %0" : "+x"(y) : "x"(x));
  return y;
}

// order_pair for x and y normal or infinite: y's place gets x < y ? x : y.
inline void order_normal_pair(float& x, float& y) noexcept {
  const float larger = larger_normal(x, y);
  y = smaller_normal(y, x);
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
