// SPDX-License-Identifier: MIT
//===-- tools/accuracy/bounds.hpp: recorded error bounds and intended deviations --===//
//
// File format, one entry a line, '#' starts a comment:
//   bound FUNC MAX_ULP
//   deviation FUNC KIND X [Y]
//   point FUNC X [Y]
// In a deviation KIND is a special-value class (nan-vs-number,
// inf-vs-finite, zero-sign); X and Y are float literals (exact match, the
// sign of zero included), LO..HI for the values from LO to HI (compared as
// numbers), "integer" for any finite integral value, "nan" for any NaN, or
// "*" for anything.  A point is an input measured in every run with the
// file, on top of the sweep (a worst case that a sweep would miss): a float
// for each argument of FUNC.
#ifndef ORMIX_TOOLS_ACCURACY_BOUNDS_HPP
#define ORMIX_TOOLS_ACCURACY_BOUNDS_HPP

#include <map>
#include <string>
#include <vector>

#include "reference.hpp"

namespace ormix_accuracy {

struct value_pattern {
  enum { any, any_nan, integer, exact, between } kind = any;
  float value = 0, hi = 0;  // exact: value; between: value .. hi
  bool matches(float v) const;
  bool matches(long double v) const;
};

struct deviation {
  std::string function;
  special_kind kind = special_kind::none;
  value_pattern x, y;
  std::string text;  // as written, for messages
};

struct fixed_point {
  std::string function;
  args a;
};

struct bounds {
  std::map<std::string, double> max_ulp;
  std::vector<deviation> deviations;
  std::vector<fixed_point> points;

  // Reads a bounds file; false with a one-line reason on failure.
  bool load(const std::string& path, std::string& why);
  bool intended(std::string_view function, special_kind kind, const args& a, int arity,
                bool long_double_y) const;
};

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_BOUNDS_HPP
