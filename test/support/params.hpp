// SPDX-License-Identifier: MIT
//===-- test/support/params.hpp: the export registry as test parameters --===//
#ifndef ORMIX_TEST_SUPPORT_PARAMS_HPP
#define ORMIX_TEST_SUPPORT_PARAMS_HPP

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports.hpp"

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

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_PARAMS_HPP
