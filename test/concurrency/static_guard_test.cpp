// SPDX-License-Identifier: MIT
// The library's guard of function-local statics, through a fixture library
// built with it: threads that reach an unbuilt static at the same moment get
// it built once and all read the built value, a construction that reaches
// another guarded static completes, and no thread's errno changes.
#include <gtest/gtest.h>

#include <barrier>
#include <cerrno>
#include <thread>
#include <vector>

extern "C" int ormix_guard_fixture_value(int seed);
extern "C" int ormix_guard_fixture_constructions();

namespace {

TEST(StaticGuard, ConcurrentFirstUsesBuildOnce) {
  constexpr int thread_count = 8;
  std::barrier start(thread_count);
  std::vector<int> value(thread_count), err(thread_count);
  std::vector<std::thread> pool;
  for (int t = 0; t < thread_count; ++t)
    pool.emplace_back([&, t] {
      start.arrive_and_wait();
      errno = 100 + t;  // after the barrier, whose wait may store into errno
      value[t] = ormix_guard_fixture_value(t + 1);
      err[t] = errno;
    });
  for (auto& th : pool) th.join();

  // The outer and the inner static, each built once, both with the seed of
  // the thread that came first.
  EXPECT_EQ(ormix_guard_fixture_constructions(), 2);
  const int seed = value[0] % 1000;
  ASSERT_GE(seed, 1);
  ASSERT_LE(seed, thread_count);
  for (int t = 0; t < thread_count; ++t) {
    EXPECT_EQ(value[t], 1001 * seed) << "thread " << t;
    EXPECT_EQ(err[t], 100 + t) << "thread " << t;
  }
}

}  // namespace
