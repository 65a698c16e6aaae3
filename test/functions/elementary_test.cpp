// SPDX-License-Identifier: MIT
// log1p, expm1, the inverse hyperbolic functions and the cube root: special
// values and errno, both sides of every branch boundary, and the double
// implementations on the paths a float argument never takes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "float_bits.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/acosh.hpp"
#include "ormix/math/special_functions/asinh.hpp"
#include "ormix/math/special_functions/atanh.hpp"
#include "ormix/math/special_functions/cbrt.hpp"
#include "ormix/math/special_functions/expm1.hpp"
#include "ormix/math/special_functions/log1p.hpp"
#include "ormix/math/special_functions/sqrt1pm1.hpp"
#include "ormix/math/tr1_c99f.h"
#include "table_check.hpp"

namespace {

using ormix_test::check;
using ormix_test::inf;
using ormix_test::nan;
using ormix_test::near;

constexpr int keep = ormix_test::errno_unchecked;

constexpr float next_up(float x) { return std::nextafter(x, INFINITY); }
constexpr float next_down(float x) { return std::nextafter(x, -INFINITY); }

TEST(Log1p, Float) {
  check("log1pf", ormix_log1pf, log1pl, 1.0,
        {
            {-1, -inf, ERANGE},  // the pole
            {-1.0000001f, nan, EDOM},
            {-inf, nan, EDOM},
            near(-0.99999994f),  // about -16.6, no error
            near(-0.5f),
            near(1e-7f),
            near(1),
            near(3e38f),
            {0, 0, 0},
            {-0.0f, -0.0f, 0},
            {inf, inf, 0},  // the platform's, nothing reported
            {nan, nan, 0},
            {1e-40f, 1e-40f, keep},  // the platform's log1pf(x) = x
        });
}

TEST(Expm1, Float) {
  check("expm1f", ormix_expm1f, expm1l, 0.501,
        {
            near(0.5f),
            near(next_up(0.5f)),  // rational | exp(x) - 1
            // the bits, where a reduction in x87 excess precision gave
            // 0x1.4aa0fep-1 and +0x1.610b62p-19
            {0.5f, 0x1.4c2532p-1f, 0},
            {-0x1.500106p-8f, -0x1.4f24e6p-8f, 0},
            near(-0.5f),
            near(next_down(-0.5f)),
            near(1e-3f),
            near(-0.25f),
            near(20),
            near(-20),
            {-0.0f, -0.0f, 0},
            {0, 0, 0},
            {0x1p-60f, 0x1p-60f, 0},  // below 2^-52: x itself
            {-200, -1, 0},            // through exp
            {-709, -1, 0},            // without exp
            {-inf, -1, 0},
            near(88),                               // about 1.65e38, no error
            {0x1.62e42ep+6f, 0x1.ffff08p+127f, 0},  // the largest argument with a finite result
            {0x1.62e43p+6f, inf, ERANGE},           // the next float up overflows
            {89, inf, ERANGE},                      // beyond the largest float
            {709, inf, ERANGE},                     // the overflow bound itself
            {inf, inf, ERANGE},
            {nan, nan, 0},
            {1e-40f, 1e-40f, ERANGE},  // subnormal result, reported
            {-0x1p-149f, -0x1p-149f, ERANGE},
            {0x1p-126f, 0x1p-126f, 0},  // the smallest normal: not reported
            {-0x1p-126f, -0x1p-126f, 0},
        });
}

TEST(Acosh, Float) {
  check("acoshf", ormix_acoshf, acoshl, 0.501,
        {
            {1, 0, 0},  // series: exactly +0
            {next_down(1), nan, EDOM},
            {0, nan, EDOM},
            {-inf, nan, EDOM},
            {nan, nan, EDOM},
            near(next_up(1)),  // log1p branch
            near(next_down(1.5f)),
            near(1.5f),  // log1p | log(x + sqrt(x^2 - 1))
            near(67108864),
            near(next_up(67108864)),  // ... | log(x) + ln 2
            near(FLT_MAX),
            {inf, inf, ERANGE},  // the narrowing reports it
        });
}

TEST(Asinh, Float) {
  check("asinhf", ormix_asinhf, asinhl, 0.501,
        {
            {0, 0, 0},
            {-0.0f, -0.0f, 0},
            {0x1p-27f, 0x1p-27f, 0},  // below 2^-26: x itself
            near(0x1p-26f),
            near(next_down(0x1p-13f)),  // x - x^3/6
            near(0x1p-13f),
            near(-0x1p-13f),  // log1p/sqrt1pm1 | the negated magnitude
            near(next_down(0.5f)),
            near(0.5f),  // ... | log(x + sqrt(x^2 + 1))
            near(67108864),
            near(next_up(67108864)),  // ... | log 2 + log x + 1/(4x^2)
            near(-3),
            near(FLT_MAX),
            near(-FLT_MAX),
            {inf, inf, ERANGE},
            {-inf, -inf, ERANGE},
            {nan, nan, EDOM},
            {1e-40f, 1e-40f, ERANGE},
            {-1e-40f, -1e-40f, ERANGE},
            {0x1p-126f, 0x1p-126f, 0},
            {-0x1p-126f, -0x1p-126f, 0},  // smallest normal
        });
}

TEST(Asinh, OddForEveryMagnitudeFromTheThreshold) {
  for (std::uint32_t b = 0x39000000u; b < 0x7f800000u; b += 4099) {  // from 2^-13 up
    const float x = ormix_test::from_bits(b);
    ASSERT_TRUE(ormix_test::same_bits(-ormix_asinhf(x), ormix_asinhf(-x))) << x;
  }
}

TEST(Atanh, Float) {
  check("atanhf", ormix_atanhf, atanhl, 0.501,
        {
            {0, 0, 0},
            {-0.0f, -0.0f, 0},
            {0x1p-27f, 0x1p-27f, 0},
            near(0x1p-14f),
            near(next_down(0x1p-13f)),  // x^3/3 + x
            near(0x1p-13f),
            near(-0x1p-13f),  // log1p branch
            near(next_down(0.5f)),
            near(0.5f),
            near(-0.5f),  // log1p | log
            near(next_down(1)),
            near(next_up(-1)),
            {1, inf, ERANGE},
            {-1, -inf, ERANGE},
            {next_up(1), nan, EDOM},
            {2, nan, EDOM},
            {-2, nan, EDOM},
            {inf, nan, EDOM},
            {-inf, nan, EDOM},
            {nan, nan, EDOM},
            {1e-40f, 1e-40f, ERANGE},
            {0x1p-126f, 0x1p-126f, 0},
            {-0x1p-126f, -0x1p-126f, 0},  // smallest normal
        });
}

TEST(Cbrt, Float) {
  check("cbrtf", ormix_cbrtf, cbrtl, 0.501,
        {
            {0, 0, 0},
            {-0.0f, -0.0f, 0},
            {inf, inf, 0},
            {-inf, -inf, 0},
            {nan, nan, EDOM},
            {27, 3, 0},
            {-8, -2, 0},
            {64, 4, 0},
            {1000, 10, 0},
            {0.125f, 0.5f, 0},
            {1, 1, 0},
            near(0x1p-149f),  // about 1.1190347e-15
            near(FLT_MAX),    // about 6.9814636e12
            near(0x1p-5f),
            near(0x1p-6f),
            near(0x1p-3f),  // negative quotients and remainders
            near(0x1.fffffep-127f),
            near(-7),
            near(3e-20f),
        });
}

TEST(Cbrt, Odd) {
  for (std::uint32_t b = 0; b < 0x7f800000u; b += 4099) {
    const float x = ormix_test::from_bits(b);
    ASSERT_TRUE(ormix_test::same_bits(-ormix_cbrtf(x), ormix_cbrtf(-x))) << x;
  }
}

// ---- the double implementations ----

using ormix::math::policies::c_call_policy;
using ormix::math::policies::c_call_policy_inner;
const c_call_policy_inner inner;

double rel(double got, long double ref) {
  return ref == 0 ? std::fabs(got) : static_cast<double>(std::fabs((got - ref) / ref));
}

TEST(DoubleInternals, Log1pAndExpm1) {
  errno = 0;
  EXPECT_EQ(ormix::math::log1p(-1.0, inner), -INFINITY);
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_TRUE(std::isnan(ormix::math::log1p(std::nextafter(-1.0, -2.0), inner)));
  EXPECT_EQ(errno, EDOM);

  errno = 0;
  EXPECT_EQ(ormix::math::expm1(709.0, inner), INFINITY);  // 709 itself overflows
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_LT(rel(ormix::math::expm1(708.9, inner), expm1l(708.9)), 4e-16);
  EXPECT_EQ(ormix::math::expm1(-709.0, inner), -1.0);
  EXPECT_EQ(ormix::math::expm1(0x1p-53, inner), 0x1p-53);  // below epsilon: x
  EXPECT_LT(rel(ormix::math::expm1(0x1p-52, inner), expm1l(0x1p-52L)), 4e-16);
  EXPECT_LT(rel(ormix::math::expm1(0.5, inner), expm1l(0.5L)), 4e-16);
  EXPECT_EQ(errno, 0);
  errno = 0;  // a subnormal double result is reported by the double narrowing
  EXPECT_EQ(ormix::math::expm1(0x1p-1060, inner), 0x1p-1060);
  EXPECT_EQ(errno, ERANGE);
}

TEST(DoubleInternals, Sqrt1pm1BothForms) {
  // sqrt(1 + x) - 1 = expm1(log1p(x) / 2), in long double as the reference
  for (double x : {0.74, 0.75, std::nextafter(0.75, 1.0), 0.9, -0.74, -0.76, 1e-10, 3.0})
    EXPECT_LT(rel(ormix::math::sqrt1pm1(x, inner), expm1l(log1pl(x) / 2)), 4e-16) << x;
}

TEST(DoubleInternals, InverseHyperbolicBoundaries) {
  using namespace ormix::math::detail;
  errno = 0;
  // acosh: the series below 1 + 2^-26, log1p above it
  for (double x : {1 + 0x1p-40, 1 + 0x1p-27, 1 + 0x1p-26, 1.25, 1e10, 0x1p27})
    EXPECT_LT(rel(acosh_imp(x, inner), acoshl(x)), 4e-16) << x;
  EXPECT_EQ(acosh_imp(1.0, inner), 0.0);
  // asinh: x - x^3/6 from 2^-26, the series below 2^-13
  for (double x : {0x1p-26, 0x1p-14, 0x1p-13, -0x1p-13, 0.3, 0x1p27})
    EXPECT_LT(rel(asinh_imp(x, inner), asinhl(x)), 4e-16) << x;
  EXPECT_EQ(asinh_imp(0x1p-27, inner), 0x1p-27);
  // atanh: the poles also catch the double values within 2^-52 of +-1
  for (double x : {0x1p-26, 0x1p-14, 0x1p-13, 0.25, 0.5, 1 - 0x1p-52})
    EXPECT_LT(rel(atanh_imp(x, inner), atanhl(x)), 4e-16) << x;
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(atanh_imp(1 - 0x1p-53, inner), INFINITY);
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(atanh_imp(-1 + 0x1p-53, inner), -INFINITY);
  EXPECT_EQ(errno, ERANGE);
}

// The cube root's branches for double: the exponent division by ldexp
// (|e / 3| >= 64) and the overflow-safe refinement (e >= 1021).  Subnormal
// doubles are left out: there the cube of the estimate is itself subnormal
// and the refinement stops at about the 2^-19 tolerance.
TEST(DoubleInternals, CbrtWholeRange) {
  const c_call_policy pol;
  // The reference from an eighth of x, exactly, times 2: the IBM double-double
  // cbrtl of ppc64el gives a NaN at DBL_MAX.
  const auto reference = [](double x) { return 2 * cbrtl(static_cast<long double>(x) / 8); };
  for (double x : {1e-300, 0x1p-1022, 3e-200, 1e-20, 2.0, 1e20, 5e200, 1e300, 0x1p1020, 0x1p1021,
                   1.5 * 0x1p1021, DBL_MAX}) {
    EXPECT_LT(rel(ormix::math::detail::cbrt_imp(x, pol), reference(x)), 4e-16) << x;
    EXPECT_LT(rel(ormix::math::detail::cbrt_imp(-x, pol), -reference(x)), 4e-16) << -x;
  }
  EXPECT_EQ(ormix::math::detail::cbrt_imp(0x1p999, pol), 0x1p333);
  EXPECT_EQ(ormix::math::detail::cbrt_imp(-0x1p-999, pol), -0x1p-333);
  errno = 0;
  EXPECT_TRUE(std::isnan(ormix::math::detail::cbrt_imp(std::nan(""), pol)));
  EXPECT_EQ(errno, EDOM);
}

}  // namespace
