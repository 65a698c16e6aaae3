// SPDX-License-Identifier: MIT
// For every argument and in every floating-point environment, an export
// raises no exception flag that its documented path (documented.hpp) does
// not raise on that argument in that environment; the x86 denormal-operand
// flag counts, and inexact is allowed where every argument is finite and one
// is nonzero.  Each input is evaluated twice in the same thread, by the
// export and by its documented path, with the flags cleared before and read
// after each call, which starts from zeroed vector registers (tools/common/fp_flags.hpp).
//
// ExportFlags: the strided sweep of every export (signalling NaNs added) in
// each of the environments of fp_env.hpp, on every core.
// OneArgumentFlags: every step-th float (ORMIX_FLAGS_STEP; every float under
// the exhaustive label) of each one-argument export in the four rounding
// modes without FTZ/DAZ, on every core.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "allowed_flags.hpp"
#include "call_text.hpp"
#include "documented.hpp"
#include "exports.hpp"
#include "float_sweep.hpp"
#include "fp_env.hpp"
#include "params.hpp"

namespace {

using namespace ormix_tools;
using ormix_test::flags_of;

// Sized for two cores: about 2^18 inputs in each of 16 environments.
constexpr std::uint64_t environment_step = 16381;
// The rounding-mode sweep in the default suite; 1 under the exhaustive label.
constexpr std::uint64_t mode_step = 65521;

// The export against its documented path on one input, in the calling
// thread's environment.
void compare(const export_entry& e, any_fn documented, const args& a, ormix_test::sweep_log& log) {
  const int exported = ormix_test::export_flags_of(e.sig, e.fn, a);
  const int expected = flags_of(e.sig, documented, a);
  const int extra = ormix_test::extra_flags(e.sig, a, exported, expected);
  if (extra != 0)
    log.fail([=] {
      return "raises " + ormix_test::flag_names(exported) + ", the documented path " +
             ormix_test::flag_names(expected) + "; beyond it: " + ormix_test::flag_names(extra);
    });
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
  ORMIX_TEST_SKIP_WITHOUT_FLAGS();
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
      // a bit operation; returning the signalling NaN raises invalid on i386
      {"copysignf",
       {snan, -1},
       ormix_test::signalling_nan_load_flag,
       (FE_ALL_EXCEPT & ~ormix_test::signalling_nan_load_flag) | ormix_test::denormal_operand},
  };
  for (const auto& c : cases) {
    const export_entry& e = *find_export(c.name);
    const int f = flags_of(e.sig, documented_fn(e), c.a);
    EXPECT_EQ(f & c.present, c.present) << call_text(e, c.a) << ": " << ormix_test::flag_names(f)
                                        << ", expected " << ormix_test::flag_names(c.present);
    EXPECT_EQ(f & c.absent, 0) << call_text(e, c.a) << ": " << ormix_test::flag_names(f);
  }
}

// Where the result needs no operation, nothing is raised in any build: the
// tiny branches of tgammaf and lgammaf compare with 1 / DBL_MAX, a constant
// (Clang and -O0 divided at run time: underflow), and hypotf with an infinite
// x never reads y (GCC -O2 compared y first: invalid for a signalling y, the
// denormal flag for a subnormal one).
TEST(ExactExports, ConstantsAndShortCircuitsRaiseNothing) {
  ORMIX_TEST_SKIP_WITHOUT_FLAGS();
  const float snan = std::numeric_limits<float>::signaling_NaN();
  const struct {
    const char* name;
    args a;
    int absent;
  } cases[] = {
      {"tgammaf", {0x1p-126f}, FE_UNDERFLOW},
      {"lgammaf", {0x1p-126f}, FE_UNDERFLOW},
      {"hypotf", {INFINITY, 0x1p-149f}, FE_ALL_EXCEPT | ormix_test::denormal_operand},
      // (on i386 every x87 load of a signalling NaN raises invalid)
      {"hypotf",
       {-INFINITY, snan},
       (FE_ALL_EXCEPT & ~ormix_test::signalling_nan_load_flag) | ormix_test::denormal_operand},
  };
  for (const auto& c : cases) {
    const export_entry& e = *find_export(c.name);
    const int f = ormix_test::export_flags_of(e.sig, e.fn, c.a);
    EXPECT_EQ(f & c.absent, 0) << call_text(e, c.a) << ": " << ormix_test::flag_names(f);
  }
}

// The rounding exports round on the bits and raise nothing at all, inexact
// included, although the allowance would let them: the ROUNDSS of truncf must
// keep its inexact-suppression bit.
TEST(ExactExports, RoundingRaisesNoFlagOnAnInexactArgument) {
  ORMIX_TEST_SKIP_WITHOUT_FLAGS();
  for (const char* name : {"truncf", "roundf", "lroundf", "llroundf"})
    for (const float x : {1.5f, -2.75f, 0x1.fffffep+22f, 0x1p-30f}) {
      const export_entry& e = *find_export(name);
      const int f = ormix_test::export_flags_of(e.sig, e.fn, args{x});
      EXPECT_EQ(f, 0) << call_text(e, args{x}) << ": " << ormix_test::flag_names(f);
    }
}

class ExportFlags : public ::testing::TestWithParam<const export_entry*> {};

TEST_P(ExportFlags, NoneBeyondTheDocumentedPathInEveryEnvironment) {
  ORMIX_TEST_SKIP_WITHOUT_FLAGS();
  const export_entry& e = *GetParam();
  const any_fn documented = documented_fn(e);
  ASSERT_NE(documented, nullptr) << e.name;
  const ormix_test::flag_inputs inputs(
      e.sig, ormix_test::step_from_environment("ORMIX_FLAGS_STEP", environment_step));
  const auto check = [&](const args& a, ormix_test::sweep_log& log) {
    compare(e, documented, a, log);
  };
  EXPECT_TRUE(ormix_test::sweep_args(e.sig, inputs, all_fp_environments(), check).clean())
      << e.name << " raises a flag beyond the documented path";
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
  ORMIX_TEST_SKIP_WITHOUT_FLAGS();
  const export_entry& e = *GetParam();
  const any_fn documented = documented_fn(e);
  ASSERT_NE(documented, nullptr) << e.name;
  const std::uint64_t step = ormix_test::step_from_environment("ORMIX_FLAGS_STEP", mode_step);
  const std::vector<fp_environment> modes = ormix_test::rounding_modes();
  const ormix_test::sweep_report r = ormix_test::sweep_floats(
      ormix_test::in_each(modes, step), [&](float x, ormix_test::sweep_log& log) {
        args a;
        a.x = x;
        compare(e, documented, a, log);
      });
  EXPECT_EQ(r.checked(), modes.size() * (((std::uint64_t(1) << 32) + step - 1) / step));
  EXPECT_TRUE(r.clean()) << e.name << " raises a flag beyond the documented path";
}

INSTANTIATE_TEST_SUITE_P(Registry, OneArgumentFlags, ::testing::ValuesIn(one_argument_exports()),
                         ormix_test::param_name<export_entry>);

}  // namespace
