// SPDX-License-Identifier: MIT
// The library's guard of function-local statics, through a fixture library
// built with it: threads that reach an unbuilt static at the same moment get
// it built once and all read the built value, a construction that reaches
// another guarded static completes, and no thread's errno changes.  Around a
// construction: a construction that reaches itself stops the process with a
// message, a waiting thread is not cancelled inside the guard, and neither
// a signal handler nor a child of fork() finds a lock held by another
// first use.  Each of those runs in a child process of its own (a death
// test) with an alarm, so that a hang fails instead of stopping the suite.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern "C" int ormix_guard_fixture_value(int seed);
extern "C" int ormix_guard_fixture_constructions();
extern "C" const int ormix_guard_fixture_slots;
extern "C" int ormix_guard_fixture_slot(int i, int (*build)());
extern "C" int ormix_guard_fixture_recursive();

#if defined(__SANITIZE_THREAD__)
#define ORMIX_TEST_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORMIX_TEST_TSAN 1
#endif
#endif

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

// A second thread that learns of the first use only through a relaxed flag
// reads the static through the compiler's inline test of the guard.  That
// test's acquire load pairs with the release of __cxa_guard_release, the
// only ordering between the construction and the read: under
// ThreadSanitizer, a release that lost its ordering is a reported race.
std::atomic<int> slot_built{0};
int answer = 0;  // written before the construction, read by the builder only
int build_answer() { return answer; }
int build_never() {
  std::abort();
  return 0;
}

TEST(StaticGuard, BuiltStaticIsSeenThroughTheInlineTest) {
  answer = 42;
  int seen = 0;
  std::thread reader([&] {
    while (slot_built.load(std::memory_order_relaxed) == 0) std::this_thread::yield();
    seen = ormix_guard_fixture_slot(0, build_never);
  });
  std::thread builder([] {
    EXPECT_EQ(ormix_guard_fixture_slot(0, build_answer), 42);
    slot_built.store(1, std::memory_order_relaxed);
  });
  builder.join();
  reader.join();
  EXPECT_EQ(seen, 42);
}

constexpr unsigned alarm_seconds = 20;

int one() { return 1; }

TEST(StaticGuardDeathTest, RecursiveFirstUseStopsWithTheGuardNamed) {
  EXPECT_DEATH(
      {
        alarm(alarm_seconds);
        ormix_guard_fixture_recursive();
      },
      "^libormix_math_c99f: recursive initialisation of the function-local static guarded at "
      "0x[0-9a-f]{" +
          std::to_string(2 * sizeof(void*)) + "}\n");
}

// The builder of slot 1 holds its construction until the test lets it go.
std::atomic<int> stage{0};
int build_when_let_go() {
  stage.store(1);
  while (stage.load() != 2) usleep(1000);
  return 7;
}

int cancelled_waiter_value = 0;
void* build_slot_1(void*) {
  return reinterpret_cast<void*>(
      static_cast<std::intptr_t>(ormix_guard_fixture_slot(1, build_when_let_go)));
}
void* wait_for_slot_1(void*) {
  cancelled_waiter_value = ormix_guard_fixture_slot(1, build_never);
  pthread_testcancel();  // where the pending cancellation takes it
  return nullptr;
}

