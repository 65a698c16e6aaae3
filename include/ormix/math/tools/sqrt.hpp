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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ormix::math::tools {

inline double sqrt_nonnegative(double v) noexcept {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(v)));
#else
  return std::sqrt(v);
#endif
}

inline float sqrt_nonnegative(float v) noexcept {
#if defined(__SSE2__)
  return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(v)));
#else
  return std::sqrt(v);
#endif
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_SQRT_HPP
