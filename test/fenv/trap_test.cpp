// SPDX-License-Identifier: MIT
// With one exception unmasked at a time (invalid, divide-by-zero, overflow,
// underflow, inexact and, on x86, the denormal operand), every export traps
// only on inputs where its documented path (documented.hpp) traps, plus
// inexact where every argument is finite and one is nonzero: over a strided
// sweep in each environment of fp_env.hpp.
//
// Whether the documented path traps is read from its flags, measured first
// with every exception masked; for underflow it is found by a trapped call of
// the documented path itself, since a trapped underflow fires on a tiny
// result whether it is exact or not, and the flag only on an inexact one.
//
// The sweep runs in a child process, which records the input and the call
// under way in shared memory.  A SIGFPE where a trap is allowed is resumed:
// the handler masks every exception in the interrupted context, and the call
// finishes untrapped.  Anywhere else the handler gives SIGFPE back its
// default action and the instruction traps again, which ends the child; the
// parent reports the offending call and starts a new child after it, up to a
// few offenders.  The inputs trapped where the documented path traps are
// counted and printed.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfenv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#if defined(__x86_64__) && defined(__linux__)
#include <ucontext.h>
#define ORMIX_TEST_RESUMES_TRAPS 1
#endif

#include "allowed_flags.hpp"
#include "call_text.hpp"
#include "documented.hpp"
#include "exports.hpp"
#include "fp_env.hpp"
#include "params.hpp"

namespace {

using namespace ormix_tools;
using ormix_test::named_flag;

#ifdef ORMIX_TEST_RESUMES_TRAPS
// The default environment every 16381st input (about 2^18), the fifteen
// others every 131071st.
constexpr std::uint64_t default_step = 16381;
constexpr std::uint64_t other_step = 131071;
constexpr std::size_t offenders_reported = 5;

// Shared with the child.
struct progress {
  // The input and the call under way (0 none, 1 the documented path, 2 the
  // export), and the documented path's flags on the input.
  std::size_t env = 0;
  std::uint64_t index = 0;
  args current;
  int call = 0;
  int documented_flags = 0;
  volatile sig_atomic_t may_trap = 0;  // the handler resumes the call
  volatile sig_atomic_t traps = 0;     // it did, in the call under way
  // Where a new child begins.
  std::size_t start_env = 0;
  std::uint64_t start_index = 0;
  // The export's calls with the exception unmasked; the documented path
  // traps on `documented_traps` of them, the export on `trapped` (elsewhere
  // a trap ends the child).  Inputs under the inexact allowance are left out.
  std::uint64_t checked = 0;
  std::uint64_t documented_traps = 0;
  std::uint64_t trapped = 0;
  std::uint64_t inexact_allowed = 0;
};

progress* shared = nullptr;

constexpr std::uint16_t x87_masks = 0x003f;
constexpr std::uint16_t x87_pending = 0x80ff;  // busy, error summary, exception flags

void on_sigfpe(int, siginfo_t*, void* context) {
  if (!shared->may_trap) {
    std::signal(SIGFPE, SIG_DFL);
    return;
  }
  auto* uc = static_cast<ucontext_t*>(context);
  uc->uc_mcontext.fpregs->mxcsr |= 0x1f80u;
  uc->uc_mcontext.fpregs->cwd |= x87_masks;
  uc->uc_mcontext.fpregs->swd &= static_cast<std::uint16_t>(~x87_pending);
  shared->traps = shared->traps + 1;
}

void unmask(int flag) {
  ormix_test::clear_flags();
  if (flag == ormix_test::denormal_operand)
    _mm_setcsr(_mm_getcsr() & ~ormix_test::mxcsr_dm);
  else
    feenableexcept(flag);
}

void mask_all() {
  fedisableexcept(FE_ALL_EXCEPT);
  _mm_setcsr(_mm_getcsr() | 0x1f80u);
}

// One input of a block: its place in the sweep, the arguments, the
// documented path's flags, whether a trap is allowed and whether one came.
struct item {
  std::uint64_t index;
  args a;
  int documented;
  bool may_trap, trapped;
};

// fn on each item with `flag` unmasked, recording whether it trapped (and
// counting the export's calls).  The exception stays unmasked between the
// calls, which compute nothing but copies, and is unmasked again after a
// resumed trap.  An x87 exception is delivered at the next x87 instruction:
// the fwait keeps that one inside the call's window.
ORMIX_TEST_OPAQUE void trapped_calls(signature sig, any_fn fn, item* items, std::size_t n, int flag,
                                     int call, std::size_t env, progress* p) {
  p->env = env;
  unmask(flag);
  for (std::size_t j = 0; j < n; ++j) {
    item& it = items[j];
    p->index = it.index;
    p->current = it.a;
    p->documented_flags = it.documented;
    p->may_trap = it.may_trap;
    p->traps = 0;
    p->call = call;
    ormix_test::call_opaque(sig, fn, it.a);
    __asm__ __volatile__("fwait");
    p->call = 0;
    it.trapped = p->traps != 0;
    if (it.trapped) unmask(flag);
    if (call == 2) {
      ++p->checked;
      p->documented_traps += it.may_trap;
      p->trapped += it.trapped;
    }
  }
  mask_all();
  p->may_trap = 0;
}

// The child's sweep, from the start recorded in `p`, in blocks: the
// documented path's flags with every exception masked first, then the
// calls with `flag` unmasked.
[[noreturn]] void sweep_with_traps(const export_entry& e, any_fn documented, int flag,
                                   const std::vector<fp_environment>& envs,
                                   const ormix_test::flag_inputs& dense,
                                   const ormix_test::flag_inputs& sparse, progress* p) {
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  struct sigaction sa {};
  sa.sa_sigaction = on_sigfpe;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGFPE, &sa, nullptr);
  constexpr std::size_t block = 256;
  item items[block];
  for (std::size_t k = p->start_env; k < envs.size(); ++k) {
    if (!envs[k].apply()) _exit(2);
    const ormix_test::flag_inputs& inputs = envs[k].is_default() ? dense : sparse;
    for (std::uint64_t i = k == p->start_env ? p->start_index : 0; i < inputs.size();) {
      std::size_t n = 0;
      for (; n < block && i < inputs.size(); ++i) {
        const args a = inputs[i];
        const int d = ormix_test::flags_of(e.sig, documented, a);
        if (flag == FE_INEXACT && ormix_test::inexact_allowed(e.sig, a)) {
          ++p->inexact_allowed;
          continue;
        }
        items[n++] = {i, a, d, (d & flag) != 0, false};
      }
      if (flag == FE_UNDERFLOW) {
        for (std::size_t j = 0; j < n; ++j) items[j].may_trap = true;
        trapped_calls(e.sig, documented, items, n, flag, 1, k, p);
        for (std::size_t j = 0; j < n; ++j) items[j].may_trap = items[j].trapped;
      }
      trapped_calls(e.sig, e.fn, items, n, flag, 2, k, p);
    }
  }
  _exit(0);
}
#endif

