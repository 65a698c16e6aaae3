// SPDX-License-Identifier: MIT
// With FE_INVALID, FE_DIVBYZERO and FE_OVERFLOW trapping, every export is
// called over a strided sweep of the arguments it answers without an error:
// a finite result (any result, for the integer and classification exports)
// and errno left alone.  Such a call must raise none of the three: a trap
// there is a spurious exception.
//
// The sweep runs in a child process, which records each argument in shared
// memory before the call, so that a SIGFPE is reported as a failure with the
// first offending argument instead of ending the test runner.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstring>

#include "../support/params.hpp"
#include "call_text.hpp"
#include "exports.hpp"
#include "sweep.hpp"

namespace {

using namespace ormix_tools;

constexpr int trapped = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
constexpr std::uint64_t step = 16381;

// Whether a's mathematical result is a number.  A signalling NaN is left out
// everywhere: any operation on one, a comparison included, raises FE_INVALID
// by design.  A quiet NaN has a numeric result only where the function ignores
// it or reads its bits (fmax, fmin, copysign, classification) or where a NaN
// direction gives the finite neighbour below (nextafter, nexttoward); elsewhere
// the result stands for a NaN.
bool numeric_arguments(const export_entry& e, const args& a) {
  const bool nan_ignored = e.sig == signature::b_f || e.sig == signature::i_f ||
                           e.name == "copysignf" || e.name == "fmaxf" || e.name == "fminf" ||
                           e.name == "nextafterf" || e.name == "nexttowardf";
  const auto allowed = [&](float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    if (!std::isnan(f)) return true;
    return nan_ignored && (b & 0x00400000u) != 0;  // quiet
  };
  return allowed(a.x) && (arity(e.sig) == 1 || allowed(a.y));
}

// Called without an error: errno left as it was and a finite result.
bool answered(const result& r) {
  if (r.err != 0) return false;
  switch (r.sig) {
    case signature::f_f:
    case signature::f_ff:
    case signature::f_fld:
      return std::isfinite(r.f);
    default:
      return true;
  }
}

// Shared with the child: the argument being evaluated, and how far it got.
struct progress {
  args current;
  std::uint64_t checked;
};

// The child's work; it counts the trapped calls that completed.
[[noreturn]] void sweep_with_traps(const export_entry& e, progress* p) {
  const sweep inputs(e.sig, step);
  for (std::uint64_t i = 0; i < inputs.size(); ++i) {
    const args a = inputs[i];
    if (!numeric_arguments(e, a) || !answered(call(e, a))) continue;
    p->current = a;
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(trapped);
    call(e, a);
    fedisableexcept(trapped);
    ++p->checked;
  }
  _exit(0);
}

class NoSpuriousTraps : public ::testing::TestWithParam<const export_entry*> {};

TEST_P(NoSpuriousTraps, OverAStridedSweep) {
  const export_entry& e = *GetParam();
  void* mem =
      mmap(nullptr, sizeof(progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* p = new (mem) progress{};
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) sweep_with_traps(e, p);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << ormix_tools::call_text(e, p->current) << " ended with signal "
                  << WTERMSIG(status)
                  << (WTERMSIG(status) == SIGFPE ? " (a trapped exception)" : "") << " after "
                  << p->checked << " clean calls";
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << e.name << ": status " << status;
    EXPECT_GT(p->checked, 0u) << e.name << ": no argument was checked";
  }
  munmap(mem, sizeof(progress));
}

INSTANTIATE_TEST_SUITE_P(Registry, NoSpuriousTraps, ::testing::ValuesIn(ormix_test::every_export()),
                         ormix_test::param_name<export_entry>);

}  // namespace
