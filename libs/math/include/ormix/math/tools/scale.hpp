// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/scale.hpp: frexp and ldexp, inline where they are exact --===//
//
// The platform's frexp and ldexp are calls that baseline x86-64 cannot inline.
// For a normal argument whose result is normal too, both are exact edits of
// the exponent field: nothing is rounded, no flag is raised and errno is not
// touched, in every rounding mode and FTZ/DAZ setting.  These functions make
// that edit on the bits and hand every other argument (a zero, a subnormal,
// an infinity, a NaN, a result outside the normal range) to the platform's
// function, so they give the platform's bits and errno on every input in
// every environment.  The platform calls are out of line, so that a caller's
// fast path keeps no address-taken local (and no stack-protector canary).
#ifndef ORMIX_MATH_TOOLS_SCALE_HPP
#define ORMIX_MATH_TOOLS_SCALE_HPP

#include <cmath>
#include <limits>

#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/float_layout.hpp"

namespace ormix::math::tools {

namespace detail {

template <class T>
struct fraction_and_exponent {
  T fraction;
  int exponent;
};

template <class T>
ORMIX_MATH_COLD fraction_and_exponent<T> platform_frexp(T x) {
  int e = 0;
  const T f = std::frexp(x, &e);
  return {f, e};
}

template <class T>
ORMIX_MATH_COLD T platform_ldexp(T x, int n) {
  return std::ldexp(x, n);
}

template <class T>
struct exponent_field {
  using traits = math::detail::fp_traits<T>;
  using bits = typename traits::bits;
  // 255, 2047: the field of the infinities and NaNs
  static constexpr int all_ones = static_cast<int>(traits::exponent >> traits::fraction_width);
  static constexpr int half = traits::exponent_bias - 1;  // the field of 0.5
  static int of(bits a) noexcept {
    return static_cast<int>((a & traits::exponent) >> traits::fraction_width);
  }
  static bits with(bits a, int field) noexcept {
    return (a & ~traits::exponent) | (static_cast<bits>(field) << traits::fraction_width);
  }
};

}  // namespace detail

// std::frexp(x, &e): x = f * 2^e with 0.5 <= |f| < 1, sign and significand of
// x kept in f.
template <class T>
inline T frexp(T x, int& e) noexcept {
  using field = detail::exponent_field<T>;
  const typename field::bits a = math::detail::bits_of(x);
  const int b = field::of(a);
  if (ORMIX_MATH_UNLIKELY(b == 0 || b == field::all_ones)) {
    const detail::fraction_and_exponent<T> r = detail::platform_frexp(x);
    e = r.exponent;
    return r.fraction;
  }
  e = b - field::half;
  return math::detail::from_bits<T>(field::with(a, field::half));
}

// std::ldexp(x, n): x * 2^n.
template <class T>
inline T ldexp(T x, int n) noexcept {
  using field = detail::exponent_field<T>;
  const typename field::bits a = math::detail::bits_of(x);
  const int b = field::of(a);
  // b + n cannot overflow once n is known to be below the field's range.
  if (ORMIX_MATH_UNLIKELY(b == 0 || b == field::all_ones || n <= -field::all_ones ||
                          n >= field::all_ones || b + n <= 0 || b + n >= field::all_ones))
    return detail::platform_ldexp(x, n);
  return math::detail::from_bits<T>(field::with(a, b + n));
}

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_SCALE_HPP
