// SPDX-License-Identifier: MIT
//===-- src/runtime/static_guard.cpp: one-time construction of function-local statics --===//
//
// A function-local static built at run time (the coefficient tables of erf
// and of the small-argument lgamma, the minimum-shift cache of the next
// functions) has a guard object next to it: 64 bits, or 32 on 32-bit ARM.
// The compiler tests the guard inline and, while the static is not built,
// calls the C++ ABI's __cxa_guard_acquire, then __cxa_guard_release once the
// static is built (or __cxa_guard_abort, should its construction throw).  The
// C++ runtime library provides these; they are all the library needs of it,
// so they are defined here, hidden, and the library links against the C
// library and libm alone.  A C program that loads it then does not load the
// C++ runtime.
//
// Each guard is its own lock: its first 32-bit word, which every guard has.
//   - Byte 0 of the guard holds 1 once the static is built.  The compiler's
//     inline test reads it with acquire ordering (on ARM its lowest bit,
//     which is in byte 0) and skips these calls from then on.  It is set
//     with release ordering, in the same store that empties the rest.
//   - The other 24 bits are the thread that is building the static (its
//     Linux thread id, below 2^22) and a bit that says a thread waits.
//     A waiting thread sleeps on the word (a futex) until it changes.
// There is no lock of the whole library: a signal handler or a child of
// fork() that reaches another static finds that static's guard free.  No
// wait here is a cancellation point: a thread cancelled while it waits
// goes on waiting, and is cancelled at its next cancellation point after
// the static is built.  A thread that reaches a static it is building (the
// construction reaching itself, or a signal handler reaching the static
// its thread is building) would wait for itself for ever: the process is
// stopped instead, with one line on stderr that names the guard.  The
// load-time warm-up builds every guarded static of the library, so after
// load only the inline test runs.
//
// The library changes errno only to report an error of the caller's call: a
// futex wait that returns early sets it, so each entry point gives the
// caller's errno back.
#if !defined(__linux__)
#error "the guard of function-local statics sleeps on a Linux futex"
#endif

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

using word_t = std::uint32_t;

// The word's bits.  Byte 0 of the guard is the low byte of its first word
// on a little-endian processor, the high byte on a big-endian one.
constexpr bool little = std::endian::native == std::endian::little;
constexpr word_t built_value = little ? 0x1u : 0x1u << 24;
constexpr int state_shift = little ? 8 : 0;
constexpr word_t waiting_bit = word_t{1} << (23 + state_shift);
constexpr word_t builder_mask = ((word_t{1} << 23) - 1) << state_shift;
constexpr word_t built_byte_mask = little ? 0xffu : 0xffu << 24;

std::atomic_ref<word_t> guard_word(void* guard) noexcept {
  return std::atomic_ref<word_t>(*static_cast<word_t*>(guard));
}

// The calling thread in the builder field.  Linux thread ids are below
// 2^22 (PID_MAX_LIMIT), within the field's 23 bits, and never 0.
word_t this_builder() noexcept {
  const auto tid = static_cast<word_t>(syscall(SYS_gettid));
  return (tid << state_shift) & builder_mask;
}

void wait_while(void* guard, word_t seen) noexcept {
  syscall(SYS_futex, static_cast<word_t*>(guard), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

void wake_all(void* guard) noexcept {
  syscall(SYS_futex, static_cast<word_t*>(guard), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

// "libormix_math_c99f: recursive initialisation of the function-local static
// guarded at 0x7f...", written with write(2) alone: it may run in a signal
// handler.
[[noreturn]] void recursive_first_use(const void* guard) noexcept {
  static constexpr char text[] =
      "libormix_math_c99f: recursive initialisation of the function-local static guarded at 0x";
  char line[sizeof text + 2 * sizeof(std::uintptr_t) + 1];
  std::size_t n = 0;
  for (char c : text)
    if (c) line[n++] = c;
  const auto address = reinterpret_cast<std::uintptr_t>(guard);
  for (int shift = 8 * static_cast<int>(sizeof address) - 4; shift >= 0; shift -= 4)
    line[n++] = "0123456789abcdef"[(address >> shift) & 0xf];
  line[n++] = '\n';
  const ssize_t written = write(STDERR_FILENO, line, n);
  (void)written;  // stopping either way
  std::abort();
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
  const std::atomic_ref<word_t> word = guard_word(guard);
  word_t seen = word.load(std::memory_order_acquire);
  if (seen & built_byte_mask) return 0;
  const errno_kept keep;
  const word_t me = this_builder();
  for (;;) {
    if (seen & built_byte_mask) return 0;
    const word_t builder = seen & builder_mask;
    if (builder == 0) {
      // Free: this thread builds it (a waiting bit stays for release to see).
      if (word.compare_exchange_weak(seen, seen | me, std::memory_order_acquire,
                                     std::memory_order_acquire))
        return 1;
      continue;
    }
    if (builder == me) recursive_first_use(guard);
    if ((seen & waiting_bit) == 0 &&
        !word.compare_exchange_weak(seen, seen | waiting_bit, std::memory_order_acquire,
                                    std::memory_order_acquire))
      continue;
    // Returns at once if the word is no longer seen | waiting_bit.
    wait_while(guard, seen | waiting_bit);
    seen = word.load(std::memory_order_acquire);
  }
}

__attribute__((visibility("hidden"))) void __cxa_guard_release(std::uint64_t* guard) noexcept {
  const errno_kept keep;
  if (guard_word(guard).exchange(built_value, std::memory_order_release) & waiting_bit)
    wake_all(guard);
}

// The static stays unbuilt; the next thread to reach it builds it.
__attribute__((visibility("hidden"))) void __cxa_guard_abort(std::uint64_t* guard) noexcept {
  const errno_kept keep;
  if (guard_word(guard).exchange(0, std::memory_order_release) & waiting_bit) wake_all(guard);
}

}  // extern "C"
