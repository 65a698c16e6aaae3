// SPDX-License-Identifier: MIT
// Function-local statics built at run time under the library's own guard
// (libs/math/src/runtime/static_guard.cpp, linked in as in the library), for
// the test of concurrent first uses.  The outer static's construction takes
// long enough for the other threads to arrive while it runs, and reaches a
// second guarded static on the way.
#include <time.h>

#include <atomic>

namespace {

std::atomic<int> constructions{0};

int build(int seed, int (*inner)(int)) {
  constructions.fetch_add(1);
  timespec pause{0, 20'000'000};
  while (nanosleep(&pause, &pause) != 0) {
  }
  return inner(seed);
}

int inner_value(int seed) {
  static const int value = build(seed, [](int s) { return 1000 * s; });
  return value;
}

}  // namespace

extern "C" int ormix_guard_fixture_value(int seed) {
  static const int value = build(seed, inner_value) + seed;
  return value;
}

extern "C" int ormix_guard_fixture_constructions() { return constructions.load(); }
