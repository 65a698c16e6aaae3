// SPDX-License-Identifier: MIT
// The call frame: policy records, error actions at both levels, the checked
// narrowing conversion, the limits, tolerances and constants.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

#include "float_bits.hpp"
#include "ormix/math/constants/constants.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/iteration_tolerance.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/tools/big_constant.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/promotion.hpp"
#include "platform_abi.hpp"
#include "table_check.hpp"

namespace {

using namespace ormix::math;
using ormix_test::check;
using ormix_test::encoded;
using ormix_test::same_bits;
using policies::c_call_policy;
using policies::c_call_policy_inner;
using policies::errno_action;

// ---- policy records ----

template <class P>
constexpr bool all_errno_action =
    P::domain_error_type::value == errno_action&& P::pole_error_type::value ==
    errno_action&& P::overflow_error_type::value == errno_action&& P::underflow_error_type::value ==
    errno_action&& P::denorm_error_type::value == errno_action&& P::evaluation_error_type::value ==
    errno_action&& P::rounding_error_type::value == errno_action;

static_assert(errno_action == 1);
static_assert(all_errno_action<c_call_policy> && all_errno_action<c_call_policy_inner>);
static_assert(c_call_policy::promote_float_type::value &&
              c_call_policy::promote_double_type::value);
static_assert(!c_call_policy_inner::promote_float_type::value &&
              !c_call_policy_inner::promote_double_type::value);
static_assert(std::is_empty_v<c_call_policy> && sizeof(c_call_policy_inner) == 1);

using canonical20 = policies::with_precision_t<c_call_policy, policies::digits2<20>>;
static_assert(std::is_same_v<
              canonical20,
              policies::policy<
                  policies::domain_error<errno_action>, policies::pole_error<errno_action>,
                  policies::overflow_error<errno_action>, policies::underflow_error<errno_action>,
                  policies::denorm_error<errno_action>, policies::evaluation_error<errno_action>,
                  policies::rounding_error<errno_action>, policies::digits2<20>>>);

static_assert(std::is_same_v<tools::promote_args<float>::type, float>);
static_assert(std::is_same_v<tools::promote_args<float, float>::type, float>);
static_assert(std::is_same_v<tools::promote_args<float, c_call_policy>::type, float>);
static_assert(std::is_same_v<tools::promote_args<double>::type, double>);
static_assert(std::is_same_v<tools::promote_args<double, c_call_policy_inner>::type, double>);
static_assert(std::is_same_v<tools::promote_args_permissive<float, float>::type, float>);

// ---- limits, tolerances, constants: exact values ----

TEST(Limits, ExactValues) {
  EXPECT_EQ(tools::max_value<float>(), 0x1.fffffep127f);
  EXPECT_EQ(static_cast<double>(tools::max_value<float>()), 3.4028234663852886e+38);
  EXPECT_EQ(tools::min_value<float>(), 0x1p-126f);
  EXPECT_EQ(tools::epsilon<float>(), 0x1p-23f);
  EXPECT_EQ(tools::digits<float>(), 24);
  EXPECT_EQ(tools::max_value<double>(), 0x1.fffffffffffffp1023);
  EXPECT_EQ(tools::min_value<double>(), 0x1p-1022);
  EXPECT_EQ(tools::epsilon<double>(), 0x1p-52);
}

TEST(Tolerances, ExactValues) {
  EXPECT_EQ(tools::root_epsilon<double>(), 0x1p-26);
  EXPECT_EQ(tools::forth_root_epsilon<double>(), 0x1p-13);
  EXPECT_EQ(tools::log_max_value<double>(), 709.0);
  EXPECT_LT(tools::log_max_value<double>(), std::log(tools::max_value<double>()));
  EXPECT_GT(709.5, tools::log_max_value<double>());  // beyond the bound though exp(709.5) is finite
  EXPECT_EQ((policies::get_epsilon<double, canonical20>()), 0x1p-19);
  EXPECT_EQ((policies::get_epsilon<double, canonical20>()), 0x1p33 * tools::epsilon<double>());
}

TEST(Constants, ExactValues) {
  EXPECT_TRUE(same_bits(0x1.921fb54442d18p+1, constants::pi<double>()));
  EXPECT_TRUE(same_bits(0x1.2788cfc6fb619p-1, constants::euler<double>()));
  EXPECT_TRUE(same_bits(0x1p-1, constants::half<double>()));
  EXPECT_TRUE(same_bits(0x1.62e42fefa39efp-1, constants::ln_two<double>()));
  EXPECT_EQ(constants::pi<double>(), (constants::pi<double, policies::policy<>>()));
}

TEST(Constants, BigValueRoundsTheLongDoubleLiteral) {
  // 1/3 with a 64-bit significand, rounded once more to 53 bits.
  const long double third = 0.333333333333333333342368351437379203947L;
  EXPECT_EQ(tools::make_big_value<double>(third, "0.333333333333333333342368351437379203947",
                                          std::true_type(), std::false_type()),
            static_cast<double>(third));
  EXPECT_EQ(tools::make_big_value<double>(1.5L, "1.5", std::true_type(), std::false_type()), 1.5);
}

// ---- error actions ----

TEST(ErrorActions, FallbackValuesAndErrno) {
  const c_call_policy pol;
  errno = 0;
  // the platform's default quiet NaN: 0x7fc00000 (0x7fbfffff on legacy MIPS)
  EXPECT_TRUE(same_bits(ormix_test::from_bits(ormix_test::default_nan_bits),
                        policies::raise_domain_error<float>("f", nullptr, 2.0f, pol)));
  EXPECT_EQ(errno, EDOM);
  errno = 0;
  EXPECT_TRUE(
      same_bits(ormix_test::from_bits64(ormix_test::default_nan_bits64),
                policies::raise_domain_error<double>("f", nullptr, 2.0, c_call_policy_inner())));
  EXPECT_EQ(errno, EDOM);

  errno = 0;  // a pole is a domain error
  EXPECT_TRUE(
      same_bits(ormix_test::from_bits64(ormix_test::default_nan_bits64),
                policies::raise_pole_error<double>("f", nullptr, 0.0, c_call_policy_inner())));
  EXPECT_EQ(errno, EDOM);

  errno = 0;
  EXPECT_TRUE(same_bits(std::numeric_limits<float>::infinity(),
                        policies::raise_overflow_error<float>("f", nullptr, pol)));
  EXPECT_EQ(errno, ERANGE);

  errno = 0;  // +0, never -0
  EXPECT_TRUE(
      same_bits(0.0, policies::raise_underflow_error<double>("f", nullptr, c_call_policy_inner())));
  EXPECT_EQ(errno, ERANGE);

  errno = 0;
  EXPECT_TRUE(same_bits(
      -1e-310, policies::raise_denorm_error<double>("f", nullptr, -1e-310, c_call_policy_inner())));
  EXPECT_EQ(errno, ERANGE);
}

TEST(ErrorActions, MessageTextHasNoEffect) {
  const auto raise = [](const char* message) {
    return policies::raise_domain_error<float>("f", message, 1.0f, c_call_policy());
  };
  EXPECT_TRUE(ormix_test::identical(ormix_test::observe(raise, nullptr),
                                    ormix_test::observe(raise, "custom %1%")));
}

TEST(ErrorActions, LastErrorWins) {
  errno = 0;
  policies::raise_overflow_error<double>("f", nullptr, c_call_policy_inner());
  policies::raise_domain_error<double>("f", nullptr, 1.0, c_call_policy_inner());
  EXPECT_EQ(errno, EDOM);
  policies::raise_underflow_error<double>("f", nullptr, c_call_policy_inner());
  EXPECT_EQ(errno, ERANGE);
}

// Rounding errors: the extreme on the side of the value; zero and NaN count
// as negative.
template <class Target, class T>
void expect_rounding(T value, Target expected) {
  errno = 0;
  const Target got =
      policies::raise_rounding_error("f", nullptr, value, Target(0), c_call_policy());
  EXPECT_EQ(errno, ERANGE) << value;
  if constexpr (std::is_floating_point_v<Target>)
    EXPECT_TRUE(same_bits(expected, got)) << value;
  else
    EXPECT_EQ(expected, got) << value;
}

TEST(ErrorActions, RoundingFallbacks) {
  const float fmax = tools::max_value<float>();
  for (float v : {2.0f, 0x1p100f, ormix_test::inf}) expect_rounding<float>(v, fmax);
  for (float v : {-2.0f, 0.0f, -0.0f, ormix_test::nan, -ormix_test::inf})
    expect_rounding<float>(v, -fmax);

  const double dmax = tools::max_value<double>();
  expect_rounding<double>(1e300, dmax);
  expect_rounding<double>(std::nan(""), -dmax);

  expect_rounding<long>(1e30f, LONG_MAX);
  expect_rounding<long>(-1e30f, LONG_MIN);
  expect_rounding<long>(ormix_test::nan, LONG_MIN);
  expect_rounding<long long>(ormix_test::inf, LLONG_MAX);
  expect_rounding<long long>(-0.0f, LLONG_MIN);
  expect_rounding<int>(3e9, INT_MAX);
  expect_rounding<int>(std::nan(""), INT_MIN);
}

TEST(ErrorActions, ActionLevelIsCalledDirectly) {
  errno = 0;
  EXPECT_TRUE(same_bits(0.0f, policies::detail::raise_underflow_error<float>(
                                  "f", nullptr, policies::underflow_error<errno_action>())));
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_TRUE(std::isnan(
      policies::detail::raise_pole_error("f", "m", 1.0f, policies::pole_error<errno_action>())));
  EXPECT_EQ(errno, EDOM);
}

// ---- checked narrowing ----

float to_float_cast(double v) {
  return policies::checked_narrowing_cast<float, c_call_policy_inner>(v, "f");
}
double to_double_cast(double v) {
  return policies::checked_narrowing_cast<double, c_call_policy_inner>(v, "f");
}

constexpr double fmax_d = 0x1.fffffep127;
constexpr double tie_to_inf = 0x1p128 - 0x1p103;  // halfway between max and 2^128

const ormix_test::row<float(double)> to_float[] = {
    {1.5, encoded{0x3fc00000u}, 0},
    {fmax_d, encoded{0x7f7fffffu}, 0},
    {fmax_d + 0x1p75, encoded{0x7f7fffffu}, ERANGE},      // just above max: max, reported
    {tie_to_inf - 0x1p75, encoded{0x7f7fffffu}, ERANGE},  // just below the tie
    {tie_to_inf, encoded{0x7f800000u}, ERANGE},           // the tie rounds to infinity
    {0x1p128, encoded{0x7f800000u}, ERANGE},
    {-(fmax_d + 0x1p75), encoded{0xff7fffffu}, ERANGE},  // sign kept
    {-tie_to_inf, encoded{0xff800000u}, ERANGE},
    {INFINITY, encoded{0x7f800000u}, ERANGE},
    {-INFINITY, encoded{0xff800000u}, ERANGE},
    {1e-50, encoded{0x00000000u}, ERANGE},                   // underflow: +0
    {-1e-50, encoded{0x00000000u}, ERANGE},                  // ... whatever the sign
    {0x1p-150, encoded{0x00000000u}, ERANGE},                // tie to even: zero
    {0x1.0000000000001p-150, encoded{0x00000001u}, ERANGE},  // rounds up to 2^-149
    {0x1p-149, encoded{0x00000001u}, ERANGE},
    {1e-40, encoded{0x000116c2u}, ERANGE},  // subnormal result returned
    {-0x1p-127, encoded{0x80400000u}, ERANGE},
    {0x1p-126 - 0x1p-160, encoded{0x00800000u}, ERANGE},  // rounds up to 2^-126, still reported
    {0x1p-126, encoded{0x00800000u}, 0},
    {0.0, encoded{0x00000000u}, 0},
    {-0.0, encoded{0x80000000u}, 0},
};

TEST(CheckedNarrowing, ToFloat) { check("checked_narrowing_cast<float>", to_float_cast, to_float); }

TEST(CheckedNarrowing, NanPassesUntouched) {
  check("checked_narrowing_cast<float>", to_float_cast, {{std::nan(""), NAN}});
  check("checked_narrowing_cast<double>", to_double_cast, {{-std::nan(""), NAN}});
}

// The value always passes unchanged; only errno tells.
TEST(CheckedNarrowing, ToDouble) {
  check("checked_narrowing_cast<double>", to_double_cast,
        {
            {INFINITY, INFINITY, ERANGE},
            {-INFINITY, -INFINITY, ERANGE},
            {0x1.fffffffffffffp1023, 0x1.fffffffffffffp1023, 0},
            {0x1p-1022, 0x1p-1022, 0},
            {1e-310, 1e-310, ERANGE},
            {-0x1p-1074, -0x1p-1074, ERANGE},
            {0.0, 0.0, 0},
            {-0.0, -0.0, 0},
            {-2.5, -2.5, 0},
        });
}

}  // namespace
