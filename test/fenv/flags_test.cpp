// SPDX-License-Identifier: MIT
// For every argument and in every floating-point environment, an export
// raises no exception flag that its documented path (documented.hpp) does
// not raise on that argument in that environment; the x86 denormal-operand
// flag counts, and inexact is allowed where every argument is finite and one
// is nonzero.  Each input is evaluated twice in the same thread, by the
// export and by its documented path, with the flags cleared before and read
// after each call (fp_flags.hpp).
//
// ExportFlags: the strided sweep of every export (signalling NaNs added) in
// each of the environments of fp_env.hpp, each in a thread of its own.
// OneArgumentFlags: every step-th float (ORMIX_FLAGS_STEP; every float under
// the exhaustive label) of each one-argument export in the four rounding
// modes without FTZ/DAZ, on every core.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "call_text.hpp"
#include "documented.hpp"
#include "exports.hpp"
#include "fp_env.hpp"
#include "fp_flags.hpp"
#include "params.hpp"

namespace {

using namespace ormix_tools;
using ormix_test::flags_of;

// Sized for two cores: about 2^18 inputs in each of 16 environments.
constexpr std::uint64_t environment_step = 16381;
// The rounding-mode sweep in the default suite; 1 under the exhaustive label.
constexpr std::uint64_t mode_step = 65521;

// The inputs of one thread where the export raises more: counted, the first
// few kept.  Threads go through their inputs in order, so the first of all
// are among the first of each.
struct offence {
  std::uint64_t order;  // the input's place in the sweep
  std::size_t env;      // the environment's place in its list
  args a;
  int exported, documented;
};

struct offences {
  static constexpr std::size_t kept = 5;
  std::uint64_t count = 0;
  std::vector<offence> first;
};

// Compares the export with its documented path on one input, in the calling
// thread's environment.
void compare(const export_entry& e, any_fn documented, const args& a, std::uint64_t order,
             std::size_t env, offences& bad) {
  const int exported = flags_of(e.sig, e.fn, a);
  const int expected = flags_of(e.sig, documented, a);
  if (ormix_test::extra_flags(e.sig, a, exported, expected) == 0) return;
  if (bad.count++ < offences::kept) bad.first.push_back({order, env, a, exported, expected});
}

// The offences of every thread: their number and the first few, with the
// function, the arguments, the environment and the flags.  First in the
// order of the inputs, then of the environments; or the other way round
// (`by_environment`) where the threads take one environment after another.
std::pair<std::uint64_t, std::string> report(const export_entry& e,
                                             const std::vector<offences>& per_thread,
                                             const std::vector<fp_environment>& envs,
                                             bool by_environment = false) {
  std::uint64_t count = 0;
  std::vector<offence> all;
  for (const offences& o : per_thread) {
    count += o.count;
    all.insert(all.end(), o.first.begin(), o.first.end());
  }
  std::sort(all.begin(), all.end(), [by_environment](const offence& a, const offence& b) {
    if (by_environment && a.env != b.env) return a.env < b.env;
    return a.order != b.order ? a.order < b.order : a.env < b.env;
  });
  std::string text;
  for (std::size_t i = 0; i < all.size() && i < offences::kept; ++i) {
    const offence& o = all[i];
    text += "\n  " + std::string(e.name) + "(" + ormix_test::arguments_text(e.sig, o.a) + ") in " +
            envs[o.env].name() + ": raises " + ormix_test::flag_names(o.exported) +
            ", the documented path " + ormix_test::flag_names(o.documented) + "; beyond it: " +
            ormix_test::flag_names(ormix_test::extra_flags(e.sig, o.a, o.exported, o.documented));
  }
  return {count, text};
}

any_fn documented_fn(const export_entry& e) {
  const ormix_test::documented_path* d = ormix_test::find_documented(e.name);
  return d != nullptr && d->sig == e.sig ? d->fn : nullptr;
}

// Every export of the registry has a documented path of its own signature,
// and every documented path belongs to an export.
TEST(DocumentedPaths, OneForEachExportWithItsSignature) {
  for (const export_entry& e : exports) {
    const ormix_test::documented_path* d = ormix_test::find_documented(e.name);
    ASSERT_NE(d, nullptr) << e.name << " has no documented path";
    EXPECT_EQ(d->sig, e.sig) << e.name;
  }
  for (const ormix_test::documented_path& d : ormix_test::documented_paths)
    EXPECT_NE(find_export(d.name), nullptr) << d.name << " is not an export";
  EXPECT_EQ(std::size(ormix_test::documented_paths), std::size(exports));
}

// The measurement sees the flags of the operations inside the call: a few
// documented paths on arguments whose flags are certain.
TEST(DocumentedPaths, FlagsAreMeasuredInsideTheCall) {
  const float snan = std::numeric_limits<float>::signaling_NaN();
  const struct {
    const char* name;
    args a;
    int present, absent;
  } cases[] = {
      {"erff", {0.5f}, FE_INEXACT, FE_INVALID},
      {"nextafterf", {snan, 1}, FE_INVALID, 0},  // a quiet comparison
      {"tgammaf", {36}, FE_OVERFLOW, FE_INVALID},
      {"hypotf", {3, 4}, 0, FE_INEXACT | ormix_test::denormal_operand},
      {"fmaxf", {snan, 1}, FE_INVALID, 0},  // x != x
      {"fmaxf",
       {0x1p-149f, 1},
       ormix_test::have_denormal_flag ? ormix_test::denormal_operand : 0,
       0},
      {"copysignf", {snan, -1}, 0, FE_ALL_EXCEPT | ormix_test::denormal_operand},
  };
  for (const auto& c : cases) {
    const export_entry& e = *find_export(c.name);
    const int f = flags_of(e.sig, documented_fn(e), c.a);
    EXPECT_EQ(f & c.present, c.present) << call_text(e, c.a) << ": " << ormix_test::flag_names(f)
                                        << ", expected " << ormix_test::flag_names(c.present);
    EXPECT_EQ(f & c.absent, 0) << call_text(e, c.a) << ": " << ormix_test::flag_names(f);
  }
}

// The rounding exports round on the bits and raise nothing at all, inexact
// included, although the allowance would let them: the ROUNDSS of truncf must
// keep its inexact-suppression bit.
TEST(ExactExports, RoundingRaisesNoFlagOnAnInexactArgument) {
  for (const char* name : {"truncf", "roundf", "lroundf", "llroundf"})
    for (const float x : {1.5f, -2.75f, 0x1.fffffep+22f, 0x1p-30f}) {
      const export_entry& e = *find_export(name);
      const int f = flags_of(e.sig, e.fn, args{x});
      EXPECT_EQ(f, 0) << call_text(e, args{x}) << ": " << ormix_test::flag_names(f);
    }
}

class ExportFlags : public ::testing::TestWithParam<const export_entry*> {};

TEST_P(ExportFlags, NoneBeyondTheDocumentedPathInEveryEnvironment) {
  const export_entry& e = *GetParam();
  const any_fn documented = documented_fn(e);
  ASSERT_NE(documented, nullptr) << e.name;
  const ormix_test::flag_inputs inputs(e.sig, ormix_test::flags_step(environment_step));
  const std::vector<fp_environment> envs = all_fp_environments();
  std::vector<offences> bad(envs.size());
  std::vector<std::thread> threads;
  std::atomic<int> refused{0};
  for (std::size_t k = 0; k < envs.size(); ++k)
    threads.emplace_back([&, k] {
      if (!envs[k].apply()) {
        ++refused;
        return;
      }
      for (std::uint64_t i = 0; i < inputs.size(); ++i)
        compare(e, documented, inputs[i], i, k, bad[k]);
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(refused.load(), 0) << "an environment could not be set";
  const auto [count, first] = report(e, bad, envs);
  EXPECT_EQ(count, 0u) << e.name << ": " << count << " of " << inputs.size() << " inputs x "
                       << envs.size()
                       << " environments raise a flag beyond the documented path; first:" << first;
}

INSTANTIATE_TEST_SUITE_P(Registry, ExportFlags, ::testing::ValuesIn(ormix_test::every_export()),
                         ormix_test::param_name<export_entry>);

class OneArgumentFlags : public ::testing::TestWithParam<const export_entry*> {};

std::vector<const export_entry*> one_argument_exports() {
  std::vector<const export_entry*> v;
  for (const export_entry& e : exports)
    if (arity(e.sig) == 1) v.push_back(&e);
  return v;
}

TEST_P(OneArgumentFlags, NoneBeyondTheDocumentedPathInEachRoundingMode) {
  const export_entry& e = *GetParam();
  const any_fn documented = documented_fn(e);
  ASSERT_NE(documented, nullptr) << e.name;
  const std::uint64_t step = ormix_test::flags_step(mode_step);
  const std::vector<fp_environment> modes = {
      {FE_TONEAREST}, {FE_UPWARD}, {FE_DOWNWARD}, {FE_TOWARDZERO}};
  // Work items: a rounding mode and a slice of the bit patterns.
  constexpr std::uint64_t total = std::uint64_t(1) << 32;
  const std::uint64_t slice = std::min(total, (std::uint64_t(1) << 22) * step);
  const std::uint64_t slices = (total + slice - 1) / slice;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<std::uint64_t> next{0}, checked{0};
  std::atomic<int> refused{0};
  std::vector<offences> bad(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      std::size_t current = modes.size();
      std::uint64_t n = 0;
      for (std::uint64_t w; (w = next.fetch_add(1)) < slices * modes.size();) {
        const std::size_t m = static_cast<std::size_t>(w / slices);
        if (m != current) {
          if (!modes[m].apply()) {
            ++refused;
            return;
          }
          current = m;
        }
        const std::uint64_t b = (w % slices) * slice, end = std::min(total, b + slice);
        for (std::uint64_t i = (b + step - 1) / step * step; i < end; i += step, ++n) {
          args a;
          a.x = std::bit_cast<float>(static_cast<std::uint32_t>(i));
          compare(e, documented, a, i, m, bad[t]);
        }
      }
      checked += n;
    });
  for (std::thread& t : pool) t.join();
  EXPECT_EQ(refused.load(), 0) << "a rounding mode could not be set";
  EXPECT_EQ(checked.load(), modes.size() * ((total + step - 1) / step));
  const auto [count, first] = report(e, bad, modes, true);
  EXPECT_EQ(count, 0u) << e.name << ": " << count << " of " << checked.load()
                       << " evaluations raise a flag beyond the documented path; first:" << first;
}

INSTANTIATE_TEST_SUITE_P(Registry, OneArgumentFlags, ::testing::ValuesIn(one_argument_exports()),
                         ormix_test::param_name<export_entry>);

}  // namespace
