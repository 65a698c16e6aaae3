// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/widen.hpp: conversions the optimiser may not fold --===//
//
// A float argument is widened to double by the processor.  In a thread with
// denormals-are-zero set, that conversion reads a subnormal argument as a zero
// of the same sign, and the rest of the evaluation sees that zero.  Left
// visible to the optimiser, a compiler may fold (float)(double)x back into x
// or test x in float instead of its double image, and then returns the
// subnormal itself where another compiler returns the zero.  The barrier pins
// the conversion and what follows it to the double value.
#ifndef ORMIX_MATH_TOOLS_WIDEN_HPP
#define ORMIX_MATH_TOOLS_WIDEN_HPP

#include <type_traits>

namespace ormix::math::tools {

// v unchanged, but the compiler must assume it may have changed: no operation
// before the barrier is combined with one after it.  Costs no instruction
// where the value can stay in its register.
template <class T>
inline T value_barrier(T v) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  if constexpr (std::is_integral_v<T>) {
    __asm__("" : "+r"(v));
  } else {
#if defined(__x86_64__) || defined(__SSE2__)
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
      __asm__("" : "+x"(v));
    else
      __asm__("" : "+m"(v));
#elif defined(__aarch64__)
    __asm__("" : "+w"(v));
#else
    __asm__("" : "+m"(v));
#endif
  }
  return v;
#else
  volatile T copy = v;
  return copy;
#endif
}

// x converted to To (float to double) by the processor, in the calling
// thread's environment.
template <class To, class From>
inline To widen(From x) noexcept {
  return value_barrier(static_cast<To>(x));
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_WIDEN_HPP
