// SPDX-License-Identifier: MIT
//===-- tools/accuracy/bounds.cpp: recorded error bounds and intended deviations --===//
#include "bounds.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <utility>

#include "numbers.hpp"

namespace ormix_accuracy {

namespace {

// An exact pattern matches a float by its bits, a long double (which may lie
// between floats) by its value and the sign of zero.
template <class T>
bool matches_value(const value_pattern& p, T v) {
  switch (p.kind) {
    case value_pattern::any:
      return true;
    // Sign and payload are ignored, so one pattern covers every NaN.
    case value_pattern::any_nan:
      return std::isnan(v);
    case value_pattern::integer:
      // The finiteness test comes first because floor of an infinity equals the infinity and would
      // pass as integral.
      return std::isfinite(v) && std::floor(v) == v;
    case value_pattern::exact:
      if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<std::uint32_t>(v) == std::bit_cast<std::uint32_t>(p.value);
      else
        return v == p.value && std::signbit(v) == std::signbit(p.value);
    case value_pattern::between:
      // A NaN fails both comparisons and never lies in a range. The zeros compare equal, so 0..1
      // takes -0 as well, and a range whose low end exceeds its high end matches nothing.
      return p.value <= v && v <= p.hi;
  }
  return false;
}

// The fixed words are tried before any number, so "nan" becomes the class of all NaNs and not one
// exact pattern. On failure p may already be partly written.
bool parse_pattern(const std::string& word, value_pattern& p, std::string& why) {
  const std::pair<const char*, decltype(value_pattern::kind)> words[] = {
      {"*", value_pattern::any},
      {"nan", value_pattern::any_nan},
      {"integer", value_pattern::integer}};
  for (const auto& [w, kind] : words)
    if (word == w) {
      p.kind = kind;
      return true;
    }
  // The split is at the first "..": "1..2.5" gives "1" and "2.5", a single decimal point being no
  // separator.
  if (const auto dots = word.find(".."); dots != std::string::npos) {
    p.kind = value_pattern::between;
    return ormix_tools::parse_number(word.substr(0, dots), p.value, why) &&
           ormix_tools::parse_number(word.substr(dots + 2), p.hi, why);
  }
  p.kind = value_pattern::exact;
  return ormix_tools::parse_number(word, p.value, why);
}

// Words are compared with special_name, so the file uses the same spelling as that function
// returns. A kind absent from this list is refused.
bool parse_kind(const std::string& word, special_kind& k) {
  for (special_kind c :
       {special_kind::nan_vs_number, special_kind::inf_vs_finite, special_kind::zero_sign})
    if (word == special_name(c)) {
      k = c;
      return true;
    }
  return false;
}

}  // namespace

bool value_pattern::matches(float v) const { return matches_value(*this, v); }
bool value_pattern::matches(long double v) const { return matches_value(*this, v); }

// Entries are added to what the object already holds, and reading stops at the first bad line with
// the earlier entries kept.
bool bounds::load(const std::string& path, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = "cannot read " + path;
    return false;
  }
  std::string line;
  // The count advances on blank and comment lines too, so messages give the line's true place in
  // the file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (w[0] == "bound" && w.size() == 3) {
      char* end = nullptr;
      const double b = std::strtod(w[2].c_str(), &end);
      // Trailing characters are refused, as is a word with no number, where end stays at its
      // start. The negated comparison also turns away NaN, which b < 0 would let through.
      if (*end != '\0' || !(b >= 0)) {
        why = where + "bad bound '" + w[2] + "'";
        return false;
      }
      // A later bound for the same function replaces the earlier one.
      max_ulp[w[1]] = b;
    } else if (w[0] == "deviation" && (w.size() == 4 || w.size() == 5)) {
      deviation d;
      d.function = w[1];
      if (!parse_kind(w[2], d.kind)) {
        why = where + "unknown special-value class '" + w[2] + "'";
        return false;
      }
      std::string bad;
      // With four words d.y keeps its default kind, any, and so accepts every second argument.
      if (!parse_pattern(w[3], d.x, bad) || (w.size() == 5 && !parse_pattern(w[4], d.y, bad))) {
        why = where + "bad value: " + bad;
        return false;
      }
      d.text = line;
      deviations.push_back(d);
    } else if (w[0] == "point" && (w.size() == 3 || w.size() == 4)) {
      const ref_function* f = find_ref_function(w[1]);
      if (!f) {
        why = where + "no function '" + w[1] + "' to measure";
        return false;
      }
      // The keyword and the name are not arguments: "point hypotf 1 2" has four words and two
      // arguments.
      if (static_cast<int>(w.size()) - 2 != f->arity) {
        why = where + w[1] + " takes " + std::to_string(f->arity) + " argument" +
              (f->arity == 1 ? "" : "s");
        return false;
      }
      // The table's own name is stored, not the word from the file, because make_plans compares it
      // with the name of the plan's reference function.
      fixed_point p{std::string(f->name), {}};
      std::string bad;
      if (!ormix_tools::parse_number(w[2], p.a.x, bad) ||
          (w.size() == 4 && !ormix_tools::parse_number(w[3], p.a.y, bad))) {
        why = where + "bad value: " + bad;
        return false;
      }
      // The long double copy of y must agree with y, since either may be read as the second
      // argument.
      p.a.yl = p.a.y;
      points.push_back(p);
    } else {
      why = where + "expected 'bound FUNC ULP', 'deviation FUNC KIND X [Y]' or 'point FUNC X [Y]'";
      return false;
    }
  }
  return true;
}

bool bounds::intended(std::string_view function, special_kind kind, const args& a, int arity,
                      bool long_double_y) const {
  for (const deviation& d : deviations) {
    if (d.function != function || d.kind != kind || !d.x.matches(a.x)) continue;
    // The pattern for y counts only with two arguments. A long double y is matched unrounded, so a
    // value between two floats cannot pass for an exact one.
    if (arity == 2 && !(long_double_y ? d.y.matches(a.yl) : d.y.matches(a.y))) continue;
    return true;
  }
  return false;
}

}  // namespace ormix_accuracy
