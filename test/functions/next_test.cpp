// SPDX-License-Identifier: MIT
// float_next, float_prior, nextafterf and nexttowardf: the steps around the
// smallest normal and subnormal values, the overflow at the largest finite
// value, errors, and the smallest step under flush-to-zero and
// denormals-are-zero.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#define ORMIX_TEST_HAVE_MXCSR 1
#endif

#include <gtest/gtest.h>

#include "float_bits.hpp"
#include "float_steps.hpp"
#include "float_sweep.hpp"
#include "ormix/math/tr1_c99f.h"
#include "table_check.hpp"

namespace {

using ormix_test::check;
using ormix_test::from_bits;
using ormix_test::in_each;
using ormix_test::inf;
using ormix_test::nan;
using ormix_test::next;
using ormix_test::prior;
using ormix_test::sweep_floats;
using ormix_test::sweep_log;

TEST(FloatNext, Steps) {
  check("float_next", next,
        {
            {0, 0x1p-149f, 0},
            {-0.0f, 0x1p-149f, 0},
            {1, 1 + 0x1p-23f, 0},
            {-1, -1 + 0x1p-24f, 0},
            {-0x1p-126f, -0x1p-126f + 0x1p-149f, 0},  // the step is the smallest value
            {0x1p-126f, 0x1p-126f + 0x1p-149f, 0},    // at scale 2^48
            {0x1p-101f, 0x1p-101f + 0x1p-124f, 0},    // no longer scaled
            {-0x1p-149f, 0, 0},
            {0x1p-149f, 0x1p-148f, 0},
            {-FLT_MAX, std::nextafter(-FLT_MAX, 0.0f), 0},
            {FLT_MAX, inf, ERANGE},
            {-inf, -FLT_MAX, 0},
            {inf, nan, EDOM},
            {nan, nan, EDOM},
        });
}

TEST(FloatPrior, Steps) {
  check("float_prior", prior,
        {
            {0, -0x1p-149f, 0},
            {-0.0f, -0x1p-149f, 0},
            {1, 1 - 0x1p-24f, 0},
            {-1, -1 - 0x1p-23f, 0},
            {0x1p-126f, 0x1p-126f - 0x1p-149f, 0},
            {-0x1p-126f, -0x1p-126f - 0x1p-149f, 0},
            {0x1p-149f, 0, 0},
            {-0x1p-149f, -0x1p-148f, 0},
            {-FLT_MAX, -inf, ERANGE},
            {inf, FLT_MAX, 0},
            {-inf, nan, EDOM},
            {nan, nan, EDOM},
        });
}

// Over a wide sweep every finite float steps to the adjacent bit pattern.
TEST(FloatNext, NeighbourBitPatterns) {
  const auto check = [](float x, sweep_log& log) {
    if (!std::isfinite(x) || std::fabs(x) == FLT_MAX) return;
    const std::uint32_t b = ormix_test::bits(x);
    const bool neg = b >> 31;
    const float up = x == 0 ? 0x1p-149f : from_bits(neg ? (b == 0x80000001u ? 0 : b - 1) : b + 1);
    const float down = x == 0 ? -0x1p-149f : from_bits(neg ? b + 1 : (b == 1 ? 0 : b - 1));
    log.expect_same_bits("next", next(x), up);
    log.expect_same_bits("prior", prior(x), down);
  };
  EXPECT_TRUE(sweep_floats(in_each(ormix_test::default_environment(), 257), check).clean());
}

TEST(Nextafter, Directions) {
  check("nextafterf", ormix_nextafterf,
        {
            {1, 2, 1 + 0x1p-23f, 0},
            {1, 0, 1 - 0x1p-24f, 0},
            {-1, 0, -1 + 0x1p-24f, 0},
            {-0.0f, 0, -0.0f, 0},
            {0, -0.0f, 0, 0},  // equal: x, with its own sign
            {0, 1, 0x1p-149f, 0},
            {0, -1, -0x1p-149f, 0},
            {1, nan, 1 - 0x1p-24f, 0},
            {nan, 1, nan, EDOM},
            {inf, 0, FLT_MAX, 0},
            {inf, inf, inf, 0},
            {-inf, 0, -FLT_MAX, 0},
            {-inf, nan, nan, EDOM},
            {FLT_MAX, inf, inf, ERANGE},
            {-FLT_MAX, -inf, -inf, ERANGE},
            {1, 1 + 0x1p-30f, 1, 0},  // the direction rounds to 1 in float
        });
}

TEST(Nexttoward, LongDoubleDirection) {
  check("nexttowardf", ormix_nexttowardf,
        {
            {1, 1 + 0x1p-30L, 1 + 0x1p-23f},  // decided in long double
            {1, 1 - 0x1p-40L, 1 - 0x1p-24f},
            // below double's precision: the direction is 1 where long
            // double is double (armhf, armel), 1 - 2^-60 elsewhere
            {1, 1 - 0x1p-60L, LDBL_MANT_DIG > DBL_MANT_DIG ? 1 - 0x1p-24f : 1},
            {-0.0f, 0.0L, -0.0f},
            {nan, 1.0L, nan, EDOM},
            {2, std::nanl(""), std::nextafter(2.0f, 0.0f)},
        });
}

// With a float direction nexttowardf is nextafterf, errno included.
TEST(Nexttoward, EqualsNextafterForFloatDirections) {
  const auto check = [](float x, sweep_log& log) {
    for (float y : {0.0f, -0.0f, 1.0f, -1e30f, inf, -inf, nan, x, std::nextafter(x, 0.0f)}) {
      const auto a = ormix_test::observe(ormix_nextafterf, x, y);
      const auto b = ormix_test::observe(ormix_nexttowardf, x, static_cast<long double>(y));
      if (!ormix_test::identical(a, b))
        log.fail([=] {
          return "toward " + ormix_test::describe(y) + ": nextafterf " + ormix_test::describe(a) +
                 ", nexttowardf " + ormix_test::describe(b);
        });
    }
  };
  EXPECT_TRUE(sweep_floats(in_each(ormix_test::default_environment(), 65537), check).clean());
}

// The smallest step follows the calling thread's MXCSR (FTZ, DAZ, both) or,
// on aarch64, its FPCR.FZ.  The modes are set in a thread of its own, which
// ends with them.
#if defined(ORMIX_TEST_HAVE_MXCSR) || defined(__aarch64__)
#ifdef ORMIX_TEST_HAVE_MXCSR
constexpr unsigned flush_modes[] = {0x8000u, 0x0040u, 0x8040u};
unsigned long read_modes() { return _mm_getcsr(); }
void write_modes(unsigned long m) { _mm_setcsr(static_cast<unsigned>(m)); }
#else
constexpr unsigned long flush_modes[] = {1ul << 24};
unsigned long read_modes() {
  unsigned long v;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
  return v;
}
void write_modes(unsigned long m) { __asm__ __volatile__("msr fpcr, %0" : : "r"(m)); }
#endif

TEST(FloatNext, FlushToZeroAndDenormalsAreZero) {
  for (const auto mode : flush_modes) {
    float up = 0, down = 0, after = 0;
    std::thread([&] {
      const unsigned long saved = read_modes();
      write_modes(saved | mode);
      up = ormix_nextafterf(0, 1);
      down = ormix_nextafterf(0, -1);
      write_modes(saved);
      after = ormix_nextafterf(0, 1);
    }).join();
    EXPECT_EQ(up, 0x1p-126f) << std::hex << mode;
    EXPECT_EQ(down, -0x1p-126f) << std::hex << mode;
    EXPECT_EQ(after, 0x1p-149f) << std::hex << mode;
  }
  EXPECT_EQ(ormix_nextafterf(0, 1), 0x1p-149f);  // this thread never changed its modes
}
#else
TEST(FloatNext, FlushToZeroAndDenormalsAreZero) {
  GTEST_SKIP() << "no flush-to-zero control is known for this processor";
}
#endif

}  // namespace
