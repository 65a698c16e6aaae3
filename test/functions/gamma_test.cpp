// SPDX-License-Identifier: MIT
// tgammaf and lgammaf: special values and errno, both sides of every branch
// threshold, the double implementations on the paths a float argument never
// takes, the Lanczos sums, sinpx and the factorial table.
#include "ormix/math/special_functions/gamma/gamma.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "float_bits.hpp"
#include "fp_guard.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/gamma/factorials.hpp"
#include "ormix/math/special_functions/gamma/lgamma.hpp"
#include "ormix/math/special_functions/gamma/sinpx.hpp"
#include "ormix/math/special_functions/lanczos.hpp"
#include "ormix/math/tr1_c99f.h"
#include "platform_abi.hpp"
#include "table_check.hpp"

namespace {

using ormix::math::lanczos::lanczos13m53;
using ormix_test::inf;
using ormix_test::nan;

const ormix::math::policies::c_call_policy_inner inner;

double gamma_d(double z) { return ormix::math::detail::gamma_imp(z, inner, lanczos13m53()); }
double lgamma_d(double z, int* sign = nullptr) {
  return ormix::math::detail::lgamma_imp(z, inner, lanczos13m53(), sign);
}

using ormix_test::check;
using ormix_test::near;
using ormix_test::ulps;

float up(float x) { return std::nextafter(x, inf); }
float down(float x) { return std::nextafter(x, -inf); }
double up(double x) { return std::nextafter(x, static_cast<double>(inf)); }
double down(double x) { return std::nextafter(x, -static_cast<double>(inf)); }

// ---- Lanczos sums ----

TEST(Lanczos, DocumentedValues) {
  EXPECT_EQ(lanczos13m53::lanczos_sum(1.0), 266.9026760358654);
  EXPECT_EQ(lanczos13m53::lanczos_sum_expG_scaled(1.0), 0.6454574698195071);
  EXPECT_EQ(lanczos13m53::lanczos_sum(10.0), 9.712491561287365);
  EXPECT_EQ(lanczos13m53::lanczos_sum_expG_scaled(100.0), 0.007220665469819224);
  EXPECT_EQ(lanczos13m53::g(), 6.024680040776729583740234375);
}

TEST(Lanczos, ReproducesGamma) {
  const double g = lanczos13m53::g();
  for (double z : {0.5, 1.0, 5.5, 20.25}) {
    const double base = z + g - 0.5;
    const double v = lanczos13m53::lanczos_sum(z) * std::pow(base, z - 0.5) / std::exp(base);
    const double s =
        lanczos13m53::lanczos_sum_expG_scaled(z) * std::pow(base, z - 0.5) / std::exp(base - g);
    EXPECT_LE(ulps(v, tgammal(z)), 8) << z;
    EXPECT_LE(ulps(s, tgammal(z)), 8) << z;
  }
}

// Where the unscaled denominator overflows (about 4.874084e25) the sums are
// evaluated divided by z^12 and tend to the leading coefficients; below it
// the unscaled chain stays, with lanczos_sum's numerator already infinite
// from about 4.514769e25.
TEST(Lanczos, HugeArguments) {
  const double c0 = 0x1.40d931ff62705p+1, c0_scaled = 0x1.8d44d6a172145p-8;
  EXPECT_EQ(lanczos13m53::lanczos_sum(4.6e25), HUGE_VAL);
  for (double z : {4.9e25, 7.5e25, 1e30, 1e300, DBL_MAX}) {
    EXPECT_EQ(lanczos13m53::lanczos_sum(z), c0) << z;
    EXPECT_EQ(lanczos13m53::lanczos_sum_expG_scaled(z), c0_scaled) << z;
  }
  EXPECT_EQ(lanczos13m53::lanczos_sum(HUGE_VAL), c0);
  EXPECT_EQ(lanczos13m53::lanczos_sum_expG_scaled(HUGE_VAL), c0_scaled);
  EXPECT_TRUE(std::isnan(lanczos13m53::lanczos_sum(std::nan(""))));
  EXPECT_TRUE(std::isnan(lanczos13m53::lanczos_sum_expG_scaled(std::nan(""))));
  // Just below the switch both sums are still the unscaled, finite ones.
  EXPECT_NEAR(lanczos13m53::lanczos_sum_expG_scaled(4.87e25), c0_scaled, 1e-17);
  EXPECT_NEAR(lanczos13m53::lanczos_sum(4.5e25), c0, 1e-15);
}

// ---- sinpx, is_odd, sign ----

TEST(Sinpx, FoldsToTheNearestInteger) {
  using ormix::math::detail::sinpx;
  EXPECT_EQ(sinpx(-2.5), 2.5);
  EXPECT_EQ(sinpx(0.5), 0.5);
  EXPECT_EQ(sinpx(1.25), -1.25 * std::sin(0.25 * M_PI));  // odd floor: fl 2, dist 0.25
  EXPECT_EQ(sinpx(-1.25), sinpx(1.25));
  EXPECT_EQ(sinpx(2.75), 2.75 * std::sin(0.25 * M_PI));  // even floor, dist folded to 0.25
  // Beyond int's range the parity still decides (2^40 + 1 is odd).
  EXPECT_EQ(sinpx(0x1p40 + 0.5), 0x1p40 + 0.5);
  EXPECT_EQ(sinpx(-(0x1p40 + 1.5)), -(0x1p40 + 1.5));
}

TEST(Sinpx, IsOddAndSign) {
  using ormix::math::detail::is_odd;
  EXPECT_TRUE(is_odd(-3.0));
  EXPECT_FALSE(is_odd(0.0));
  EXPECT_TRUE(is_odd(2147483647.0));
  EXPECT_FALSE(is_odd(2147483648.0));
  EXPECT_TRUE(is_odd(2147483649.0));
  EXPECT_TRUE(is_odd(-2147483649.0));
  EXPECT_FALSE(is_odd(0x1p53));
  EXPECT_FALSE(is_odd(DBL_MAX));
  EXPECT_EQ(ormix::math::sign(-0.0), 0);
  EXPECT_EQ(ormix::math::sign(0.0), 0);
  EXPECT_EQ(ormix::math::sign(-2.0), -1);
  EXPECT_EQ(ormix::math::sign(1e-300), 1);
  EXPECT_EQ(ormix::math::sign(-std::nan("")), -1);
}

// ---- factorial table ----

// i! exactly, in 32-bit limbs (least significant first), rounded to nearest
// even with `bits` significant bits.
long double rounded_factorial(unsigned n, int bits) {
  std::vector<std::uint32_t> limbs{1};
  for (unsigned k = 2; k <= n; ++k) {
    std::uint64_t carry = 0;
    for (std::uint32_t& l : limbs) {
      const std::uint64_t p = std::uint64_t(l) * k + carry;
      l = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry) limbs.push_back(static_cast<std::uint32_t>(carry));
  }
  auto bit = [&](int i) { return (limbs[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u; };
  int top = int(limbs.size()) * 32 - 1;
  while (!bit(top)) --top;
  const int width = top + 1;
  if (width <= bits) {
    std::uint64_t m = 0;
    for (int i = top; i >= 0; --i) m = m << 1 | bit(i);
    return static_cast<long double>(m);
  }
  const int shift = width - bits;
  std::uint64_t m = 0;
  for (int i = top; i >= shift; --i) m = m << 1 | bit(i);
  const bool half = bit(shift - 1);
  bool sticky = false;
  for (int i = shift - 2; i >= 0 && !sticky; --i) sticky = bit(i);
  if (half && (sticky || (m & 1))) ++m;  // a carry out of m stays exact in long double
  return std::ldexp(static_cast<long double>(m), shift);
}

TEST(Factorials, AgainstExactIntegers) {
  for (unsigned i = 0; i <= 170; ++i) {
    const long double e64 = rounded_factorial(i, 64);
    EXPECT_EQ(ormix::math::unchecked_factorial<long double>(i), e64) << i << "!";
    EXPECT_EQ(ormix::math::unchecked_factorial<double>(i),
              static_cast<double>(rounded_factorial(i, 53)))
        << i << "!";
  }
  EXPECT_EQ(ormix::math::unchecked_factorial<long double>(25), 15511210043330985984000000.0L);
  EXPECT_EQ(ormix::math::unchecked_factorial<double>(170), 7.257415615307999e306);
}

// ---- tgammaf ----

TEST(Tgamma, Float) {
  check("tgammaf", ormix_tgammaf, tgammal, 1.0,
        {
            // poles, -20 included (before the reflection)
            {0, nan, EDOM},
            {-0.0f, nan, EDOM},
            {-1, nan, EDOM},
            {-3, nan, EDOM},
            {-20, nan, EDOM},
            {-0x1p23f, nan, EDOM},
            {-FLT_MAX, nan, EDOM},
            {-inf, nan, EDOM},
            {nan, nan, 0},
            // factorial table, up to the float overflow in the narrowing
            {1, 1, 0},
            {2, 1, 0},
            {5, 24, 0},
            {35, 2.952328e38f, 0},
            {36, inf, ERANGE},
            {169, inf, ERANGE},
            // tiny branch below 2^-26, Lanczos from it
            near(0x1p-26f),
            near(down(0x1p-26f)),
            near(1e-30f),
            near(0x1p-126f),
            near(0x1.8p-128f),
            {0x1p-128f, inf, ERANGE},
            {1e-39f, inf, ERANGE},
            {0x1p-149f, inf, ERANGE},
            // Lanczos, the float overflow between 35 and 36
            {0.5f, 1.7724539f, 0},
            near(1.5f),
            near(10.5f),
            near(35.04f),
            {0x1.18521ep+5f, 0x1.ffff02p+127f, 0},  // the largest argument with a finite result
            {0x1.18522p+5f, inf, ERANGE},           // the next float up overflows
            {35.5f, inf, ERANGE},
            // recurrence; -1e-30 rounds z + 1 to 1 and takes 0!
            {-0.5f, -3.5449078f, 0},
            {-1.5f, 2.3632717f, 0},
            near(-1e-30f),
            near(-0x1p-26f),
            near(-19.5f),
            near(up(-20.0f)),
            // reflection, from the first float below -20
            near(down(-20.0f)),
            {-20.5f, -2.8346565e-19f, 0},
            near(-30.25f),
            near(-38.5f, ERANGE),          // subnormal in float
            {-40.5f, 0, ERANGE},           // underflow in the narrowing
            {-170.6f, 0, ERANGE},          // subnormal double, then float underflow
            {-171.5f, 0, ERANGE},          // gamma(171.5) * sinpx overflows: -pi/inf
            {-190.5f, 0, ERANGE},          // gamma(190.5) overflows, -pi/inf is zero
            {-0x1.fffffep22f, 0, ERANGE},  // the largest non-integral magnitude

            // the Lanczos overflows: split product, halved exponent, huge, +inf
            {172, inf, ERANGE},
            {300.5f, inf, ERANGE},
            {1e20f, inf, ERANGE},
            {4.6e25f, inf, ERANGE},
            {5e25f, inf, ERANGE},
            {FLT_MAX, inf, ERANGE},
            {inf, inf, ERANGE},
        });
}

TEST(Tgamma, Double) {
  check("gamma_imp", gamma_d, tgammal, 8,
        {
            // the reflection threshold: -20 - ulp reflects, -20 + ulp recurs
            near(down(-20.0)),
            near(up(-20.0)),
            near(-20.5),
            near(-100.25),
            // a normal result just above the subnormal ones (-170.6, below)
            near(-170.55),
            // the reflection reports an underflow where the product
            // gamma(-z) * sinpx(z) overflows (171.5: the true value, about
            // 1.9e-310, is lost) and where gamma(-z) itself does (190.5)
            {-171.5, 0.0, ERANGE},
            {-190.5, 0.0, ERANGE},
            // factorial table below 170, Lanczos with the split power from it
            {169, ormix::math::unchecked_factorial<double>(168), 0},
            {1, 1, 0},
            near(170),
            near(171),
            near(171.62),  // near DBL_MAX
            near(141.5),   // z log(base) = 709 lies between 141.5 and 142.5
            near(142.5),
            // overflow of the split product (below z log(base) = 1418) and of
            // the halved exponent (above it), huge arguments and +inf
            {171.7, HUGE_VAL, ERANGE},
            {254.5, HUGE_VAL, ERANGE},
            {256.5, HUGE_VAL, ERANGE},
            {1e26, HUGE_VAL, ERANGE},
            {1e300, HUGE_VAL, ERANGE},
            {HUGE_VAL, HUGE_VAL, ERANGE},
            // tiny branch: 1/z - euler below 2^-26, overflow where 1/z would
            // (below 2^-1024)
            // (1/z is 2^26 (1 + 2^-53 + ...), 2^26 + 2^-26 rounded once; a
            // halfway 2^26 + 2^-27 rounded to 64 bits, then 2^26, on x87)
            {down(0x1p-26),
             ormix_test::double_rounds_twice ? 0x1.ffffffb61dcc1p+25 : 0x1.ffffffb61dcc3p+25, 0},
            {0x1p-1023, 0x1p1023 - 0.5772156649015329, 0},
            near(0x1p-26),
            {0x1p-1025, HUGE_VAL, ERANGE},
            {0x1p-1074, HUGE_VAL, ERANGE},
            {std::nan(""), NAN, 0},
            {-0.0, NAN, EDOM},
        });
  // The reflection's subnormal double result, reported.
  check("gamma_imp", gamma_d, tgammal, 1, {near(-170.6, ERANGE)});
  EXPECT_EQ(std::fpclassify(gamma_d(-170.6)), FP_SUBNORMAL);
  EXPECT_EQ(std::fpclassify(gamma_d(-170.55)), FP_NORMAL);
}

// ---- lgammaf ----

TEST(Lgamma, Float) {
  check("lgammaf", ormix_lgammaf, lgammal, 1.0,
        {
            // poles
            {0, nan, EDOM},
            {-0.0f, nan, EDOM},
            {-1, nan, EDOM},
            {-2, nan, EDOM},
            {-0x1p23f, nan, EDOM},
            {-FLT_MAX, nan, EDOM},
            {-inf, nan, EDOM},
            {nan, nan, 0},
            // the zeros and the rational intervals with their edges
            {1, 0, 0},
            {2, 0, 0},
            {3, 0.6931472f, 0},
            {0.5f, 0.5723649f, 0},
            {2.5f, 0.28468287f, 0},
            {1.25f, -0.09827184f, 0},
            {1.75f, -0.08440112f, 0},
            near(up(1.0f)),
            near(down(1.0f)),
            near(1.5f),
            near(up(1.5f)),
            near(down(2.0f)),
            near(up(2.0f)),
            near(down(3.0f)),
            near(up(3.0f)),
            near(0.25f),
            // 12 rounds of the recurrence, then log(gamma(z)) from 15, the
            // scaled Lanczos sum from 100
            {14.5f, 23.862766f, 0},
            near(down(15.0f)),
            {15, 25.191221f, 0},
            near(50.5f),
            near(down(100.0f)),
            {100, 359.13422f, 0},
            {1e20f, 4.5051703e21f, 0},
            // beyond the unscaled sums: finite up to the float overflow
            near(4.6e25f),
            near(4.8e25f),
            near(5e25f),
            near(8e25f),
            near(1e30f),
            near(4e36f),
            {0x1.895f1ap+121f, 0x1.fffffcp+127f, 0},  // the largest argument with a finite result
            {0x1.895f1cp+121f, inf, ERANGE},          // the next float up overflows
            {5e36f, inf, ERANGE},
            {FLT_MAX, inf, ERANGE},
            {inf, inf, ERANGE},
            // tiny branch for |z| < 2^-26, both signs
            {1e-10f, 23.02585f, 0},
            {-1e-10f, 23.02585f, 0},
            near(down(0x1p-26f)),
            near(0x1p-26f),
            near(-down(0x1p-26f)),
            near(0x1p-149f),
            near(-0x1p-149f),
            // reflection from -2^-26 down
            near(-0x1p-26f),
            {-0.5f, 1.2655121f, 0},
            near(-1.5f),
            {-2.5f, -0.056243718f, 0},
            near(-100.5f),
            near(-1000000.5f),
            near(-0x1.fffffep22f),
        });
}

// The reflection's log(pi) is the same constant in every build, in every
// rounding mode: GCC folded the platform's log of it as if rounding to
// nearest, where Clang and -O0 called it at run time and got the value
// rounded down (the results in parentheses).
TEST(Lgamma, ReflectionConstantInEveryRoundingMode) {
  const struct {
    float x;
    int rounding;
    std::uint32_t bits;
  } cases[] = {
      {-0x1.5fb43ep+1f, FE_DOWNWARD, 0x372db4b9u},    // (0x372db4b8)
      {-0x1.5fb43ep+1f, FE_TOWARDZERO, 0x372db4b9u},  // (0x372db4b8)
      {-0x1.5fa20cp+1f, FE_TOWARDZERO, 0xba8997bcu},  // (0xba8997bd)
  };
  for (const auto& c : cases) {
    if (!ormix_tools::rounding_mode_settable(c.rounding))
      GTEST_SKIP() << "no directed rounding here";
    float r;
    {
      const ormix_test::scoped_fp_environment env(c.rounding);
      volatile float x = c.x;
      r = ormix_lgammaf(x);
    }
    EXPECT_EQ(ormix_test::bits(r), c.bits)
        << ormix_test::describe(c.x) << " in mode " << c.rounding;
  }
}

TEST(Lgamma, DoubleAndSign) {
  struct case_ {
    double z;
    int sign;
  };
  for (const case_ c : {case_{-0.5, -1},
                        {-1.5, 1},
                        {0.5, 1},
                        {-1e-10, -1},
                        {1e-10, 1},
                        {-2.5, -1},
                        {-100.5, -1},
                        {-101.5, 1},
                        {1e300, 1}}) {
    int s = 0;
    const auto r = ormix_test::observe(lgamma_d, c.z, &s);
    EXPECT_EQ(s, c.sign) << c.z;
    EXPECT_LE(ulps(r.value, lgammal(static_cast<long double>(c.z))), 16) << c.z;
    EXPECT_EQ(r.err, ormix_test::errno_sentinel) << c.z;
  }
  // A pole leaves the sign alone.
  for (double z : {0.0, -0.0, -3.0, -HUGE_VAL}) {
    int s = 7;
    const auto r = ormix_test::observe(lgamma_d, z, &s);
    EXPECT_TRUE(std::isnan(r.value)) << z;
    EXPECT_EQ(s, 7) << z;
    EXPECT_EQ(r.err, EDOM) << z;
  }
  // Where 1/z overflows the tiny branch takes -log|z|.
  EXPECT_EQ(lgamma_d(0x1p-1074), -std::log(0x1p-1074));
  EXPECT_EQ(lgamma_d(-0x1p-1025), -std::log(0x1p-1025));
  EXPECT_EQ(lgamma_d(0x1p-1023), std::log(0x1p1023 - 0.5772156649015329));
  EXPECT_EQ(lgamma_d(HUGE_VAL), HUGE_VAL);
  // lgamma_small_imp's own guard below 2^-52, which lgamma_imp never reaches.
  const double z = 0x1p-60;
  EXPECT_EQ(
      ormix::math::detail::lgamma_small_imp(z, z - 1, z - 2, ormix::math::precision_tag<64>()),
      -std::log(z));
}

}  // namespace
