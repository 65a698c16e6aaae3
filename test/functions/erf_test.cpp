// SPDX-License-Identifier: MIT
// erff and erfcf: special values, errno, the interval boundaries (which
// belong to the upper interval) and the negative arguments of erfc against
// the correctly rounded results, and the underflow of erfc.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>

#include "bounds.hpp"
#include "float_bits.hpp"
#include "ormix/math/tr1_c99f.h"
#include "reference.hpp"
#include "table_check.hpp"

namespace {

using ormix_test::check;
using ormix_test::from_bits;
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

// got against the correctly rounded name(x) of the MPFR reference (the
// accuracy tool's): equal to it, or, where bounds.txt records a bound a hair
// above half an ulp, its neighbour within that bound.
::testing::AssertionResult rounds_as_recorded(const char* name, float x, float got) {
  static const ormix_accuracy::bounds recorded = [] {
    ormix_accuracy::bounds b;
    std::string why;
    if (!b.load(ORMIX_TEST_BOUNDS_FILE, why)) ADD_FAILURE() << why;
    return b;
  }();
  const auto bound = recorded.max_ulp.find(name);
  if (bound == recorded.max_ulp.end())
    return ::testing::AssertionFailure() << name << " has no bound in " << ORMIX_TEST_BOUNDS_FILE;
  ormix_accuracy::reference ref;
  ormix_accuracy::args a;
  a.x = x;
  const float correct = ref.correct(*ormix_accuracy::find_ref_function(name), a);
  if (ormix_test::same_bits(correct, got)) return ::testing::AssertionSuccess();
  const bool neighbour =
      got == std::nextafter(correct, -inf) || got == std::nextafter(correct, inf);
  if (bound->second > 0.5 && neighbour && ref.ulp_error(got, correct) <= bound->second)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << "(" << ormix_test::describe(x) << ") = " << ormix_test::describe(got)
         << ", correctly rounded " << ormix_test::describe(correct) << " (bound " << bound->second
         << " ulp)";
}

// Every interval on both sides of its lower boundary.
TEST(Erf, IntervalBoundaries) {
  const float edges[] = {1e-10f, 0.5f, 1.5f, 2.5f, 4.5f};
  for (float edge : edges) {
    for (float x : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 10.0f)}) {
      for (float s : {1.0f, -1.0f}) {
        const float v = s * x;
        EXPECT_TRUE(rounds_as_recorded("erff", v, ormix_erff(v)));
        EXPECT_TRUE(rounds_as_recorded("erfcf", v, ormix_erfcf(v)));
      }
    }
  }
}

// Negative arguments of erfc around the changes of its folding: 1 + erf(-x)
// from -0.5 up, 2 - erfc(-x) below, guarded from -26 down against the report
// of erfc(-x)'s underflow.  The results against the reference, errno
// unchanged.
TEST(Erfc, NegativeArgumentsAgainstTheReference) {
  for (const float centre : {-0.5f, -26.0f})
    for (int d = -4; d <= 4; ++d)
      for (const float x : {from_bits(ormix_test::bits(centre) + static_cast<std::uint32_t>(d)),
                            centre * (1 + d * 0x1p-6f)}) {
        const auto r = ormix_test::observe(ormix_erfcf, x);
        EXPECT_TRUE(rounds_as_recorded("erfcf", x, r.value));
        EXPECT_EQ(r.err, ormix_test::errno_sentinel) << "erfcf(" << ormix_test::describe(x) << ")";
      }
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
