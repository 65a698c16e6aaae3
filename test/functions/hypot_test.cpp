// SPDX-License-Identifier: MIT
// hypotf: computed in float as x * sqrt(1 + (y/x)^2); an infinite argument is
// reported as an overflow.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "float_bits.hpp"
#include "ormix/math/tr1_c99f.h"
#include "platform_abi.hpp"
#include "table_check.hpp"

namespace {

using ormix_test::check;
using ormix_test::encoded;
using ormix_test::inf;
using ormix_test::nan;
using ormix_test::quiet_nan_bits;
using ormix_test::quietened_bits;
using ormix_test::signalling_nan_bits;

const ormix_test::row<float(float, float)> cases[] = {
    {3, 4, 5, 0},
    {-3, 4, 5, 0},
    {4, -3, 5, 0},
    {0, 0, 0, 0},
    {-0.0f, 0, 0, 0},
    {0, -0.0f, 0, 0},
    {-7, 0, 7, 0},
    {1, 0x1p-24f, 1, 0},               // y <= x*eps: x itself
    {1, 0x1p-23f, 1, 0},               // the bound is inclusive
    {1, 0x1p-22f, 1, 0},               // computed: 1 + 2^-44 rounds to 1
    {1, 0x1p-11f, 0x1.000002p+0f, 0},  // sqrt(1 + 2^-22)
    {0.5f, 3, 0x1.854bfap+1f, 0},      // each step in float (in x87 precision: ...fcp+1)
    {1e-30f, 1e-30f, 1e-30f * std::sqrt(2.0f), 0},  // no intermediate underflow
    {0x1p-149f, 0x1p-149f, 0x1p-149f, 0},           // subnormals: x * sqrt(2) rounds back
    {3e38f, 3e38f, inf, 0},                         // overflow of the result: not reported
    {0x1.fffffep127f, 0, 0x1.fffffep127f, 0},
    {inf, 1, inf, ERANGE},
    {-inf, 1, inf, ERANGE},
    {1, -inf, inf, ERANGE},
    {inf, nan, inf, ERANGE},  // an infinity wins over a NaN
    {nan, -inf, inf, ERANGE},
    {nan, 1, nan, 0},
    {1, nan, nan, 0},
    {nan, nan, nan, 0},
};

TEST(Hypot, Table) { check("hypotf", ormix_hypotf, cases); }

// A NaN result is the first NaN argument, positive and quiet, whatever the
// compiler does with the operand order.  The NaNs are written in the
// platform's encoding (platform_abi.hpp).
TEST(Hypot, NanPayloadIsTheFirstNanArgument) {
  check("hypotf", ormix_hypotf,
        {
            {encoded{quiet_nan_bits(0x123)}, encoded{quiet_nan_bits(0x456)},
             encoded{quiet_nan_bits(0x123)}},
            {encoded{quiet_nan_bits(0x456)}, encoded{quiet_nan_bits(0x123)},
             encoded{quiet_nan_bits(0x456)}},
            // a signalling NaN is quieted (0x7f800001 -> 0x7fc00001)
            {encoded{0x3f800000u}, encoded{signalling_nan_bits(1)}, encoded{quietened_bits(1)}},
            // the sign is cleared
            {encoded{0x8000'0000u | quiet_nan_bits(5)}, encoded{0x3f800000u},
             encoded{quiet_nan_bits(5)}},
            {encoded{0x00000000u}, encoded{0x8000'0000u | signalling_nan_bits(0x20'0007)},
             encoded{quietened_bits(0x20'0007)}},
        });
}

TEST(Hypot, SymmetricInSignAndOrder) {
  for (float x : {0.5f, 1.25f, 3e-20f, 7e20f})
    for (float y : {0.75f, 2.5f, 1e-19f, 9e19f}) {
      const float r = ormix_hypotf(x, y);
      EXPECT_EQ(r, ormix_hypotf(y, x));
      EXPECT_EQ(r, ormix_hypotf(-x, y));
      EXPECT_EQ(r, ormix_hypotf(x, -y));
    }
}

}  // namespace
