// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/float_layout.hpp: the bits of IEEE floats --===//
//
// The one place the library reads and writes the bits of a float or a double
// and names its fields.  Its names stay in ormix::math::detail, where the
// bit-access traits of the classification and sign functions live.
#ifndef ORMIX_MATH_TOOLS_FLOAT_LAYOUT_HPP
#define ORMIX_MATH_TOOLS_FLOAT_LAYOUT_HPP

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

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

// The layout of an IEEE interchange format, named once: every bit-level
// operation of the library (rounding, stepping, scaling, the shortcuts'
// argument tests) reads these rather than deriving its own constants.
//   sign, exponent, significand   the three fields' masks
//   fraction_width                the significand field's width (23, 52)
//   exponent_bias                 127, 1023
//   one                           the bits of 1.0
//   smallest_normal, infinity     the bits of the smallest normal value and of +inf
//   magnitude(a)                  a without its sign bit
//   exponent_of(a)                the unbiased exponent field: -bias for zeros
//                                 and subnormals, bias + 1 for infinities and NaNs
//   normal_magnitude(m)           whether the magnitude bits m are a normal
//                                 value's: zeros, subnormals, infinities and NaNs
//                                 fail, in one unsigned comparison
//   subnormal_magnitude(m)        whether they are a subnormal value's
template <class Bits, int FractionWidth, int ExponentWidth>
struct ieee_layout {
  using bits = Bits;
  static constexpr int fraction_width = FractionWidth;
  static constexpr int exponent_bias = (1 << (ExponentWidth - 1)) - 1;
  static constexpr bits sign = bits(1) << (FractionWidth + ExponentWidth);
  static constexpr bits exponent = ((bits(1) << ExponentWidth) - 1) << FractionWidth;
  static constexpr bits significand = (bits(1) << FractionWidth) - 1;
  static constexpr bits one = bits(exponent_bias) << FractionWidth;
  static constexpr bits smallest_normal = significand + 1;
  static constexpr bits infinity = exponent;
  static constexpr bits magnitude(bits a) noexcept { return a & ~sign; }
  static constexpr int exponent_of(bits a) noexcept {
    return static_cast<int>(magnitude(a) >> FractionWidth) - exponent_bias;
  }
  static constexpr bool normal_magnitude(bits m) noexcept {
    return m - smallest_normal < infinity - smallest_normal;
  }
  static constexpr bool subnormal_magnitude(bits m) noexcept { return m - 1 < smallest_normal - 1; }
};

