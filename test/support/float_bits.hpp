// SPDX-License-Identifier: MIT
//===-- test/support/float_bits.hpp: comparing floats by encoding --===//
#ifndef ORMIX_TEST_SUPPORT_FLOAT_BITS_HPP
#define ORMIX_TEST_SUPPORT_FLOAT_BITS_HPP

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ormix_test {

// errno is preset to this before each call, so "left unchanged" is visible.
inline constexpr int errno_sentinel = 4242;
// errno: not the library's to decide (a platform call may set it).
inline constexpr int errno_unchecked = -1;

inline std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }
inline std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
inline double from_bits64(std::uint64_t b) { return std::bit_cast<double>(b); }

inline std::string describe(float x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a [0x%08x]", static_cast<double>(x), bits(x));
  return buf;
}
inline std::string describe(double x) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%a [0x%016llx]", x, static_cast<unsigned long long>(bits(x)));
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
