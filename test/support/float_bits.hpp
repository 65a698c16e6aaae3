// SPDX-License-Identifier: MIT
//===-- test/support/float_bits.hpp: comparing floats by encoding --===//
#ifndef ORMIX_TEST_SUPPORT_FLOAT_BITS_HPP
#define ORMIX_TEST_SUPPORT_FLOAT_BITS_HPP

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ormix_test {

inline std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }
inline std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
inline double from_bits64(std::uint64_t b) { return std::bit_cast<double>(b); }

// A float given by its encoding.  As an expected result in a table it asks
// for exactly this encoding, NaN payload and sign included.
struct encoded {
  std::uint32_t bits;
  constexpr operator float() const { return std::bit_cast<float>(bits); }
};

inline std::string describe(float x) {
  // A subnormal is widened from its bits: under denormals-are-zero the
  // conversion would read it as zero.
  const std::uint32_t b = bits(x);
  const double v = (b & 0x7f800000u) != 0
                       ? static_cast<double>(x)
                       : std::copysign(std::ldexp(static_cast<double>(b & 0x007fffffu), -149),
                                       b >> 31 ? -1.0 : 1.0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a [0x%08x]", v, b);
  return buf;
}
inline std::string describe(double x) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%a [0x%016llx]", x, static_cast<unsigned long long>(bits(x)));
  return buf;
}
// In decimal, with the 21 digits that tell any two long doubles apart.
inline std::string describe(long double x) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.21Lg", x);
  return buf;
}

// Same encoding, so +0 and -0 differ; any NaN matches any NaN.
template <class T>
::testing::AssertionResult same_value(T expected, T actual) {
  if ((std::isnan(expected) && std::isnan(actual)) || bits(expected) == bits(actual))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << describe(expected) << ", got " << describe(actual);
}

// Same encoding, NaN payload and sign included.
template <class T>
::testing::AssertionResult same_bits(T expected, T actual) {
  if (bits(expected) == bits(actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << describe(expected) << ", got " << describe(actual);
}

inline constexpr float inf = INFINITY;
inline constexpr float nan = NAN;

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_FLOAT_BITS_HPP
