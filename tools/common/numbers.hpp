// SPDX-License-Identifier: MIT
//===-- tools/common/numbers.hpp: reading and printing float arguments and results --===//
#ifndef ORMIX_TOOLS_COMMON_NUMBERS_HPP
#define ORMIX_TOOLS_COMMON_NUMBERS_HPP

#include <cctype>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace ormix_tools {

// Where a number that is not exactly a T goes: to the nearest T, or to the
// T next above or below it.
enum class rounding_to { nearest, above, below };

// Reads a T (float, double, long double) written in decimal, as a hex float
// ("0x1p-149"), or as "inf", "-inf", "nan", "nan(123)", "-0".  The whole
// text must be the number.  A number that is not exactly a T is rounded as
// `dir` says, and `*exact` (when given) tells which it was; one that then
// becomes an infinity or a zero (beyond the largest finite T, or too small
// for the smallest subnormal) does not fit.  On failure returns false with a
// one-line reason in `why`.
template <class T>
bool parse_number(std::string_view text, T& out, std::string& why, bool* exact = nullptr,
                  rounding_to dir = rounding_to::nearest) {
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
  // strtof and its kin round in the thread's rounding mode (C99 Annex F), so
  // the number is exactly a T when rounding it up and down gives the same.
  const auto read = [&](int mode, T& v) {
    char* end = nullptr;
    std::fesetround(mode);
    if constexpr (std::is_same_v<T, float>)
      v = std::strtof(s.c_str(), &end);
    else if constexpr (std::is_same_v<T, double>)
      v = std::strtod(s.c_str(), &end);
    else
      v = std::strtold(s.c_str(), &end);
    return end != s.c_str() && *end == '\0';
  };
  const int saved_errno = errno, saved_mode = std::fegetround();
  T up, down, nearest;
  const bool whole = read(FE_UPWARD, up) && read(FE_DOWNWARD, down) && read(FE_TONEAREST, nearest);
  std::fesetround(saved_mode);
  errno = saved_errno;
  if (!whole) {
    why = "not a number";
    return false;
  }
  const bool is_exact =
      std::isnan(up) ? std::isnan(down) : up == down && std::signbit(up) == std::signbit(down);
  const T v = is_exact || dir == rounding_to::nearest ? nearest
              : dir == rounding_to::above             ? up
                                                      : down;
  if (!is_exact && std::isinf(v)) {
    why = "out of range: its magnitude exceeds the largest finite value";
    return false;
  }
  if (!is_exact && v == 0) {
    why = "out of range: too small, it rounds to zero";
    return false;
  }
  if (exact) *exact = is_exact;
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