struct trap_case {
  const export_entry* e;
  named_flag exception;
  std::string name;  // "erff_underflow"
};

std::vector<const trap_case*> trap_cases() {
  static std::vector<trap_case> cases;
  if (cases.empty())
    for (const export_entry& e : exports)
      for (const named_flag& f : ormix_test::named_flags)
        if (f.flag != ormix_test::denormal_operand || ormix_test::have_denormal_flag)
          cases.push_back({&e, f, std::string(e.name) + "_" + f.name});
  std::vector<const trap_case*> v;
  for (const trap_case& c : cases) v.push_back(&c);
  return v;
}

class Traps : public ::testing::TestWithParam<const trap_case*> {};

TEST_P(Traps, OnlyWhereTheDocumentedPathTraps) {
#ifndef ORMIX_TEST_RESUMES_TRAPS
  GTEST_SKIP() << "resuming a trapped call is implemented for x86-64 Linux only";
#else
  const trap_case& c = *GetParam();
  const export_entry& e = *c.e;
  const int flag = c.exception.flag;
  const ormix_test::documented_path* d = ormix_test::find_documented(e.name);
  ASSERT_TRUE(d != nullptr && d->sig == e.sig) << e.name << " has no documented path";
  const std::vector<fp_environment> envs = all_fp_environments();
  const ormix_test::flag_inputs dense(e.sig, default_step), sparse(e.sig, other_step);

  void* mem =
      mmap(nullptr, sizeof(progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  shared = new (mem) progress{};
  std::vector<std::string> offenders;
  bool finished = false;
  while (!finished && offenders.size() < offenders_reported) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) sweep_with_traps(e, d->fn, flag, envs, dense, sparse, shared);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      finished = true;
      continue;
    }
    const progress& p = *shared;
    if (p.call == 0) {
      ADD_FAILURE() << e.name << ": the child ended outside a call, status " << status;
      break;
    }
    std::string why = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                          : "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGFPE) why = "a trap";
    offenders.push_back(
        std::string(p.call == 2 ? "" : "the documented path of ") + std::string(e.name) + "(" +
        ormix_test::arguments_text(e.sig, p.current) + ") in " + envs[p.env].name() + ": " + why +
        "; the documented path raises " + ormix_test::flag_names(p.documented_flags));
    shared->start_env = p.env;
    shared->start_index = p.index + 1;
    shared->call = 0;
    shared->may_trap = 0;
  }
  const std::string left_out = flag == FE_INEXACT ? ", " + std::to_string(shared->inexact_allowed) +
                                                        " left out under the inexact allowance"
                                                  : "";
  std::printf(
      "%-11s %-9s unmasked: %llu inputs; the documented path traps on %llu, the export on "
      "%llu of them%s\n",
      e.name.data(), c.exception.name, static_cast<unsigned long long>(shared->checked),
      static_cast<unsigned long long>(shared->documented_traps),
      static_cast<unsigned long long>(shared->trapped), left_out.c_str());
  if (!offenders.empty()) {
    std::string list;
    for (const std::string& o : offenders) list += "\n  " + o;
    ADD_FAILURE() << e.name << " traps with " << c.exception.name
                  << " unmasked where its documented path does not"
                  << (finished ? "" : " (the first few)") << ":" << list;
  }
  if (finished) {
    EXPECT_GT(shared->checked, 0u) << e.name << ": no input was checked";
  }
  munmap(mem, sizeof(progress));
  shared = nullptr;
#endif
}

INSTANTIATE_TEST_SUITE_P(Registry, Traps, ::testing::ValuesIn(trap_cases()),
                         ormix_test::param_name<trap_case>);

}  // namespace
