// SPDX-License-Identifier: MIT
//===-- tools/common/numbers.hpp: reading and printing float arguments and results --===//
#ifndef ORMIX_TOOLS_COMMON_NUMBERS_HPP
#define ORMIX_TOOLS_COMMON_NUMBERS_HPP

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace ormix_tools {

// Reads a float written in decimal, as a hex float ("0x1p-149"), or as "inf",
// "-inf", "nan", "nan(123)", "-0".  The whole text must be the number.  A
// number whose magnitude is beyond the largest float, or that is not zero
// but rounds to zero, does not fit.  On failure returns false with a
// one-line reason in `why`.
template <class T>
bool parse_number(std::string_view text, T& out, std::string& why) {
  if (text.empty()) {
    why = "empty argument";
    return false;
  }
  if (text.size() > 4096) {
    why = "argument is too long";
    return false;
  }
  const unsigned char first = static_cast<unsigned char>(text.front());
  if (!(std::isdigit(first) || first == '+' || first == '-' || first == '.' ||
        std::isalpha(first))) {
    why = "not a number";
    return false;
  }
  if (text.find('\0') != std::string_view::npos) {
    why = "not a number";
    return false;
  }
  const std::string s(text);
  char* end = nullptr;
  const int saved = errno;
  errno = 0;
  T v;
  if constexpr (std::is_same_v<T, float>)
    v = std::strtof(s.c_str(), &end);
  else if constexpr (std::is_same_v<T, double>)
    v = std::strtod(s.c_str(), &end);
  else
    v = std::strtold(s.c_str(), &end);
  const int err = errno;
  errno = saved;
  if (end == s.c_str() || *end != '\0') {
    why = "not a number";
    return false;
  }
  if (err == ERANGE && std::isinf(v)) {
    why = "out of range: its magnitude exceeds the largest finite value";
    return false;
  }
  if (v == 0) {
    // A zero must be written as one: digits, points, signs and an exponent,
    // but no nonzero digit in the significand.
    const std::size_t x = text.find_first_of("xX");
    const bool hex = x != std::string_view::npos;
    const std::string_view body = hex ? text.substr(x + 1) : text;
    const std::string_view digits = body.substr(0, body.find_first_of(hex ? "pP" : "eE"));
    if (digits.find_first_of("123456789abcdefABCDEF") != std::string_view::npos) {
      why = "out of range: too small, it rounds to zero";
      return false;
    }
  }
  out = v;
  return true;
}

// Shortest decimal text that reads back as the same float.
inline std::string shortest(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

inline std::string shortest(long double v) {
  char buf[128];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// C hex float ("0x1.4p+2"), "inf", "nan"; a NaN also shows its bit pattern.
inline std::string hexfloat(float v) {
  char buf[64];
  if (std::isnan(v)) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::snprintf(buf, sizeof buf, "%snan(0x%08x)", std::signbit(v) ? "-" : "", bits);
  } else {
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  }
  return buf;
}

inline std::string hexfloat(long double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", v);
  return buf;
}

inline const char* errno_name(int e) {
  switch (e) {
    case 0:
      return "0";
    case EDOM:
      return "EDOM";
    case ERANGE:
      return "ERANGE";
    default:
      return "other";
  }
}

inline const char* fp_class_name(int c) {
  switch (c) {
    case FP_NAN:
      return "FP_NAN";
    case FP_INFINITE:
      return "FP_INFINITE";
    case FP_ZERO:
      return "FP_ZERO";
    case FP_SUBNORMAL:
      return "FP_SUBNORMAL";
    case FP_NORMAL:
      return "FP_NORMAL";
    default:
      return "?";
  }
}

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_NUMBERS_HPP
