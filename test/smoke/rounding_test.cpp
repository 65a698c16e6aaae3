// roundf, truncf, lroundf, llroundf and the double trunc and itrunc used
// inside the library: halfway cases, signs of zero, saturation with errno.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "float_bits.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/round.hpp"
#include "ormix/math/special_functions/trunc.hpp"
#include "ormix/math/tr1_c99f.h"

namespace {

using ormix_test::inf;
using ormix_test::nan;

constexpr int sentinel = 4242;

template <class R>
struct row {
  float x;
  R expected;
  int err;  // 0: errno unchanged
};

// One checker for the float and the integer families.
template <class R>
void check(const char* name, R (*f)(float), std::initializer_list<row<R>> rows) {
  for (const auto& c : rows) {
    errno = sentinel;
    const R r = f(c.x);
    if constexpr (std::is_floating_point_v<R>) {
      EXPECT_TRUE(ormix_test::same_bits(c.expected, r)) << name << "(" << ormix_test::describe(c.x) << ")";
    } else {
      EXPECT_EQ(c.expected, r) << name << "(" << ormix_test::describe(c.x) << ")";
    }
    EXPECT_EQ(errno, c.err ? c.err : sentinel) << name << "(" << ormix_test::describe(c.x) << ")";
  }
}

TEST(Round, Float) {
  check<float>("roundf", ormix_roundf,
               {
                   {0.49999997f, 0, 0}, {0.5f, 1, 0}, {1.5f, 2, 0}, {2.5f, 3, 0},
                   {-0.5f, -1, 0}, {-2.5f, -3, 0}, {-1.4f, -1, 0}, {-1.5f, -2, 0},
                   {0, 0, 0}, {-0.0f, 0, 0}, {-0.3f, 0, 0}, {-0.49999997f, 0, 0},  // +0 always
                   {8388609, 8388609, 0}, {-8388609, -8388609, 0}, {0x1p30f, 0x1p30f, 0},
                   {8388607.5f, 8388608, 0}, {-8388607.5f, -8388608, 0},
                   {FLT_MAX, FLT_MAX, 0},
                   {inf, FLT_MAX, ERANGE}, {-inf, -FLT_MAX, ERANGE}, {nan, -FLT_MAX, ERANGE},
                   {-nan, -FLT_MAX, ERANGE},
               });
}

TEST(Trunc, Float) {
  check<float>("truncf", ormix_truncf,
               {
                   {2.7f, 2, 0}, {-2.7f, -2, 0}, {-0.5f, -0.0f, 0}, {-0.0f, -0.0f, 0},
                   {0.99999994f, 0, 0}, {8388609, 8388609, 0}, {-FLT_MAX, -FLT_MAX, 0},
                   {0x1p-149f, 0, 0}, {-0x1p-149f, -0.0f, 0},
                   {inf, FLT_MAX, ERANGE}, {-inf, -FLT_MAX, ERANGE}, {nan, -FLT_MAX, ERANGE},
               });
}

// Both 64-bit targets share the range 2^63 exclusive, -2^63 inclusive.
template <class R>
std::vector<row<R>> integer_rows() {
  constexpr R hi = std::numeric_limits<R>::max(), lo = std::numeric_limits<R>::min();
  return {
      {2.5f, 3, 0},  {-2.5f, -3, 0}, {0.49999997f, 0, 0}, {-0.5f, -1, 0}, {-0.0f, 0, 0},
      {9223371487098961920.0f, 9223371487098961920, 0},  // the largest float below 2^63
      {0x1p63f, hi, ERANGE},                            // 2^63 is one past the maximum
      {-0x1p63f, lo, 0},                                // -2^63 converts exactly
      {1e19f, hi, ERANGE}, {-1e19f, lo, ERANGE},
      {inf, hi, ERANGE}, {-inf, lo, ERANGE}, {nan, lo, ERANGE},
  };
}

TEST(Lround, SaturatesAtBothEnds) {
  for (const auto& c : integer_rows<long>()) check<long>("lroundf", ormix_lroundf, {c});
  for (const auto& c : integer_rows<long long>()) check<long long>("llroundf", ormix_llroundf, {c});
}

TEST(DoubleInternals, TruncAndItrunc) {
  const ormix::math::policies::c_call_policy_inner pol;
  errno = sentinel;
  EXPECT_EQ(ormix::math::trunc(169.0, pol), 169.0);
  EXPECT_EQ(ormix::math::trunc(-1e300, pol), -1e300);
  EXPECT_TRUE(ormix_test::same_bits(-0.0, ormix::math::trunc(-0.75, pol)));
  EXPECT_EQ(errno, sentinel);
  EXPECT_EQ(ormix::math::trunc(std::nan(""), pol), -DBL_MAX);
  EXPECT_EQ(errno, ERANGE);

  const struct {
    double x;
    int expected;
    int err;
  } cases[] = {
      {2147483647.9, INT_MAX, 0}, {2147483648.0, INT_MAX, ERANGE},
      {-2147483648.5, INT_MIN, 0}, {-2147483649.0, INT_MIN, ERANGE},
      {-7.9, -7, 0},              {1e300, INT_MAX, ERANGE},
      {std::nan(""), INT_MIN, ERANGE}, {-INFINITY, INT_MIN, ERANGE},
  };
  for (const auto& c : cases) {
    errno = sentinel;
    EXPECT_EQ(ormix::math::itrunc(c.x, pol), c.expected) << c.x;
    EXPECT_EQ(errno, c.err ? c.err : sentinel) << c.x;
  }
}

}  // namespace
