// SPDX-License-Identifier: MIT
#include "shortcut_cases.hpp"

#include <algorithm>
#include <cstring>
#include <list>

namespace ormix_test {

namespace {
std::list<shortcut_case>& registry() {
  static std::list<shortcut_case> cases;
  return cases;
}
}  // namespace

bool register_case(const shortcut_case& c) {
  registry().push_back(c);
  return true;
}

std::vector<const shortcut_case*> shortcut_cases() {
  std::vector<const shortcut_case*> v;
  for (const shortcut_case& c : registry()) v.push_back(&c);
  std::sort(v.begin(), v.end(), [](const shortcut_case* a, const shortcut_case* b) {
    return std::strcmp(a->name, b->name) < 0;
  });
  return v;
}

}  // namespace ormix_test
