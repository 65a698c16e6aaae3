// SPDX-License-Identifier: MIT
// tools::frexp and tools::ldexp against the platform's frexpf and ldexpf: the
// bits, the exponent and errno, in every floating-point environment, over
// every float pattern with ORMIX_SCALE_STEP=1 (every 61st by default).  ldexp
// is checked with the arguments float_next and float_prior pass: every x
// scaled by 2^48 and 2^-48, and 1 scaled by every step exponent.
#include "ormix/math/tools/scale.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "float_bits.hpp"
#include "float_sweep.hpp"
#include "fp_env.hpp"
#include "table_check.hpp"

namespace {

using ormix_test::sweep_log;

void check_ldexp(sweep_log& log, float x, int n) {
  const auto want = ormix_test::observe([&] { return std::ldexp(x, n); });
  const auto got = ormix_test::observe([&] { return ormix::math::tools::ldexp(x, n); });
  if (!ormix_test::identical(got, want))
    log.fail([=] {
      return "ldexp(x, " + std::to_string(n) + "): " + ormix_test::describe(got) + ", platform " +
             ormix_test::describe(want);
    });
}

TEST(Scale, FrexpAndLdexpAgreeWithThePlatformInEveryEnvironment) {
  const std::uint64_t step = ormix_test::step_from_environment("ORMIX_SCALE_STEP", 61);
  const std::vector<ormix_tools::fp_environment> envs = ormix_tools::all_fp_environments();
  const auto check = [](float x, sweep_log& log) {
    int want_e = 0, got_e = 0;
    const auto want = ormix_test::observe([&] { return std::frexp(x, &want_e); });
    const auto got = ormix_test::observe([&] { return ormix::math::tools::frexp(x, got_e); });
    if (!ormix_test::identical(got, want) || got_e != want_e)
      log.fail([=] {
        return "frexp: " + ormix_test::describe(got) + " e=" + std::to_string(got_e) +
               ", platform " + ormix_test::describe(want) + " e=" + std::to_string(want_e);
      });
    check_ldexp(log, x, 48);
    check_ldexp(log, x, -48);
  };
  EXPECT_TRUE(ormix_test::sweep_floats(ormix_test::in_each(envs, step), check).clean());

  // 2^(e - 24) for every exponent frexp gives, well past both ends, and the
  // extremes of int.
  std::vector<int> exponents;
  for (int n = -400; n <= 400; ++n) exponents.push_back(n);
  exponents.insert(exponents.end(), {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX});
  std::vector<ormix_test::sweep_part> parts;
  for (const ormix_tools::fp_environment& env : envs)
    parts.push_back(
        {env, exponents.size(), [](std::uint64_t) { return ormix_test::describe(1.0f); }});
  const auto scale_one = [&](std::size_t, std::uint64_t i, sweep_log& log) {
    check_ldexp(log, 1.0f, exponents[i]);
  };
  EXPECT_TRUE(ormix_test::run_sweep(parts, scale_one).clean());
}

}  // namespace