// A thread cancelled while it waits for another's construction goes on
// waiting; the construction completes and the waiter reads the value.
[[noreturn]] void cancel_a_waiter() {
  alarm(alarm_seconds);
  pthread_t builder, waiter;
  pthread_create(&builder, nullptr, build_slot_1, nullptr);
  while (stage.load() != 1) usleep(1000);
  pthread_create(&waiter, nullptr, wait_for_slot_1, nullptr);
  usleep(100'000);  // the waiter is asleep in the guard
  pthread_cancel(waiter);
  usleep(100'000);
  stage.store(2);
  void* built = nullptr;
  void* waited = nullptr;
  pthread_join(builder, &built);
  pthread_join(waiter, &waited);
  const bool ok = built == reinterpret_cast<void*>(7) && waited == PTHREAD_CANCELED &&
                  cancelled_waiter_value == 7;
  std::_Exit(ok ? 0 : 1);
}

TEST(StaticGuardDeathTest, WaiterIsNotCancelledInsideTheGuard) {
  EXPECT_EXIT(cancel_a_waiter(), testing::ExitedWithCode(0), "");
}

#ifndef ORMIX_TEST_TSAN
// The next two faults were races: a shared lock is held for a moment only.
// Each scenario runs in `repeats` children of fork(), one after the other,
// each with every static of the fixture still unbuilt, until one of them
// fails or hangs (5 s).
constexpr int repeats = 20;
constexpr int user_slots_from = 2, own_slots_from = 1536;

bool in_fresh_children(void (*scenario)()) {
  for (int r = 0; r < repeats; ++r) {
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(5);
      scenario();
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
      return false;
  }
  return true;
}

// One thread makes first uses while another keeps interrupting it with a
// signal whose handler first-uses statics of its own.  A handler that
// arrives while a shared lock is held deadlocks on it.
std::atomic<int> handler_uses{0};
void first_use_in_handler(int) {
  const int k = handler_uses.fetch_add(1);
  if (own_slots_from + k < ormix_guard_fixture_slots)
    ormix_guard_fixture_slot(own_slots_from + k, one);
}

[[noreturn]] void interrupt_first_uses() {
  struct sigaction sa {};
  sa.sa_handler = first_use_in_handler;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGUSR1, &sa, nullptr);
  std::atomic<bool> done{false};
  std::thread user([&] {
    for (int i = user_slots_from; i < own_slots_from; ++i) ormix_guard_fixture_slot(i, one);
    done.store(true);
  });
  const pthread_t target = user.native_handle();
  // A signal every 2 us or so: more would leave the user thread little
  // time for anything but the handler.
  while (!done.load()) {
    pthread_kill(target, SIGUSR1);
    const timespec pause{0, 2000};
    nanosleep(&pause, nullptr);
  }
  user.join();
  std::_Exit(0);
}

TEST(StaticGuardDeathTest, SignalHandlerFirstUseFindsNoLockHeld) {
  EXPECT_EXIT(
      {
        alarm(alarm_seconds * 5);
        std::_Exit(in_fresh_children(interrupt_first_uses) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// fork() while another thread makes first uses: each child's first use of a
// static of its own completes.  A fork while a shared lock is held leaves it
// held in the child for ever.
[[noreturn]] void fork_during_first_uses() {
  // Four threads, so that some first use is nearly always under way; the
  // forks start once each has made one.
  constexpr int users = 4, per_user = (own_slots_from - user_slots_from) / users;
  std::atomic<int> started{0}, finished{0};
  std::vector<std::thread> pool;
  for (int u = 0; u < users; ++u)
    pool.emplace_back([&, u] {
      const int from = user_slots_from + u * per_user;
      ormix_guard_fixture_slot(from, one);
      started.fetch_add(1);
      for (int i = from + 1; i < from + per_user; ++i) ormix_guard_fixture_slot(i, one);
      finished.fetch_add(1);
    });
  while (started.load() != users) std::this_thread::yield();
  bool ok = true;
  for (int c = own_slots_from; ok && c < ormix_guard_fixture_slots && finished.load() != users;
       ++c) {
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(5);
      std::_Exit(ormix_guard_fixture_slot(c, one) == 1 ? 0 : 1);
    }
    int status = 0;
    ok =
        pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  for (auto& t : pool) t.join();
  std::_Exit(ok ? 0 : 1);
}

TEST(StaticGuardDeathTest, ChildOfForkFindsNoLockHeld) {
  EXPECT_EXIT(
      {
        alarm(alarm_seconds * 5);
        std::_Exit(in_fresh_children(fork_during_first_uses) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
