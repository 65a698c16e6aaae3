// SPDX-License-Identifier: MIT
// Results that depend on the thread's floating-point environment: a thread
// with denormals-are-zero set reads subnormal arguments as zero wherever the
// computation converts or does arithmetic on them, while an export that only
// compares and returns an argument returns it bit for bit; and large lgamma
// arguments raise no overflow on the way to a finite result.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <thread>

#include "float_bits.hpp"
#include "ormix/math/special_functions/lanczos.hpp"
#include "ormix/math/tr1_c99f.h"
#include "table_check.hpp"

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#define ORMIX_TEST_HAVE_DAZ 1
#endif

namespace {

using ormix_test::check;
using ormix_test::errno_sentinel;
using ormix_test::nan;

constexpr int spurious = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

#ifdef ORMIX_TEST_HAVE_DAZ
TEST(Environment, DenormalsAreZero) {
  std::thread([] {  // the mode ends with the thread
    _mm_setcsr(_mm_getcsr() | 0x0040u);
    // widened to double: the argument is a zero of its sign
    check("cbrtf", ormix_cbrtf, {{0x1.0001p-133f, 0.0f, 0}, {-0x1.0001p-133f, -0.0f, 0}});
    check("asinhf", ormix_asinhf, {{0x1p-140f, 0.0f, 0}});
    check("tgammaf", ormix_tgammaf, {{0x1p-140f, nan, EDOM}});  // a pole
    check("truncf", ormix_truncf, {{-0x1p-140f, -0.0f, 0}});
    // compared, then returned as it is
    check("hypotf", ormix_hypotf, {{0x1p-149f, 0, 0x1p-149f, 0}, {0, 0x1p-149f, 0.0f, 0}});
    check("fmaxf", ormix_fmaxf, {{0x1p-149f, 0, 0x1p-149f, 0}, {0, 0x1p-149f, 0.0f, 0}});
    check("fminf", ormix_fminf, {{0x1p-149f, 0, 0x1p-149f, 0}});
  })
      .join();
}
#else
TEST(Environment, DenormalsAreZero) {
  GTEST_SKIP() << "DAZ alone is an x86 mode (MXCSR bit 6); aarch64's FZ is covered by the "
                  "FloatNext and ShortcutEnvironment tests and the sweeps";
}
#endif

// From about 4.874e25 up the Lanczos sums are evaluated scaled; the choice is
// made before anything can overflow.  Up to about 4.1e36 the result is finite.
TEST(Environment, LgammaOfHugeArgumentsRaisesNoOverflow) {
  const double threshold = ormix::math::lanczos::detail::lanczos_scaled_from;
  const float below = std::nextafter(static_cast<float>(threshold), 0.0f);
  for (float x : {below, std::nextafter(below, INFINITY), 1e30f, 1e36f, 4e36f}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const auto r = ormix_test::observe(ormix_lgammaf, x);
    EXPECT_EQ(std::fetestexcept(spurious), 0) << x;
    EXPECT_EQ(r.err, errno_sentinel) << x;
    EXPECT_TRUE(std::isfinite(r.value)) << x;
  }
  EXPECT_TRUE(ormix_test::same_bits(0x1.ada138p+105f, ormix_lgammaf(1e30f)));
  for (double z : {std::nextafter(threshold, 0.0), threshold}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const double s = ormix::math::lanczos::lanczos13m53::lanczos_sum_expG_scaled(z);
    EXPECT_EQ(std::fetestexcept(spurious), 0) << z;
    EXPECT_NEAR(s, 0x1.8d44d6a172145p-8, 1e-17) << z;
  }
}

}  // namespace
