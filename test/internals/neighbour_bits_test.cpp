// SPDX-License-Identifier: MIT
// The one-bit step on the bit pattern behind nextafterf and nexttowardf,
// against float_next and float_prior in every environment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "float_bits.hpp"
#include "float_steps.hpp"
#include "float_sweep.hpp"
#include "fp_env.hpp"
#include "ormix/math/special_functions/next.hpp"
#include "table_check.hpp"

namespace {

using ormix_test::from_bits;
using ormix_test::inf;
using ormix_test::next;
using ormix_test::prior;
using ormix_test::sweep_floats;
using ormix_test::sweep_log;

// The one-bit step of nextafterf and nexttowardf against float_next and
// float_prior wherever it answers, bits and errno, over every 61st float
// (every one with ORMIX_ROUNDING_STEP=1) in each rounding mode, where it also
// steps from subnormals, and every 16th of those under FTZ, DAZ or both; and
// nextafterf's step in the vector registers, toward directions on either
// side (infinities, zeros, neighbours, subnormals, -x), wherever it answers.
TEST(NeighbourBits, AgreeWithTheSteps) {
  const std::uint64_t step = ormix_test::step_from_environment("ORMIX_ROUNDING_STEP", 61);
  std::vector<ormix_test::float_part> parts;
  for (const ormix_tools::fp_environment& e : ormix_tools::all_fp_environments())
    parts.push_back({e, !e.ftz && !e.daz ? step : 16 * step});
  const auto check = [](float x, sweep_log& log) {
    for (const bool up : {false, true}) {
      float v;
      if (!ormix::math::detail::neighbour_by_bits(x, up, v)) continue;
      log.tally();
      const auto want = ormix_test::observe(up ? next : prior, x);
      const ormix_test::outcome<float> got{v, ormix_test::errno_sentinel};
      if (!ormix_test::identical(want, got))
        log.fail([=] {
          return std::string(up ? "next: " : "prior: ") + ormix_test::describe(got) + ", not " +
                 ormix_test::describe(want);
        });
    }
#ifdef ORMIX_MATH_HAVE_VECTOR_NEIGHBOUR
    const std::uint32_t b = ormix_test::bits(x);
    for (const float d : {inf, -inf, 0.0f, -0.0f, from_bits(b + 1), from_bits(b - 1), -x,
                          from_bits(1), from_bits(0x807fffffu)}) {
      float v;
      if (std::isnan(d) || d == x || !ormix::math::detail::neighbour_toward_by_bits(x, d, v))
        continue;
      const bool up = x < d;
      const float want = up ? next(x) : prior(x);
      if (ormix_test::bits(v) != ormix_test::bits(want))
        log.fail([=] {
          return "toward " + ormix_test::describe(d) + ": " + ormix_test::describe(v) + ", not " +
                 ormix_test::describe(want);
        });
    }
#endif
  };
  const ormix_test::sweep_report r = sweep_floats(parts, check);
  EXPECT_TRUE(r.clean());
  for (const ormix_test::part_outcome& p : r.parts)
    EXPECT_GT(p.tallied, 0u) << p.env.name() << ": the step on the bits never answered";
}

}  // namespace
