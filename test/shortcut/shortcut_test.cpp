// SPDX-License-Identifier: MIT
// Every export with a shortcut against its documented path alone: the same
// bits and the same errno on every input of a strided sweep (every one with
// ORMIX_SHORTCUT_STEP=1, the exhaustive label), in the default environment and
// in every other one, where the shortcut must step aside.  The share of
// inputs that fall back to the documented path is printed, over all floats and
// over the benchmark's range.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "float_bits.hpp"
#include "fp_env.hpp"
#include "ormix/math/tools/environment.hpp"
#include "params.hpp"
#include "shortcut_cases.hpp"
#include "table_check.hpp"

namespace {

using ormix_test::shortcut_case;

// Every step-th float pattern; by default 251 (1021 for the costlier check of
// the bound against the long double functions).
std::uint64_t sweep_step(std::uint64_t fallback = 251) {
  const char* s = std::getenv("ORMIX_SHORTCUT_STEP");
  return s ? std::strtoull(s, nullptr, 10) : fallback;
}

// Runs body(first, last) over [0, 2^32) in slices on every core.
template <class Body>
void in_parallel(std::uint64_t step, Body body) {
  constexpr std::uint64_t total = std::uint64_t(1) << 32;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const std::uint64_t slice = (std::uint64_t(1) << 24) * step;
  std::atomic<std::uint64_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (std::uint64_t b; (b = next.fetch_add(slice)) < total;)
        body(b, std::min(total, b + slice));
    });
  for (std::thread& t : pool) t.join();
}

struct mismatch_count {
  std::atomic<std::uint64_t> count{0};
  std::atomic<std::uint32_t> first{0};
};

// Counts the inputs among every step-th pattern of [b, e) where the export
// and the documented path differ in bits or errno.
void compare_range(const shortcut_case& c, std::uint64_t b, std::uint64_t e, std::uint64_t step,
                   mismatch_count& m) {
  for (std::uint64_t i = (b + step - 1) / step * step; i < e; i += step) {
    const float x = std::bit_cast<float>(static_cast<std::uint32_t>(i));
    if (!ormix_test::identical(ormix_test::observe(c.exported, x),
                               ormix_test::observe(c.documented, x)) &&
        m.count.fetch_add(1) == 0)
      m.first = static_cast<std::uint32_t>(i);
  }
}

class Shortcut : public ::testing::TestWithParam<const shortcut_case*> {};

TEST_P(Shortcut, EqualsTheDocumentedPath) {
  const shortcut_case& c = *GetParam();
  const std::uint64_t step = sweep_step();
  mismatch_count m;
  in_parallel(step, [&](std::uint64_t b, std::uint64_t e) { compare_range(c, b, e, step, m); });
  EXPECT_EQ(m.count.load(), 0u) << c.name << ": first at "
                                << ormix_test::describe(ormix_test::from_bits(m.first));
}

// Outside the default environment the shortcut steps aside: the export is
// the documented path, whatever each of them gives there.
TEST_P(Shortcut, StepsAsideOutsideTheDefaultEnvironment) {
  const shortcut_case& c = *GetParam();
  for (const ormix_tools::fp_environment& env : ormix_tools::all_fp_environments()) {
    if (env.is_default()) continue;
    mismatch_count m;
    std::thread([&] {
      ASSERT_TRUE(env.apply());
      compare_range(c, 0, std::uint64_t(1) << 32, 65521, m);
    }).join();
    EXPECT_EQ(m.count.load(), 0u) << c.name << " in " << env.name() << ": first at "
                                  << ormix_test::describe(ormix_test::from_bits(m.first));
  }
}

// The approximation's relative error, against the function in long double,
// stays below its claimed bound wherever it answers.  The long double
// reference is good to about 2^-63, far below any bound a shortcut claims.
TEST_P(Shortcut, ApproximationWithinItsBound) {
  const shortcut_case& c = *GetParam();
  const std::uint64_t step = sweep_step(1021);
  std::atomic<std::uint64_t> worse{0};
  std::atomic<std::uint32_t> first{0};
  std::atomic<std::uint64_t> worst_bits{0};  // the largest error seen, as double bits
  in_parallel(step, [&](std::uint64_t b, std::uint64_t e) {
    double worst = 0;
    for (std::uint64_t i = (b + step - 1) / step * step; i < e; i += step) {
      const float x = std::bit_cast<float>(static_cast<std::uint32_t>(i));
      double y;
      if (!c.approx(x, y)) continue;
      const long double ref = c.reference(x);
      const double err = static_cast<double>(fabsl((y - ref) / ref));
      if (err > worst) worst = err;
      if (!(err < std::ldexp(1.0, -c.bound_bits)) && worse.fetch_add(1) == 0)
        first = static_cast<std::uint32_t>(i);
    }
    for (std::uint64_t seen = worst_bits;
         std::bit_cast<double>(seen) < worst &&
         !worst_bits.compare_exchange_weak(seen, std::bit_cast<std::uint64_t>(worst));) {
    }
  });
  std::printf("%-8s approximation: largest relative error 2^%.2f (bound 2^-%d)\n", c.name,
              std::log2(std::bit_cast<double>(worst_bits.load())), c.bound_bits);
  EXPECT_EQ(worse.load(), 0u) << c.name << ": first beyond the bound at "
                              << ormix_test::describe(ormix_test::from_bits(first));
}