// IEEE binary32: sign 0x8000'0000, exponent 0x7f80'0000, significand 0x007f'ffff.
template <>
struct fp_traits_non_native<float, single_precision> : ieee_layout<std::uint32_t, 23, 8> {
  static void get_bits(float x, bits& a) noexcept { a = std::bit_cast<bits>(x); }
  static void set_bits(float& x, bits a) noexcept { x = std::bit_cast<float>(a); }
};
static_assert(fp_traits_non_native<float, single_precision>::exponent == 0x7f80'0000u);
static_assert(fp_traits_non_native<float, single_precision>::one == 0x3f80'0000u);

// IEEE binary64: sign 0x8000'0000'0000'0000, exponent 0x7ff0'0000'0000'0000.
template <>
struct fp_traits_non_native<double, double_precision> : ieee_layout<std::uint64_t, 52, 11> {
  static void get_bits(double x, bits& a) noexcept { a = std::bit_cast<bits>(x); }
  static void set_bits(double& x, bits a) noexcept { x = std::bit_cast<double>(a); }
};
static_assert(fp_traits_non_native<double, double_precision>::exponent == 0x7ff0'0000'0000'0000u);
static_assert(fp_traits_non_native<double, double_precision>::one == 0x3ff0'0000'0000'0000u);

template <class T>
struct fp_traits;
template <>
struct fp_traits<float> : fp_traits_non_native<float, single_precision> {};
template <>
struct fp_traits<double> : fp_traits_non_native<double, double_precision> {};

// The bits of x, and the T whose bits are a: plain bit copies, no value
// conversion.  The library reads and writes bits only through these and the
// traits' get_bits and set_bits, which the sign change is written with.
template <class T>
constexpr typename fp_traits<T>::bits bits_of(T x) noexcept {
  return std::bit_cast<typename fp_traits<T>::bits>(x);
}
template <class T>
constexpr T from_bits(typename fp_traits<T>::bits a) noexcept {
  return std::bit_cast<T>(a);
}

// x with its sign bit cleared: exact for every input, NaN included.  The
// compilers expand their fabs as that bit operation, in the vector registers.
template <class T>
inline T abs_bits(T x) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  if constexpr (std::is_same_v<T, float>) return __builtin_fabsf(x);
  if constexpr (std::is_same_v<T, double>) return __builtin_fabs(x);
#endif
  return from_bits<T>(fp_traits<T>::magnitude(bits_of(x)));
}

// Whether x is neither an infinity nor a NaN, read from the exponent field:
// the same answer as a comparison of |x| with max in any environment, in the
// integer unit that the bit-level rounding below works in anyway.
template <class T>
inline bool finite_bits(T x) noexcept {
  return fp_traits<T>::magnitude(bits_of(x)) < fp_traits<T>::infinity;
}

// Whether x is a NaN, read from the bits: unlike x != x it raises nothing, for
// a signalling NaN or a subnormal either.
template <class T>
inline bool nan_bits(T x) noexcept {
  return fp_traits<T>::magnitude(bits_of(x)) > fp_traits<T>::infinity;
}

// The magnitude of x with the sign of y, every other bit of x kept.  The
// compilers expand their copysign as that bit operation, in the vector
// registers.
template <class T>
inline T copysign_bits(T x, T y) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  if constexpr (std::is_same_v<T, float>) return __builtin_copysignf(x, y);
  if constexpr (std::is_same_v<T, double>) return __builtin_copysign(x, y);
#endif
  using traits = fp_traits<T>;
  return from_bits<T>(traits::magnitude(bits_of(x)) | (bits_of(y) & traits::sign));
}

// Whether the platform marks a quiet NaN by the top significand bit set
// (IEEE 754-2008, every current processor) or clear (the legacy encoding of
// MIPS before NaN2008, where a set bit marks a signalling NaN): read off the
// platform's own quiet NaN.
template <class T>
inline constexpr bool quiet_bit_marks_quiet = (bits_of(std::numeric_limits<T>::quiet_NaN()) &
                                               ((fp_traits<T>::significand >> 1) + 1)) != 0;

// The NaN x quieted, as the platform encodes a quiet NaN: with the 2008
// encoding the top significand bit set, sign and payload kept; with the
// legacy one a quiet x as it is, and a signalling x the platform's default
// quiet NaN with x's sign (as the legacy hardware replaces it, whose payload
// cannot be kept: clearing the bit may leave none).  A bit operation, because
// how arithmetic propagates a NaN (which of two NaN operands wins, whether a
// signalling NaN is quieted once constant folding removes an operation)
// differs between compilers and -O levels.
template <class T>
inline T quiet_nan_of(T x) noexcept {
  using traits = fp_traits<T>;
  constexpr typename traits::bits quiet_bit = (traits::significand >> 1) + 1;
  const typename traits::bits a = bits_of(x);
  if constexpr (quiet_bit_marks_quiet<T>) {
    return from_bits<T>(a | quiet_bit);
  } else if ((a & quiet_bit) != 0) {
    constexpr typename traits::bits q = bits_of(std::numeric_limits<T>::quiet_NaN());
    return from_bits<T>(traits::magnitude(q) | (a & traits::sign));
  }
  return x;
}

// ---- rounding to an integral value, by the bits ----
//
// floor, ceil and trunc of x computed on its bit pattern: exact in every
// rounding mode and FTZ/DAZ setting, whatever the compiler.  A compiler's own
// expansion (convert to an integer and back, then correct by one) makes a zero
// result -0 when rounding downward, and a libm call may take either form.
// Zero results keep the sign of x; infinities are returned and NaNs quieted,
// as the IEEE operations do.  The processor's rounding instructions, under
// DAZ, read a subnormal x as zero; these read its bits.  trunc gives the same
// zero either way, and no caller passes floor or ceil a subnormal.

enum class integral_direction { toward_zero, downward, upward };

template <integral_direction D, class T>
inline T round_integral_bits(T x) noexcept {
  using traits = fp_traits<T>;
  using bits = typename traits::bits;
  bits a = bits_of(x);
  const bits magnitude = traits::magnitude(a);
  const bool negative = (a & traits::sign) != 0;
  // The magnitude grows (to the next integer) only when rounding away from zero.
  const bool away = D == integral_direction::downward ? negative
                    : D == integral_direction::upward ? !negative
                                                      : false;
  const int e = traits::exponent_of(magnitude);
  if (e >= traits::fraction_width)  // integral already, an infinity or a NaN
    return magnitude > traits::exponent ? quiet_nan_of(x) : x;
  if (e < 0)  // |x| < 1: a zero of x's sign, or 1 with x's sign
    return from_bits<T>((a & traits::sign) | (away && magnitude != 0 ? traits::one : 0));
  const bits fraction = traits::significand >> e;
  if ((a & fraction) == 0) return x;
  a &= ~fraction;
  if (away) a += fraction + 1;  // a carry out of the significand raises the exponent
  return from_bits<T>(a);
}

// The integral value nearest a finite x, halves away from zero; (-1/2, 1/2)
// gives +0 whatever the sign of x.  Adding half a unit of the integer's place
// to the bits carries into the integer part exactly when the fraction is one
// half or more (into the exponent when the magnitude reaches the next power
// of two), and the fraction is then cleared.
template <class T>
inline T round_half_away_bits(T x) noexcept {
  using traits = fp_traits<T>;
  using bits = typename traits::bits;
  const bits a = bits_of(x);
  const int e = traits::exponent_of(a);
  if (e >= traits::fraction_width) return x;  // integral already
  if (e < -1) return T(0);
  if (e == -1) return from_bits<T>((a & traits::sign) | traits::one);  // 1/2 <= |x| < 1
  const bits fraction = traits::significand >> e;
  const bits half = (bits(1) << (traits::fraction_width - 1)) >> e;
  return from_bits<T>((a + half) & ~fraction);
}

template <class T>
inline T trunc_bits(T x) noexcept {
  return round_integral_bits<integral_direction::toward_zero>(x);
}

template <class T>
inline T floor_bits(T x) noexcept {
  return round_integral_bits<integral_direction::downward>(x);
}

template <class T>
inline T ceil_bits(T x) noexcept {
  return round_integral_bits<integral_direction::upward>(x);
}

}  // namespace ormix::math::detail

#endif  // ORMIX_MATH_TOOLS_FLOAT_LAYOUT_HPP
