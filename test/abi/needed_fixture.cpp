// SPDX-License-Identifier: MIT
// A C++ shared library linked the ordinary way, for the check of NEEDED
// entries: its function-local static is built at run time under the C++
// runtime's guard, so the library needs libstdc++.
#include <cstdlib>

extern "C" int ormix_needed_fixture(const char* text) {
  static const int value = std::atoi(text);
  return value;
}
