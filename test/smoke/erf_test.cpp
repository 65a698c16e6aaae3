// SPDX-License-Identifier: MIT
// erff and erfcf: special values, errno, the interval boundaries (which
// belong to the upper interval) and the underflow of erfc.
#include "ormix/math/special_functions/erf.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>

#include "float_bits.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/tr1_c99f.h"
#include "table_check.hpp"

namespace {

using ormix_test::check;
using ormix_test::inf;
using ormix_test::nan;

TEST(Erf, SpecialValues) {
  check("erff", ormix_erff,
        {
            {inf, 1, 0},
            {-inf, -1, 0},
            {0, 0, 0},
            {-0.0f, 0, 0},       // +0 for either zero
            {nan, nan, ERANGE},  // reported as a denormal result
            {5.8f, 1, 0},
            {5.80000019073486328125f, 1, 0},
            {100, 1, 0},
            {-6, -1, 0},
            {0x1p-140f, 578 * 0x1p-149f, ERANGE},  // (1.125 + c) * 2^-140, subnormal
            {0x1p-149f, 0x1p-149f, ERANGE},
            {-0x1p-149f, -0x1p-149f, ERANGE},
        });
}

TEST(Erfc, SpecialValues) {
  check("erfcf", ormix_erfcf,
        {
            {inf, 0, 0},
            {-inf, 2, 0},
            {0, 1, 0},
            {-0.0f, 1, 0},
            {nan, nan, ERANGE},
            {28, 0, 0},
            {1e30f, 0, 0},            // beyond L: exactly 0, nothing reported
            {10, 0x1p-149f, ERANGE},  // the smallest subnormal
            {12, 0, ERANGE},          // underflow to zero
            {-10, 2, 0},
        });
}

// Every interval on both sides of its lower boundary, against long double.
TEST(Erf, IntervalBoundaries) {
  const float edges[] = {1e-10f, 0.5f, 1.5f, 2.5f, 4.5f};
  for (float edge : edges) {
    for (float x : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 10.0f)}) {
      for (float s : {1.0f, -1.0f}) {
        const float v = s * x;
        const float e = static_cast<float>(erfl(v)), c = static_cast<float>(erfcl(v));
        EXPECT_LE(std::fabs(ormix_erff(v) - e), std::fabs(e) * 0x1p-23f) << "erff(" << v << ")";
        EXPECT_LE(std::fabs(ormix_erfcf(v) - c), std::fabs(c) * 0x1p-23f) << "erfcf(" << v << ")";
      }
    }
  }
}

// Negative arguments of erfc: 2 - erfc(-x) below -0.5, 1 + erf(-x) from -0.5.
TEST(Erfc, NegativeArgumentsByIdentity) {
  const ormix::math::policies::c_call_policy_inner inner;
  using ormix::math::detail::erf_imp;
  const ormix::math::precision_tag<53> t;
  EXPECT_EQ(erf_imp(-1.0, true, inner, t), 2 - erf_imp(1.0, true, inner, t));
  EXPECT_EQ(erf_imp(-0.25, true, inner, t), 1 + erf_imp(0.25, false, inner, t));
  EXPECT_EQ(erf_imp(-0.5, true, inner, t), 1 + erf_imp(0.5, false, inner, t));
  EXPECT_EQ(erf_imp(-3.0, false, inner, t), -erf_imp(3.0, false, inner, t));
}

TEST(Erf, Odd) {
  for (std::uint32_t b = 1; b < 0x7f800000u; b += 4099) {
    const float x = ormix_test::from_bits(b);
    ASSERT_TRUE(ormix_test::same_bits(-ormix_erff(x), ormix_erff(-x))) << x;
  }
}

// Near the end of erfc's range: from 27.2971 up the exp(-x*x) inside erfc
// underflows to zero, which erfc reports as ERANGE (whatever the platform's
// exp says).  Above zero the result 0 stands for an underflowed value and
// keeps that report; below zero the result is exactly 2 and nothing is
// reported.  From 28
// up erfc is 0 by definition.  In [27.2367, 27.2971) (27.29 here) the double
// product underflows to an exact zero without a report, and the narrowing
// passes an exact zero as it is.
TEST(Erfc, UnderflowNearTheLimit) {
  const float below28 = std::nextafter(28.0f, 0.0f);
  check("erfcf", ormix_erfcf,
        {
            {20, 0, ERANGE},
            {27.29f, 0, 0},
            {27.3f, 0, ERANGE},
            {27.5f, 0, ERANGE},
            {27.95f, 0, ERANGE},
            {below28, 0, ERANGE},
            {28, 0, 0},
            {-20, 2, 0},
            {-27.29f, 2, 0},
            {-27.3f, 2, 0},
            {-27.5f, 2, 0},
            {-27.95f, 2, 0},
            {-below28, 2, 0},
            {-28, 2, 0},
        });
}

}  // namespace
