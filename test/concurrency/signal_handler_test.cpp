// SPDX-License-Identifier: MIT
// Exports called from a signal handler, after load: a handler that keeps
// interrupting a thread's calls of every export calls exports itself.  Its
// results and errno are those of the same calls outside a handler, and the
// interrupted calls' results and errno are untouched.  The handler saves
// and restores errno, as any handler that calls a function setting errno
// must.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "exports.hpp"
#include "sweep.hpp"

namespace {

using namespace ormix_tools;

struct one_call {
  const export_entry* entry;
  args a;
  result expected;
};

// Every export at its demo arguments and over a coarse sweep.
std::vector<one_call> all_calls() {
  std::vector<one_call> out;
  for (const export_entry& e : exports) {
    for (const args& a : e.demo) out.push_back({&e, a, call(e, a)});
    const sweep inputs(e.sig, std::uint64_t(1) << 22);
    for (std::uint64_t i = 0; i < inputs.size(); ++i)
      out.push_back({&e, inputs[i], call(e, inputs[i])});
  }
  return out;
}

const std::vector<one_call>* handler_calls = nullptr;
std::atomic<unsigned> handler_runs{0}, handler_wrong{0};

void call_from_handler(int) {
  const int saved = errno;
  const unsigned k = handler_runs.fetch_add(1) % handler_calls->size();
  const one_call& c = (*handler_calls)[k];
  if (!same_result(call(*c.entry, c.a), c.expected)) handler_wrong.fetch_add(1);
  errno = saved;
}

TEST(SignalHandler, ExportsCalledFromAHandlerGiveTheirResults) {
  const std::vector<one_call> calls = all_calls();
  handler_calls = &calls;
  struct sigaction sa {};
  sa.sa_handler = call_from_handler;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  struct sigaction old {};
  ASSERT_EQ(sigaction(SIGUSR2, &sa, &old), 0);

  // A signal every 20 us or so (more, with the timer's slack) while this
  // thread makes every call again, until two thousand handlers have run (a
  // second or so) or a few thousand rounds have passed.
  std::atomic<bool> done{false};
  const pthread_t target = pthread_self();
  std::thread interrupter([&] {
    while (!done.load()) {
      pthread_kill(target, SIGUSR2);
      const timespec pause{0, 20'000};
      nanosleep(&pause, nullptr);
    }
  });
  unsigned wrong = 0, rounds = 0;
  while (rounds < 5000 && (rounds < 2 || handler_runs.load() < 2000)) {
    for (const one_call& c : calls)
      if (!same_result(call(*c.entry, c.a), c.expected)) ++wrong;
    ++rounds;
  }
  done.store(true);
  interrupter.join();
  sigaction(SIGUSR2, &old, nullptr);

  EXPECT_EQ(wrong, 0u) << "interrupted calls changed, in " << rounds << " rounds";
  EXPECT_GT(handler_runs.load(), 0u);
  EXPECT_EQ(handler_wrong.load(), 0u) << "of " << handler_runs.load() << " calls in a handler";
}

}  // namespace
