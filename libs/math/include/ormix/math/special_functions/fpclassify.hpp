// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/fpclassify.hpp: classification of float and double --===//
//
// Pure functions of the bit pattern; no state, no errors, exact on every
// input.  The codes of fpclassify are the platform's FP_* values, passed
// through unchanged.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_FPCLASSIFY_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_FPCLASSIFY_HPP

#include <cmath>
#include <limits>

#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/limits.hpp"

namespace ormix::math {

namespace detail {

// Unordered with itself: every NaN, whatever its sign or payload.
template <class T>
inline bool isnan_impl(T x, const native_tag&) noexcept {
  return x != x;
}

// |x| == +inf, false for a NaN; and x neither a NaN nor an infinity.  Both
// compare the magnitude's bits with the exponent field's: the same answers
// as the comparisons of |x| with +inf, and no flag raised.  Written as
// comparisons in floating point, the two tests that follow each other in a
// caller (cbrt's) were merged by GCC into |x| > max as a signalling compare,
// which raised invalid on a quiet NaN (armhf's vcmpe).
template <class T>
inline bool isinf_impl(T x, const native_tag&) noexcept {
  using traits = fp_traits<T>;
  return traits::magnitude(bits_of(x)) == traits::infinity;
}

template <class T>
inline bool isfinite_impl(T x, const native_tag&) noexcept {
  return finite_bits(x);
}

// Finite and at least the smallest normal value; zeros and subnormals are not.
template <class T>
inline bool isnormal_impl(T x, const native_tag& tag) noexcept {
  return isfinite_impl(x, tag) && abs_bits(x) >= tools::min_value<T>();
}

// The top bit of the pattern as 0 or 1 (-0 and negative NaNs give 1).
template <class T>
inline int signbit_impl(T x, const native_tag&) noexcept {
  using traits = fp_traits<T>;
  return static_cast<int>((bits_of(x) & traits::sign) != 0);
}

// The platform's classification (GCC and Clang lower it inline, with the
// platform's FP_* codes).
template <class T>
inline int fpclassify_imp(T x, const native_tag&) noexcept {
  return std::fpclassify(x);
}

}  // namespace detail

template <class T>
inline bool isnan(T x) noexcept {
  return detail::isnan_impl(x, detail::native_tag());
}
template <class T>
inline bool isinf(T x) noexcept {
  return detail::isinf_impl(x, detail::native_tag());
}
template <class T>
inline bool isfinite(T x) noexcept {
  return detail::isfinite_impl(x, detail::native_tag());
}
template <class T>
inline bool isnormal(T x) noexcept {
  return detail::isnormal_impl(x, detail::native_tag());
}
template <class T>
inline int signbit(T x) noexcept {
  return detail::signbit_impl(x, detail::native_tag());
}
template <class T>
inline int fpclassify(T x) noexcept {
  return detail::fpclassify_imp(x, detail::native_tag());
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_FPCLASSIFY_HPP
