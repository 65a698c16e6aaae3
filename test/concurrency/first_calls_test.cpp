// SPDX-License-Identifier: MIT
// Concurrent first calls: many threads that have never called the library
// start calling every export at the same moment; every result and errno must
// equal the single-threaded one.  And errno is per thread.
//
// This program must not call the library before the threads start, so the
// single-threaded reference is computed afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cerrno>
#include <cmath>
#include <thread>
#include <vector>

#include "exports.hpp"
#include "numbers.hpp"
#include "sweep.hpp"

namespace {

using namespace ormix_tools;

constexpr unsigned thread_count = 8;
constexpr std::uint64_t step = 1 << 20;  // a few thousand inputs per export

// Every export over its demo arguments and a coarse sweep, in registry order.
std::vector<result> evaluate_all() {
  std::vector<result> out;
  for (const export_entry& e : exports) {
    for (const args& a : e.demo) out.push_back(call(e, a));
    const sweep inputs(e.sig, step);
    for (std::uint64_t i = 0; i < inputs.size(); ++i) out.push_back(call(e, inputs[i]));
  }
  return out;
}

TEST(Concurrency, SimultaneousFirstCallsMatchSingleThreaded) {
  std::barrier start(thread_count);
  std::vector<std::vector<result>> got(thread_count);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < thread_count; ++t)
    pool.emplace_back([&, t] {
      start.arrive_and_wait();
      got[t] = evaluate_all();
    });
  for (auto& th : pool) th.join();

  const std::vector<result> expected = evaluate_all();
  for (unsigned t = 0; t < thread_count; ++t) {
    ASSERT_EQ(got[t].size(), expected.size());
    std::size_t bad = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!same_result(expected[i], got[t][i])) ++bad;
    EXPECT_EQ(bad, 0u) << "thread " << t;
  }
}

// One thread raises an error after the other has cleared its errno; the
// other must still see 0.  The threads hand over through atomics, which
// never touch errno (a blocking barrier may: a futex wait can leave EAGAIN).
TEST(Concurrency, ErrnoIsPerThread) {
  const export_entry* hypot = find_export("hypotf");
  ASSERT_NE(hypot, nullptr);
  constexpr int rounds = 1000;
  std::atomic<int> cleared{-1}, raised{-1}, leaked{0}, wrong{0};
  std::thread quiet([&] {
    for (int round = 0; round < rounds; ++round) {
      errno = 0;
      cleared.store(round);
      while (raised.load() != round) std::this_thread::yield();
      if (errno != 0) ++leaked;
    }
  });
  for (int round = 0; round < rounds; ++round) {
    while (cleared.load() != round) std::this_thread::yield();
    if (call(*hypot, {INFINITY, 1}).err != ERANGE) ++wrong;
    raised.store(round);
  }
  quiet.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(leaked.load(), 0);
}

}  // namespace
