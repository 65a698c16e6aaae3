// SPDX-License-Identifier: MIT
//===-- tools/common/call_text.hpp: a call of an export and its outcome as text --===//
//
// The one way the tools and tests write an evaluation in their messages:
// "hypotf(0x1.8p+1, 0x1p+2)" and "0x1.4p+2 errno=0".
#ifndef ORMIX_TOOLS_COMMON_CALL_TEXT_HPP
#define ORMIX_TOOLS_COMMON_CALL_TEXT_HPP

#include <string>

#include "exports.hpp"
#include "numbers.hpp"

namespace ormix_tools {

// The arguments the export's signature takes, each written by text(v) (for
// float and long double): "0x1.8p+1, 0x1p+2".
template <class Text>
std::string argument_text(const export_entry& e, const args& a, Text text) {
  std::string s = text(a.x);
  if (e.sig == signature::f_ff) s += ", " + text(a.y);
  if (e.sig == signature::f_fld) s += ", " + text(a.yl);
  return s;
}

// The call with its arguments in hex: "hypotf(0x1.8p+1, 0x1p+2)".
inline std::string call_text(const export_entry& e, const args& a) {
  return std::string(e.name) + "(" + argument_text(e, a, [](auto v) { return hexfloat(v); }) + ")";
}

// The result (hex for a float, decimal for an integer) and errno: "0x1.4p+2 errno=0".
inline std::string result_text(const result& r) {
  const bool floating =
      r.sig == signature::f_f || r.sig == signature::f_ff || r.sig == signature::f_fld;
  return (floating ? hexfloat(r.f) : std::to_string(r.i)) + " errno=" + errno_name(r.err);
}

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_CALL_TEXT_HPP
