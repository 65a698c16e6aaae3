// SPDX-License-Identifier: MIT
//===-- src/runtime/static_guard.cpp: one-time construction of function-local statics --===//
//
// A function-local static built at run time (the coefficient tables of erf
// and of the small-argument lgamma, the minimum-shift cache of the next
// functions) has a 64-bit guard object next to it.  The compiler tests the
// guard inline and, while the static is not built, calls the C++ ABI's
// __cxa_guard_acquire, then __cxa_guard_release once the static is built
// (or __cxa_guard_abort, should its construction throw).  The C++ runtime
// library provides these; they are all the library needs of it, so they are
// defined here, hidden, and the library links against the C library and
// libm alone.  A C program that loads it then does not load the C++ runtime.
//
// Byte 0 of a guard is set, with release ordering, once its static is built:
// the compiler's inline test reads it with acquire ordering (on aarch64 its
// lowest bit, which is in byte 0) and skips these calls from then on.  Byte 1
// marks a construction in progress.  One mutex serialises every change of
// state and one condition variable wakes the threads waiting for a
// construction; neither is held while a static is built, so a construction
// that reaches another guarded static does not wait on itself.  The load-time
// warm-up builds every guarded static of the library, so after load only the
// inline test runs.
//
// POSIX leaves errno unspecified after a successful pthread call, and the
// library changes errno only to report an error of the caller's call: each
// entry point gives the caller's errno back.
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace {

pthread_mutex_t guard_mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t guard_built = PTHREAD_COND_INITIALIZER;

std::atomic_ref<unsigned char> built_flag(std::uint64_t* guard) noexcept {
  return std::atomic_ref<unsigned char>(reinterpret_cast<unsigned char*>(guard)[0]);
}

// Read and written only with guard_mutex held.
unsigned char& in_progress_flag(std::uint64_t* guard) noexcept {
  return reinterpret_cast<unsigned char*>(guard)[1];
}

class errno_kept {
 public:
  errno_kept() noexcept : saved_(errno) {}
  ~errno_kept() { errno = saved_; }
  errno_kept(const errno_kept&) = delete;
  errno_kept& operator=(const errno_kept&) = delete;

 private:
  int saved_;
};

}  // namespace

extern "C" {

// 1: the caller builds the static and then calls __cxa_guard_release (or
// __cxa_guard_abort); 0: it is built.
__attribute__((visibility("hidden"))) int __cxa_guard_acquire(std::uint64_t* guard) noexcept {
  if (built_flag(guard).load(std::memory_order_acquire) != 0) return 0;
  const errno_kept keep;
  pthread_mutex_lock(&guard_mutex);
  while (in_progress_flag(guard) != 0) pthread_cond_wait(&guard_built, &guard_mutex);
  const bool built = built_flag(guard).load(std::memory_order_relaxed) != 0;
  if (!built) in_progress_flag(guard) = 1;
  pthread_mutex_unlock(&guard_mutex);
  return built ? 0 : 1;
}

__attribute__((visibility("hidden"))) void __cxa_guard_release(std::uint64_t* guard) noexcept {
  const errno_kept keep;
  pthread_mutex_lock(&guard_mutex);
  in_progress_flag(guard) = 0;
  built_flag(guard).store(1, std::memory_order_release);
  pthread_cond_broadcast(&guard_built);
  pthread_mutex_unlock(&guard_mutex);
}

// The static stays unbuilt; the next thread to reach it builds it.
__attribute__((visibility("hidden"))) void __cxa_guard_abort(std::uint64_t* guard) noexcept {
  const errno_kept keep;
  pthread_mutex_lock(&guard_mutex);
  in_progress_flag(guard) = 0;
  pthread_cond_broadcast(&guard_built);
  pthread_mutex_unlock(&guard_mutex);
}

}  // extern "C"
