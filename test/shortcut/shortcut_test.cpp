// SPDX-License-Identifier: MIT
// Every export with a shortcut against its documented path alone: the same
// bits and the same errno on every input of a strided sweep in each rounding
// mode (every input with ORMIX_SHORTCUT_STEP=1, the exhaustive label), and on
// a coarser one in every environment.  The export's computation in each
// arithmetic the processor offers (separate and fused) is held to the same,
// and so is each one's approximation to its bound, in each rounding mode; the
// rounding test and the narrowing at their edges.  The share of inputs that
// fall back to the documented path is printed, over all floats and over the
// benchmark's range.
#include "ormix/math/shortcuts/shortcut.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "exports.hpp"
#include "float_bits.hpp"
#include "float_sweep.hpp"
#include "fp_env.hpp"
#include "fp_guard.hpp"
#include "params.hpp"
#include "shortcut_cases.hpp"
#include "table_check.hpp"

namespace {

using ormix_test::in_each;
using ormix_test::rounding_modes;
using ormix_test::shortcut_case;
using ormix_test::sweep_floats;

// Every step-th float pattern; by default 251 (1021 for the costlier check of
// the bound against the long double functions).
std::uint64_t sweep_step(std::uint64_t fallback = 251) {
  return ormix_test::step_from_environment("ORMIX_SHORTCUT_STEP", fallback);
}

// The export, its computation in each arithmetic, and the documented path on
// x: the same bits and the same errno.  The documented path runs once.
void compare(const shortcut_case& c, float x, ormix_test::sweep_log& log) {
  const auto documented = ormix_test::observe(c.documented, x);
  const auto check = [&](const char* what, float (*f)(float)) {
    const auto got = ormix_test::observe(f, x);
    if (!ormix_test::identical(got, documented))
      log.fail([=] {
        return std::string(what) + " " + ormix_test::describe(got) + ", the documented path " +
               ormix_test::describe(documented);
      });
  };
  check("the export", c.exported);
  for (const ormix_test::shortcut_variant& v : c.variants) check(v.arithmetic, v.call);
}

class Shortcut : public ::testing::TestWithParam<const shortcut_case*> {};

// In each rounding mode, every step-th input (every input under the
// exhaustive label).
TEST_P(Shortcut, EqualsTheDocumentedPathInEachRoundingMode) {
  const shortcut_case& c = *GetParam();
  const auto check = [&](float x, ormix_test::sweep_log& log) { compare(c, x, log); };
  EXPECT_TRUE(sweep_floats(in_each(rounding_modes(), sweep_step()), check).clean()) << c.name;
}

// The edges of the regions where a shortcut settles the result without an
// approximation, one float either side and both signs where the region is
// symmetric, in each rounding mode: the export and each arithmetic give the
// documented result there.  (A boundary moved by one float, 5.8 of erff's
// for one, changes a result only in a directed mode, and the strided sweep
// does not reach it.)
TEST(SettledEdges, EachGivesTheDocumentedResultInEachRoundingMode) {
  const struct {
    const char* name;
    float at;
    bool both_signs;
  } edges[] = {
      {"asinhf", 0x1p-26f, true},        // x itself below
      {"atanhf", 0x1p-26f, true},        // x itself below
      {"erff", 0x1p-27f, true},          // linear below
      {"erff", 4, true},                 // 1 - 2^-30 from 4
      {"erff", 5.8f, true},              // 1 from 5.8
      {"erfcf", 0x1p-30f, true},         // 1 - x 2/sqrt(pi) below
      {"erfcf", 0.5f, false},            // 1 - erf(x) below
      {"erfcf", -4, false},              // 2 - 2^-30 from -4
      {"erfcf", -26, false},             // refused from -26
      {"erfcf", -28, false},             // 2 from -28
      {"erfcf", 10.125f, false},         // 2^-160 from 10.125
      {"erfcf", 26, false},              // refused from 26
      {"erfcf", 28, false},              // 0 from 28
      {"expm1f", 0x1p-52f, true},        // x itself below
      {"expm1f", -18, false},            // -1 + 2^-30 from -18 down
      {"expm1f", 0x1.62e43p+6f, false},  // overflow from here
      {"expm1f", -708, false},           // refused below -708
      {"expm1f", -709, false},           // -1 from -709 down
      {"tgammaf", 36, false},            // 2^200 from 36
      {"tgammaf", 171, false},           // refused above 171
      {"tgammaf", 172, false},           // +inf from 172
  };
  for (const auto& e : edges) {
    const shortcut_case* c = nullptr;
    for (const shortcut_case& k : ormix_test::shortcut_cases())
      if (std::string(k.name) == e.name) c = &k;
    ASSERT_NE(c, nullptr) << e.name << " has no shortcut";
    std::vector<float> xs;
    for (float v : {std::nextafter(e.at, -INFINITY), e.at, std::nextafter(e.at, INFINITY)}) {
      xs.push_back(v);
      if (e.both_signs) xs.push_back(-v);
    }
    for (const ormix_tools::fp_environment& env : rounding_modes()) {
      const ormix_test::scoped_fp_environment guard(env);
      ASSERT_TRUE(guard.applied()) << env.name();
      for (float x : xs) {
        const auto documented = ormix_test::observe(c->documented, x);
        std::vector<std::pair<const char*, float (*)(float)>> calls{{"the export", c->exported}};
        for (const ormix_test::shortcut_variant& v : c->variants)
          calls.push_back({v.arithmetic, v.call});
        for (const auto& [what, f] : calls) {
          const auto got = ormix_test::observe(f, x);
          EXPECT_TRUE(ormix_test::identical(got, documented))
              << e.name << "(" << ormix_test::describe(x) << ") in " << env.name() << ": " << what
              << " " << ormix_test::describe(got) << ", the documented path "
              << ormix_test::describe(documented);
        }
      }
    }
  }
}

// In every environment, flush-to-zero and denormals-are-zero included, every
// 4099th input (ORMIX_SHORTCUT_ENV_STEP): the shortcut needs no environment
// to give the documented result.
TEST_P(Shortcut, EqualsTheDocumentedPathInEveryEnvironment) {
  const shortcut_case& c = *GetParam();
  const std::uint64_t step = ormix_test::step_from_environment("ORMIX_SHORTCUT_ENV_STEP", 4099);
  const auto check = [&](float x, ormix_test::sweep_log& log) { compare(c, x, log); };
  EXPECT_TRUE(sweep_floats(in_each(ormix_tools::all_fp_environments(), step), check).clean())
      << c.name;
}

// Where the shortcut answers with an approximation, its relative error
// against the function in long double stays below its claimed bound, in each
// rounding mode.  The long double reference is good to about 2^-63, far below
// any bound a shortcut claims.
TEST_P(Shortcut, ApproximationWithinItsBound) {
  const shortcut_case& c = *GetParam();
  const double bound = std::ldexp(1.0, -c.bound_bits);
  for (const ormix_test::shortcut_variant& v : c.variants) {
    const ormix_test::sweep_report r = sweep_floats(
        in_each(rounding_modes(), sweep_step(1021)), [&](float x, ormix_test::sweep_log& log) {
          double y;
          if (v.approx(x, y) != ormix::math::shortcuts::shortcut_answer::approximate) return;
          const long double ref = c.reference(x);
          const double err = static_cast<double>(fabsl((y - ref) / ref));
          log.tally(err);
          if (!(err < bound))
            log.fail([=] {
              char buf[160];
              std::snprintf(buf, sizeof buf, "%a against %La: relative error 2^%.2f", y, ref,
                            std::log2(err));
              return std::string(buf);
            });
        });
    for (const ormix_test::part_outcome& p : r.parts)
      std::printf("%-8s %-8s %-12s approximation: largest relative error 2^%.2f (bound 2^-%d)\n",
                  c.name, v.arithmetic, p.env.name().c_str(), std::log2(std::max(p.largest, 0.0)),
                  c.bound_bits);
    EXPECT_TRUE(r.clean()) << c.name << " " << v.arithmetic << ": beyond the bound 2^-"
                           << c.bound_bits;
  }
}

// The share of inputs the shortcut leaves to the documented path: over every
// step-th float pattern, and over 2^20 inputs drawn uniformly from the
// benchmark's range.  Reported, not bounded; a shortcut that settles nothing
// in its range is a fault.
TEST_P(Shortcut, FallbackRate) {
  const shortcut_case& c = *GetParam();
  for (const ormix_test::shortcut_variant& v : c.variants) {
    const ormix_test::sweep_report r =
        sweep_floats(in_each(ormix_test::default_environment(), sweep_step()),
                     [&](float x, ormix_test::sweep_log& log) {
                       if (float out; !v.settles(x, out)) log.tally();
                     });
    const std::uint64_t fallbacks = r.parts[0].tallied, total = r.parts[0].checked;
    std::uint64_t range_fallbacks = 0;
    constexpr std::uint64_t samples = 1 << 20;
    std::uint64_t s = 0x9e3779b97f4a7c15u;
    for (std::uint64_t i = 0; i < samples; ++i) {
      s = s * 6364136223846793005u + 1442695040888963407u;
      const double u = static_cast<double>(s >> 11) * 0x1p-53;
      const float x = static_cast<float>(c.lo + (c.hi - c.lo) * u);
      if (float out; !v.settles(x, out)) ++range_fallbacks;
    }
    const double all = 100.0 * static_cast<double>(fallbacks) / static_cast<double>(total);
    const double range = 100.0 * static_cast<double>(range_fallbacks) / samples;
    std::printf("%-8s %-8s falls back on %.4f%% of all floats, %.4f%% of [%g, %g]\n", c.name,
                v.arithmetic, all, range, c.lo, c.hi);
    RecordProperty(std::string("fallback_all_percent_") + v.arithmetic, std::to_string(all));
    RecordProperty(std::string("fallback_range_percent_") + v.arithmetic, std::to_string(range));
    EXPECT_LT(range_fallbacks, samples)
        << c.name << " " << v.arithmetic << ": the shortcut settles nothing in its range";
  }
}

// The rounding test at its edges, for a bound of 2^-42 (a margin of 2^12
// units in the last place): y is refused within the margin of a float or of a
// midpoint between two, at 24 bits, and accepted beyond it.
TEST(RoundingTest, RefusesExactlyWithinTheMarginOfEveryBoundary) {
  using ormix::math::shortcuts::clear_of_rounding_boundaries;
  constexpr std::uint64_t margin = 1u << 12;
  constexpr std::uint64_t half = std::uint64_t(1) << 28;  // a midpoint, in dropped bits
  for (const double base : {1.0, -1.5, 0x1p-140, 0x1.fffffep+127, 0x1p-1022}) {
    const std::uint64_t b = std::bit_cast<std::uint64_t>(base);  // dropped bits all 0
    const auto at = [&](std::uint64_t low) { return std::bit_cast<double>(b + low); };
    const auto below = [&](std::uint64_t low) { return std::bit_cast<double>(b + 2 * half - low); };
    for (const std::uint64_t point : {std::uint64_t(0), half}) {
      EXPECT_FALSE(clear_of_rounding_boundaries<42>(at(point))) << base;
      EXPECT_FALSE(clear_of_rounding_boundaries<42>(at(point + margin))) << base;
      EXPECT_TRUE(clear_of_rounding_boundaries<42>(at(point + margin + 1))) << base;
      EXPECT_FALSE(clear_of_rounding_boundaries<42>(below(2 * half - point + margin))) << base;
      EXPECT_TRUE(clear_of_rounding_boundaries<42>(below(2 * half - point + margin + 1))) << base;
    }
    EXPECT_FALSE(clear_of_rounding_boundaries<42>(below(margin))) << base;  // just below a float
    EXPECT_TRUE(clear_of_rounding_boundaries<42>(below(margin + 1))) << base;
  }
  EXPECT_FALSE(clear_of_rounding_boundaries<42>(0.0));
}

// What the rounding test promises: a y it accepts narrows to the same float
// as every value within its margin, in each rounding mode.  Checked on y drawn
// from every binade of the float range and beyond it, subnormal results
// included.
TEST(RoundingTest, AcceptedValuesNarrowLikeTheirNeighbourhood) {
  using ormix::math::shortcuts::clear_of_rounding_boundaries;
  for (const ormix_tools::fp_environment& env : rounding_modes()) {
    std::uint64_t bad = 0, accepted = 0;
    {
      const ormix_test::scoped_fp_environment guard(env);
      ASSERT_TRUE(guard.applied()) << env.name();
      std::uint64_t s = 0x243f6a8885a308d3u;
      for (int i = 0; i < 1 << 20; ++i) {
        s = s * 6364136223846793005u + 1442695040888963407u;
        // Exponents from 2^-160 to 2^130; the dropped bits near a boundary,
        // above or below it, three times in four.
        const std::uint64_t exponent = 863 + (s >> 40) % 291;
        std::uint64_t fraction = s >> 12;
        const std::uint64_t off = (s >> 3) & 0x7fffu;
        if ((s & 3) == 1) fraction = (fraction & ~std::uint64_t(0x0fff'ffff)) | off;
        if ((s & 3) == 2) fraction = (fraction & ~std::uint64_t(0x0fff'ffff)) | (0x0fff'ffff - off);
        if ((s & 3) == 3) fraction = (fraction & ~std::uint64_t(0x1fff'ffff)) | (0x1fff'ffff - off);
        const double y = std::bit_cast<double>(((s & 4) << 61) | (exponent << 52) | fraction);
        if (!clear_of_rounding_boundaries<42>(y)) continue;
        ++accepted;
        const float r = ormix::math::tools::value_barrier(static_cast<float>(y));
        for (const double f : {1 - 0x1p-41, 1 + 0x1p-41}) {
          const double near = ormix::math::tools::value_barrier(y * f);
          if (!ormix_test::same_bits(static_cast<float>(near), r) && bad++ < 5)
            ADD_FAILURE() << env.name() << ": " << std::hexfloat << y << " and " << near;
        }
      }
    }
    EXPECT_EQ(bad, 0u) << env.name();
    EXPECT_GT(accepted, 1u << 18) << env.name();
  }
}

// Inside [2^-126, FLT_MAX] the conversion alone narrows; outside it the
// documented narrowing runs.
TEST(RoundingTest, TheNarrowingRunsOutsideTheNormalRange) {
  struct recorder {
    int* calls;
    float operator()(double y) const {
      ++*calls;
      return static_cast<float>(y);
    }
  };
  const auto narrowed = [](double y) {
    int calls = 0;
    ormix::math::shortcuts::narrow_as_documented(y, recorder{&calls});
    return calls;
  };
  const double flt_max = 0x1.fffffep+127;
  for (const double y : {0x1p-126, -0x1p-126, flt_max, -flt_max, 1.0})
    EXPECT_EQ(narrowed(y), 0) << y;
  for (const double y : {std::nextafter(0x1p-126, 0.0), std::nextafter(flt_max, 1e300), 0x1p-160,
                         0.0, -0.0, 0x1p200, -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(narrowed(y), 1) << y;
}

// The fused variant is taken, and tested, exactly where the processor has FMA
// and the kernel lets programs use AVX: Linux lists "fma" and "avx" among a
// CPU's flags only then.  A detector that never fired would leave the fused
// variant untested and unused.
TEST(FusedVariant, TakenWhereTheKernelReportsFma) {
#if defined(ORMIX_MATH_HAVE_FUSED_VARIANT) && defined(__linux__)
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line) && !line.starts_with("flags")) {
  }
  if (line.empty()) GTEST_SKIP() << "no flags line in /proc/cpuinfo";
  line += ' ';
  const bool listed =
      line.find(" fma ") != std::string::npos && line.find(" avx ") != std::string::npos;
  EXPECT_EQ(ormix::math::tools::has_fma, listed) << line;
  for (const shortcut_case& c : ormix_test::shortcut_cases())
    EXPECT_EQ(c.variants.size(), listed ? 2u : 1u) << c.name;
#else
  GTEST_SKIP() << "no fused variant in this build";
#endif
}

// The fused variant needs all four: FMA and AVX from the processor, OSXSAVE
// (xgetbv enabled) and the XMM and YMM state saved by the operating system.
TEST(FusedVariant, DecidedByTheProcessorAndTheOperatingSystem) {
#ifdef ORMIX_MATH_HAVE_FUSED_VARIANT
  using ormix::math::tools::cpu_report;
  using ormix::math::tools::fma_in;
  constexpr unsigned all = bit_FMA | bit_AVX | bit_OSXSAVE;
  const struct {
    cpu_report report;
    bool fused;
  } cases[] = {
      {{all, 6}, true},
      {{all | bit_SSE4_1, 7}, true},     // other bits change nothing
      {{all & ~bit_FMA, 6}, false},      // AVX without FMA
      {{all & ~bit_AVX, 6}, false},      // FMA without AVX
      {{all & ~bit_OSXSAVE, 6}, false},  // xgetbv not enabled
      {{all, 2}, false},                 // no YMM state saved
      {{all, 4}, false},                 // no XMM state saved
      {{0, 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fma_in(c.report), c.fused) << std::hex << c.report.leaf1_ecx << " " << c.report.xcr0;
#else
  GTEST_SKIP() << "no fused variant in this build";
#endif
}

// Every export whose source takes a shortcut (shortcuts::shortcut_or) has a case
// in the table, and every case is such an export: a shortcut without a case
// would go untested.
TEST(ShortcutCases, OneForEachExportThatTakesAShortcut) {
  for (const ormix_tools::export_entry& e : ormix_tools::exports) {
    // The classification functions share fpclassifyf.cpp and take none.
    if (!e.symbol.starts_with(ormix_tools::c_prefix)) continue;
    const std::string path =
        std::string(ORMIX_TEST_EXPORT_SOURCES) + "/" + std::string(e.name) + ".cpp";
    std::ifstream in(path);
    if (!in) {
      ADD_FAILURE() << "cannot read the source of " << e.name << ": " << path;
      continue;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool takes_a_shortcut = text.find("shortcuts::shortcut_or<") != std::string::npos;
    const bool has_a_case =
        std::any_of(ormix_test::shortcut_cases().begin(), ormix_test::shortcut_cases().end(),
                    [&](const shortcut_case& c) { return e.name == c.name; });
    EXPECT_EQ(takes_a_shortcut, has_a_case) << path;
  }
}

std::vector<const shortcut_case*> case_pointers() {
  std::vector<const shortcut_case*> v;
  for (const shortcut_case& c : ormix_test::shortcut_cases()) v.push_back(&c);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Exports, Shortcut, ::testing::ValuesIn(case_pointers()),
                         ormix_test::param_name<shortcut_case>);

}  // namespace
