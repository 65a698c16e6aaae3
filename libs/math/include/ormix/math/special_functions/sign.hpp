// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/sign.hpp: sign change and sign transfer --===//
//
// changesign, sign and copysign: bit operations, exact on every input; a NaN
// keeps its payload and is never an error.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_SIGN_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_SIGN_HPP

#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/promotion.hpp"

namespace ormix::math {

namespace detail {

// x with its sign bit inverted; exponent, significand and NaN payload kept.
// Written with the traits' get_bits and set_bits, the bit access the sign
// change is defined by; everywhere else the library uses bits_of/from_bits.
template <class T>
inline T changesign_impl(T x, const ieee_copy_all_bits_tag&) noexcept {
  using traits = fp_traits<T>;
  typename traits::bits a;
  traits::get_bits(x, a);
  traits::set_bits(x, a ^ traits::sign);
  return x;
}

}  // namespace detail

template <class T>
inline typename tools::promote_args_permissive<T>::type changesign(const T& x) noexcept {
  return detail::changesign_impl(x, detail::ieee_copy_all_bits_tag());
}

// 0 for either zero, otherwise -1 when the sign bit is set and 1 when not; a
// NaN counts by its sign bit.
template <class T>
inline int sign(const T& z) noexcept {
  return z == 0 ? 0 : signbit(z) ? -1 : 1;
}

// The magnitude of x with the sign bit of y; every other bit of x is kept:
// x itself when the sign bits agree, changesign(x) otherwise, as one bit
// operation.
template <class T, class U>
inline typename tools::promote_args_permissive<T, U>::type copysign(const T& x,
                                                                    const U& y) noexcept {
  using result_type = typename tools::promote_args_permissive<T, U>::type;
  return detail::copysign_bits(static_cast<result_type>(x), static_cast<result_type>(y));
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_SIGN_HPP
