// SPDX-License-Identifier: MIT
// A strided sweep of every export in the registry.  In the sanitizer build it
// is where an out-of-range conversion, an overflow or a bad access would be
// reported; everywhere it checks that every result is a pure function of the
// arguments: the same bits and the same errno on a second call.
#include "sweep.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "../support/params.hpp"
#include "call_text.hpp"
#include "exports.hpp"

namespace {

using namespace ormix_tools;

std::uint64_t sweep_step() {
  const char* s = std::getenv("ORMIX_SWEEP_STEP");  // a finer sweep by hand
  return s ? std::strtoull(s, nullptr, 10) : 4099;
}

class EverySweep : public ::testing::TestWithParam<const export_entry*> {};

TEST_P(EverySweep, RepeatableResultsAndErrno) {
  const export_entry& e = *GetParam();
  const sweep inputs(e.sig, sweep_step());
  std::uint64_t mismatches = 0;
  for (std::uint64_t i = 0; i < inputs.size(); ++i) {
    const args a = inputs[i];
    const result first = call(e, a), second = call(e, a);
    if (!same_result(first, second) && mismatches++ < 5)
      ADD_FAILURE() << ormix_tools::call_text(e, a) << " differs between two calls";
  }
  EXPECT_EQ(mismatches, 0u);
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

INSTANTIATE_TEST_SUITE_P(Registry, EverySweep, ::testing::ValuesIn(ormix_test::every_export()),
                         ormix_test::param_name<export_entry>);

}  // namespace
