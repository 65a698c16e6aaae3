// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/config.hpp: compiler settings shared by all internals --===//
#ifndef ORMIX_MATH_TOOLS_CONFIG_HPP
#define ORMIX_MATH_TOOLS_CONFIG_HPP

#include <type_traits>

// The results of this library are defined by the order of its floating-point
// operations; contracting a*b+c into a fused multiply-add would change them.
#if defined(__FAST_MATH__)
#error "libormix_math_c99f must not be compiled with -ffast-math"
#endif

#if defined(__GNUC__) || defined(__clang__)
// Error paths: out of line and out of the hot code.
#define ORMIX_MATH_COLD [[gnu::cold, gnu::noinline]]
#define ORMIX_MATH_UNLIKELY(x) __builtin_expect(!!(x), 0)
#define ORMIX_MATH_LIKELY(x) __builtin_expect(!!(x), 1)
#else
#define ORMIX_MATH_COLD
#define ORMIX_MATH_UNLIKELY(x) (x)
#define ORMIX_MATH_LIKELY(x) (x)
#endif

// The functions of a shortcut's evaluation: inlined into the shortcut whole,
// so that its fused variant, compiled for FMA (shortcuts/shortcut.hpp), computes
// every multiply-add with the instruction rather than a call of libm's fma.
// GCC's flatten inlines the whole tree; Clang's only the calls written in the
// flattened function, so Clang is made to inline them.
#if defined(__clang__)
#define ORMIX_MATH_SHORTCUT_INLINE [[gnu::always_inline]] inline
#else
#define ORMIX_MATH_SHORTCUT_INLINE inline
#endif

namespace ormix::math {

// Significand width an approximation is tuned for (53: double, 64: x87 long double).
template <int N>
using precision_tag = std::integral_constant<int, N>;

}  // namespace ormix::math

#endif  // ORMIX_MATH_TOOLS_CONFIG_HPP
