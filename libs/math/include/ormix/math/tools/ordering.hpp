// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/ordering.hpp: the larger and smaller of two floats, branch-free --===//
//
// The choices of fmax, fmin and hypot's ordering of its operands, made as the
// algorithm's own comparison makes them in every floating-point environment.
#ifndef ORMIX_MATH_TOOLS_ORDERING_HPP
#define ORMIX_MATH_TOOLS_ORDERING_HPP

#include <cstdint>

#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math::tools {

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
  using traits = math::detail::fp_traits<float>;
  constexpr std::uint32_t span = traits::infinity - traits::smallest_normal;
  const std::uint32_t a = traits::magnitude(math::detail::bits_of(x)) - traits::smallest_normal;
  const std::uint32_t b = traits::magnitude(math::detail::bits_of(y)) - traits::smallest_normal;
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

#endif  // ORMIX_MATH_TOOLS_ORDERING_HPP
