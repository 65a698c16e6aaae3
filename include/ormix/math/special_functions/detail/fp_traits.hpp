//===-- ormix/math/special_functions/detail/fp_traits.hpp: bit access to IEEE floats --===//
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_DETAIL_FP_TRAITS_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_DETAIL_FP_TRAITS_HPP

#include <bit>
#include <cstdint>

namespace ormix::math::detail {

// The standard classification of the type applies (float, double).
struct native_tag {};
// The whole bit pattern fits an unsigned integer of the same width, so sign
// changes are a bit operation.
struct ieee_copy_all_bits_tag {};

struct single_precision {};
struct double_precision {};

template <class T, class Precision>
struct fp_traits_non_native;

// IEEE binary32: sign 0x80000000, exponent 0x7f800000, significand 0x007fffff.
template <>
struct fp_traits_non_native<float, single_precision> {
  using bits = std::uint32_t;
  static constexpr bits sign = 0x80000000u;
  static constexpr bits exponent = 0x7f800000u;
  static constexpr bits significand = 0x007fffffu;
  static void get_bits(float x, bits& a) noexcept { a = std::bit_cast<bits>(x); }
  static void set_bits(float& x, bits a) noexcept { x = std::bit_cast<float>(a); }
};

// IEEE binary64.
template <>
struct fp_traits_non_native<double, double_precision> {
  using bits = std::uint64_t;
  static constexpr bits sign = 0x8000000000000000u;
  static constexpr bits exponent = 0x7ff0000000000000u;
  static constexpr bits significand = 0x000fffffffffffffu;
  static void get_bits(double x, bits& a) noexcept { a = std::bit_cast<bits>(x); }
  static void set_bits(double& x, bits a) noexcept { x = std::bit_cast<double>(a); }
};

template <class T>
struct fp_traits;
template <>
struct fp_traits<float> : fp_traits_non_native<float, single_precision> {};
template <>
struct fp_traits<double> : fp_traits_non_native<double, double_precision> {};

// x with its sign bit cleared: exact for every input, NaN included.
template <class T>
inline T abs_bits(T x) noexcept {
  using traits = fp_traits<T>;
  typename traits::bits a;
  traits::get_bits(x, a);
  traits::set_bits(x, a & ~traits::sign);
  return x;
}

// x quieted: the top significand bit set, sign and payload kept.  A bit
// operation, because how arithmetic propagates a NaN (which of two NaN
// operands wins, whether a signalling NaN is quieted once constant folding
// removes an operation) differs between compilers and -O levels.
template <class T>
inline T quiet_nan_of(T x) noexcept {
  using traits = fp_traits<T>;
  typename traits::bits a;
  traits::get_bits(x, a);
  traits::set_bits(x, a | ((traits::significand >> 1) + 1));
  return x;
}

}  // namespace ormix::math::detail

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_DETAIL_FP_TRAITS_HPP
