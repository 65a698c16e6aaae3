// SPDX-License-Identifier: MIT
// Function-local statics built at run time under the library's own guard
// (libs/math/src/runtime/static_guard.cpp, linked in as in the library), for
// the test of concurrent first uses.  The outer static's construction takes
// long enough for the other threads to arrive while it runs, and reaches a
// second guarded static on the way.  Further statics, each built by a
// function the test gives, serve the tests of what may happen around a
// construction.
#include <time.h>

#include <array>
#include <atomic>
#include <utility>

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

// Function-local statics built by a function of the test's, each with a
// guard of its own: ormix_guard_fixture_slot(i, build) gives static number i
// (0 to ormix_guard_fixture_slots - 1), built by build() on its first use.
namespace {

using builder = int (*)();

template <int I>
int slot(builder build) {
  static const int value = build();
  return value;
}

template <int... I>
constexpr auto slot_table(std::integer_sequence<int, I...>) {
  return std::array<int (*)(builder), sizeof...(I)>{&slot<I>...};
}

constexpr auto slots = slot_table(std::make_integer_sequence<int, 2048>{});

}  // namespace

extern "C" const int ormix_guard_fixture_slots = static_cast<int>(slots.size());

extern "C" int ormix_guard_fixture_slot(int i, builder build) { return slots[i](build); }

// A static whose construction reaches itself.
extern "C" int ormix_guard_fixture_recursive() {
  static const int value = ormix_guard_fixture_recursive() + 1;
  return value;
}