// The share of inputs the shortcut leaves to the documented path: over every
// step-th float pattern, and over 2^20 inputs drawn uniformly from the
// benchmark's range.  Reported, not bounded; a shortcut that settles nothing
// in its range is a fault.
TEST_P(Shortcut, FallbackRate) {
  const shortcut_case& c = *GetParam();
  const std::uint64_t step = sweep_step();
  std::atomic<std::uint64_t> fallbacks{0}, total{0};
  in_parallel(step, [&](std::uint64_t b, std::uint64_t e) {
    std::uint64_t f = 0, n = 0;
    for (std::uint64_t i = (b + step - 1) / step * step; i < e; i += step, ++n) {
      float r;
      if (!c.settles(std::bit_cast<float>(static_cast<std::uint32_t>(i)), r)) ++f;
    }
    fallbacks += f;
    total += n;
  });
  std::uint64_t range_fallbacks = 0;
  constexpr std::uint64_t samples = 1 << 20;
  std::uint64_t s = 0x9e3779b97f4a7c15u;
  for (std::uint64_t i = 0; i < samples; ++i) {
    s = s * 6364136223846793005u + 1442695040888963407u;
    const double u = static_cast<double>(s >> 11) * 0x1p-53;
    const float x = static_cast<float>(c.lo + (c.hi - c.lo) * u);
    float r;
    if (!c.settles(x, r)) ++range_fallbacks;
  }
  const double all = 100.0 * static_cast<double>(fallbacks) / static_cast<double>(total);
  const double range = 100.0 * static_cast<double>(range_fallbacks) / samples;
  std::printf("%-8s falls back on %.4f%% of all floats, %.4f%% of [%g, %g]\n", c.name, all, range,
              c.lo, c.hi);
  RecordProperty("fallback_all_percent", std::to_string(all));
  RecordProperty("fallback_range_percent", std::to_string(range));
  EXPECT_LT(range_fallbacks, samples) << c.name << ": the shortcut settles nothing in its range";
}

#if defined(__x86_64__) || defined(__SSE2__)
// The arithmetic probes of the environment answer what the MXCSR says, in
// every environment, with every exception flag clear or raised.
TEST(ShortcutEnvironment, ProbesAgreeWithTheMxcsr) {
  for (const ormix_tools::fp_environment& env : ormix_tools::all_fp_environments()) {
    for (const unsigned flags : {0x00u, 0x3fu}) {
      bool default_env = false, kept = false;
      unsigned csr = 0;
      std::thread([&] {
        ASSERT_TRUE(env.apply());
        _mm_setcsr(_mm_getcsr() | flags);
        default_env = ormix::math::tools::default_fp_environment();
        kept = ormix::math::tools::subnormal_operands_kept();
        csr = _mm_getcsr();
      }).join();
      EXPECT_EQ(default_env, (csr & 0xE040u) == 0) << env.name() << ", flags " << flags;
      EXPECT_EQ(default_env, env.is_default()) << env.name();
      EXPECT_EQ(kept, (csr & 0x0040u) == 0) << env.name() << ", flags " << flags;
    }
  }
}
#elif defined(__aarch64__)
// The same answers from the FPCR: RMode (bits 22-23) and FZ (bit 24), with
// every cumulative exception flag in the FPSR clear or raised.
TEST(ShortcutEnvironment, ProbesAgreeWithTheFpcr) {
  for (const ormix_tools::fp_environment& env : ormix_tools::all_fp_environments()) {
    for (const unsigned long flags : {0x00ul, 0x9ful}) {
      bool default_env = false, kept = false;
      unsigned long fpcr = 0;
      std::thread([&] {
        ASSERT_TRUE(env.apply());
        unsigned long fpsr;
        __asm__ __volatile__("mrs %0, fpsr" : "=r"(fpsr));
        __asm__ __volatile__("msr fpsr, %0" : : "r"(fpsr | flags));
        default_env = ormix::math::tools::default_fp_environment();
        kept = ormix::math::tools::subnormal_operands_kept();
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
      }).join();
      EXPECT_EQ(default_env, (fpcr & (7ul << 22)) == 0) << env.name() << ", flags " << flags;
      EXPECT_EQ(default_env, env.is_default()) << env.name();
      EXPECT_EQ(kept, (fpcr & (1ul << 24)) == 0) << env.name() << ", flags " << flags;
    }
  }
}
#else
TEST(ShortcutEnvironment, ProbesAgreeWithTheMxcsr) {
  GTEST_SKIP() << "the environment is not read on this processor; shortcuts stay off";
}
#endif

INSTANTIATE_TEST_SUITE_P(Exports, Shortcut, ::testing::ValuesIn(ormix_test::shortcut_cases()),
                         ormix_test::param_name<shortcut_case>);

}  // namespace
