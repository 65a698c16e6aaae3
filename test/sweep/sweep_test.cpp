// SPDX-License-Identifier: MIT
// A strided sweep of every export in the registry.  In the sanitizer build it
// is where an out-of-range conversion, an overflow or a bad access would be
// reported; everywhere it checks that every result is a pure function of the
// arguments: the same bits and the same errno on a second call.
#include "sweep.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../support/float_sweep.hpp"
#include "../support/params.hpp"
#include "call_text.hpp"
#include "exports.hpp"

namespace {

using namespace ormix_tools;

class EverySweep : public ::testing::TestWithParam<const export_entry*> {};

TEST_P(EverySweep, RepeatableResultsAndErrno) {
  const export_entry& e = *GetParam();
  const sweep inputs(e.sig, ormix_test::step_from_environment("ORMIX_SWEEP_STEP", 4099));
  const auto check = [&](const args& a, ormix_test::sweep_log& log) {
    const result first = call(e, a), second = call(e, a);
    if (!same_result(first, second))
      log.fail([=] { return result_text(first) + ", then " + result_text(second); });
  };
  EXPECT_TRUE(
      ormix_test::sweep_args(e.sig, inputs, ormix_test::default_environment(), check).clean())
      << e.name;
}

// The accuracy tool walks ranges of floats by their value keys: each key
// gives back its pattern, and a larger key a larger value (-0 just below +0).
TEST(ValueKey, OrdersFloatsAndRoundTrips) {
  const auto pattern = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  EXPECT_EQ(value_key(-0.0f) + 1, value_key(0.0f));
  EXPECT_LT(value_key(-std::numeric_limits<float>::infinity()), value_key(-0x1.fffffep127f));
  EXPECT_LT(value_key(std::numeric_limits<float>::max()),
            value_key(std::numeric_limits<float>::infinity()));
  for (std::uint64_t k = 0; k < (std::uint64_t(1) << 32) - 1; k += 4093) {
    const auto key = static_cast<std::uint32_t>(k);
    const float f = from_value_key(key), g = from_value_key(key + 1);
    ASSERT_EQ(value_key(f), key);
    ASSERT_EQ(pattern(from_value_key(value_key(f))), pattern(f));
    if (!std::isnan(f) && !std::isnan(g) && !(f == 0 && g == 0)) ASSERT_LT(f, g) << k;
  }
}

// The driver of the sweeps (support/float_sweep.hpp): every input of each
// part once, in the part's environment, whatever thread takes it; every
// failure counted and the first few of each part shown, in the order of the
// inputs.  Here the failures are every 1009th input, from the 1009th.
TEST(FloatSweep, EveryInputOnceInItsEnvironmentTheFirstFailuresInOrder) {
  const std::vector<ormix_tools::fp_environment> modes = ormix_test::rounding_modes();
  std::vector<ormix_test::sweep_part> parts;
  for (std::size_t k = 0; k < modes.size(); ++k)
    parts.push_back({modes[k], (std::uint64_t(1) << 22) + 12345 * k,
                     [](std::uint64_t i) { return "input " + std::to_string(i); }});
  const ormix_test::sweep_report r =
      ormix_test::run_sweep(parts, [&](std::size_t k, std::uint64_t i, ormix_test::sweep_log& log) {
        log.tally(static_cast<double>(i));
        if (std::fegetround() != parts[k].env.rounding) log.fail([] { return "wrong mode"; });
        if (i % 1009 == 1008) log.fail([] { return "every 1009th"; });
      });
  ASSERT_EQ(r.parts.size(), parts.size());
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const ormix_test::part_outcome& p = r.parts[k];
    const std::uint64_t n = parts[k].count;
    EXPECT_TRUE(p.applied);
    EXPECT_EQ(p.checked, n);
    EXPECT_EQ(p.tallied, n);
    EXPECT_EQ(p.largest, static_cast<double>(n - 1));
    EXPECT_EQ(p.failed, n / 1009) << modes[k].name();
    std::vector<std::string> first;
    for (std::uint64_t i = 1008; first.size() < ormix_test::failures_shown; i += 1009)
      first.push_back("input " + std::to_string(i) + ": every 1009th");
    EXPECT_EQ(r.shown[k], first) << modes[k].name();
  }
  EXPECT_FALSE(r.clean());
}

INSTANTIATE_TEST_SUITE_P(Registry, EverySweep, ::testing::ValuesIn(ormix_test::every_export()),
                         ormix_test::param_name<export_entry>);

}  // namespace
