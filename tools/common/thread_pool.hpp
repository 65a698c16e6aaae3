// SPDX-License-Identifier: MIT
//===-- tools/common/thread_pool.hpp: work shared out to threads, for the tools and tests --===//
//
// The calling thread never runs the work itself: a worker may change its own
// floating-point environment (ormix-compare does), and the caller formats
// the results in the default one afterwards.
#ifndef ORMIX_TOOLS_COMMON_THREAD_POOL_HPP
#define ORMIX_TOOLS_COMMON_THREAD_POOL_HPP

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <type_traits>
#include <vector>

namespace ormix_tools {

// One thread per core, and at least one.
inline unsigned default_threads() { return std::max(1u, std::thread::hardware_concurrency()); }

// The numbers 0 .. count-1, each handed to the one thread that takes it.
class work_queue {
 public:
  explicit work_queue(std::uint64_t count) : count_(count) {}

  // The lowest number not yet taken, in `k`; false when none is left.
  bool take(std::uint64_t& k) {
    k = next_.fetch_add(1);
    return k < count_;
  }

 private:
  std::atomic<std::uint64_t> next_{0};
  std::uint64_t count_;
};

// Calls worker(t) on new threads t = 0 .. threads-1 and returns when every
// one has returned.  Meanwhile, when given one, the calling thread calls
// poll() every 50 ms (a progress bar) until the last worker is done.
struct no_poll {
  void operator()() const {}
};

template <class Worker, class Poll = no_poll>
void run_threads(unsigned threads, Worker&& worker, Poll&& poll = {}) {
  std::atomic<unsigned> running{threads};
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      worker(t);
      --running;
    });
  if constexpr (!std::is_same_v<std::remove_cvref_t<Poll>, no_poll>) {
    while (running.load() > 0) {
      poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  for (std::thread& th : pool) th.join();
}

// Calls item(k) for every k in 0 .. count-1 on at most `threads` threads,
// each taking the lowest k not yet taken when it is done with one.
template <class Item>
void parallel_for(std::uint64_t count, unsigned threads, Item&& item) {
  work_queue queue(count);
  run_threads(static_cast<unsigned>(std::min<std::uint64_t>(threads, count)), [&](unsigned) {
    for (std::uint64_t k; queue.take(k);) item(k);
  });
}

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_THREAD_POOL_HPP
