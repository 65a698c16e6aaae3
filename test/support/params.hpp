// SPDX-License-Identifier: MIT
//===-- test/support/params.hpp: the export registry as test parameters --===//
#ifndef ORMIX_TEST_SUPPORT_PARAMS_HPP
#define ORMIX_TEST_SUPPORT_PARAMS_HPP

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports.hpp"
#include "numbers.hpp"

namespace ormix_test {

// Every entry of the registry, in its order.
inline std::vector<const ormix_tools::export_entry*> every_export() {
  std::vector<const ormix_tools::export_entry*> v;
  for (const ormix_tools::export_entry& e : ormix_tools::exports) v.push_back(&e);
  return v;
}

// A parameterised test named after its parameter's `name`: "Registry/EverySweep.X/hypotf".
template <class P>
std::string param_name(const ::testing::TestParamInfo<const P*>& info) {
  return std::string(info.param->name);
}

// "hypotf(0x1.8p+1, 0x1p+2)": the call with the arguments its signature takes.
inline std::string call_text(const ormix_tools::export_entry& e, const ormix_tools::args& a) {
  std::string s = std::string(e.name) + "(" + ormix_tools::hexfloat(a.x);
  if (e.sig == ormix_tools::signature::f_ff) s += ", " + ormix_tools::hexfloat(a.y);
  if (e.sig == ormix_tools::signature::f_fld) s += ", " + ormix_tools::hexfloat(a.yl);
  return s + ")";
}

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_PARAMS_HPP
