// SPDX-License-Identifier: MIT
// tools::frexp and tools::ldexp against the platform's frexpf and ldexpf: the
// bits, the exponent and errno, in every floating-point environment (one
// thread each), over every float pattern with ORMIX_SCALE_STEP=1 (every 61st
// by default).  ldexp is checked with the arguments float_next and
// float_prior pass: every x scaled by 2^48 and 2^-48, and 1 scaled by every
// step exponent.
#include "ormix/math/tools/scale.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "float_bits.hpp"
#include "fp_env.hpp"
#include "table_check.hpp"

namespace {

// A raw mismatch, formatted later in the default environment (a subnormal
// printed under DAZ would show as zero).
struct mismatch {
  const char* what;
  std::uint32_t x;
  int n;
  std::uint32_t got, want;
  int got_e, want_e, got_errno, want_errno;
};

struct env_result {
  std::uint64_t count = 0;
  std::vector<mismatch> shown;
  bool applied = false;
};

void note(env_result& out, const mismatch& m) {
  if (out.count++ < 5) out.shown.push_back(m);
}

void check_ldexp(env_result& out, float x, int n) {
  const auto want = ormix_test::observe([&] { return std::ldexp(x, n); });
  const auto got = ormix_test::observe([&] { return ormix::math::tools::ldexp(x, n); });
  if (!ormix_test::identical(got, want))
    note(out, {"ldexp", ormix_test::bits(x), n, ormix_test::bits(got.value),
               ormix_test::bits(want.value), 0, 0, got.err, want.err});
}

void sweep(const ormix_tools::fp_environment& env, std::uint64_t step, env_result& out) {
  out.applied = env.apply();
  if (!out.applied) return;
  for (std::uint64_t b = 0; b < (std::uint64_t(1) << 32); b += step) {
    const float x = ormix_test::from_bits(static_cast<std::uint32_t>(b));
    int want_e = 0, got_e = 0;
    const auto want = ormix_test::observe([&] { return std::frexp(x, &want_e); });
    const auto got = ormix_test::observe([&] { return ormix::math::tools::frexp(x, got_e); });
    if (!ormix_test::identical(got, want) || got_e != want_e)
      note(out, {"frexp", static_cast<std::uint32_t>(b), 0, ormix_test::bits(got.value),
                 ormix_test::bits(want.value), got_e, want_e, got.err, want.err});
    check_ldexp(out, x, 48);
    check_ldexp(out, x, -48);
  }
  // 2^(e - 24) for every exponent frexp gives, well past both ends, and the
  // extremes of int.
  for (int n = -400; n <= 400; ++n) check_ldexp(out, 1.0f, n);
  for (int n : {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX}) check_ldexp(out, 1.0f, n);
}

TEST(Scale, FrexpAndLdexpAgreeWithThePlatformInEveryEnvironment) {
  const char* step_env = std::getenv("ORMIX_SCALE_STEP");
  const std::uint64_t step = step_env ? std::strtoull(step_env, nullptr, 10) : 61;
  ASSERT_GT(step, 0u);
  const std::vector<ormix_tools::fp_environment> envs = ormix_tools::all_fp_environments();
  std::vector<env_result> results(envs.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < envs.size(); ++i)
    threads.emplace_back([&, i] { sweep(envs[i], step, results[i]); });
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < envs.size(); ++i) {
    EXPECT_TRUE(results[i].applied) << envs[i].name();
    for (const mismatch& m : results[i].shown)
      ADD_FAILURE() << envs[i].name() << ": " << m.what << "("
                    << ormix_test::describe(ormix_test::from_bits(m.x)) << ", " << m.n
                    << "): " << ormix_test::describe(ormix_test::from_bits(m.got))
                    << " e=" << m.got_e << " errno=" << m.got_errno << ", platform "
                    << ormix_test::describe(ormix_test::from_bits(m.want)) << " e=" << m.want_e
                    << " errno=" << m.want_errno;
    EXPECT_EQ(results[i].count, 0u) << envs[i].name();
  }
}

}  // namespace
