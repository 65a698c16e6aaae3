// SPDX-License-Identifier: MIT
// The README's table "Where it differs from the C library", checked: each of
// its rows has an entry here, keyed by the row's first two cells as they
// stand, with arguments that the row speaks of and what each side gives
// there.  The library's side is checked everywhere; the C library's where
// the table was measured (glibc 2.36 on amd64).  A row that is reworded,
// added or removed without its entry here fails, and so does a row whose
// claim the library no longer bears out.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

#include "call_text.hpp"
#include "exports.hpp"
#include "platform_abi.hpp"

namespace {

using namespace ormix_tools;

// What one side gives: a float by its bits, a NaN by its sign (quiet), any
// nonzero subnormal, an integer, or only an errno.
struct outcome {
  enum kind_t { bits, nan_positive, nan_negative, nan_any, subnormal, integer, errno_only };
  kind_t kind;
  float value = 0;
  long long integer_value = 0;
  int err = 0;
};

outcome is(float v, int err = 0) { return {outcome::bits, v, 0, err}; }
outcome nan_pos(int err = 0) { return {outcome::nan_positive, 0, 0, err}; }
outcome nan_neg(int err = 0) { return {outcome::nan_negative, 0, 0, err}; }
outcome nan(int err = 0) { return {outcome::nan_any, 0, 0, err}; }
outcome tiny(int err = 0) { return {outcome::subnormal, 0, 0, err}; }
outcome integer(long long v, int err = 0) { return {outcome::integer, 0, v, err}; }
outcome errno_of(int err) { return {outcome::errno_only, 0, 0, err}; }

bool matches(const outcome& o, const result& r) {
  if (r.err != o.err) return false;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(r.f);
  const bool is_nan = (b & 0x7fffffffu) > 0x7f800000u;
  const bool quiet = ((b & 0x00400000u) != 0) != ormix_test::legacy_nan_encoding;
  switch (o.kind) {
    case outcome::bits:
      return b == std::bit_cast<std::uint32_t>(o.value);
    case outcome::nan_positive:
      return is_nan && quiet && (b >> 31) == 0;
    case outcome::nan_negative:
      return is_nan && quiet && (b >> 31) == 1;
    case outcome::nan_any:
      return is_nan;
    case outcome::subnormal:
      return (b & 0x7f800000u) == 0 && (b & 0x007fffffu) != 0;
    case outcome::integer:
      return r.i == o.integer_value;
    case outcome::errno_only:
      return true;
  }
  return false;
}

struct sample {
  const char* function;
  args a;
  outcome ours, platform;
};

struct row {
  const char* functions;  // the row's first two cells, as the README has them
  const char* arguments;
  std::vector<sample> samples;
  const char* unchecked = nullptr;  // why a row has no samples
};

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float qnan = std::numeric_limits<float>::quiet_NaN();
constexpr float tiny_x = 0x1p-149f;

args one(float x) { return {x, 0, 0}; }
args two(float x, float y) { return {x, y, y}; }

const std::vector<row>& rows() {
  static const std::vector<row> table = {
      {"`acoshf`, `asinhf`, `atanhf`, `cbrtf`",
       "NaN",
       {{"acoshf", one(qnan), nan(EDOM), nan()},
        {"asinhf", one(qnan), nan(EDOM), nan()},
        {"atanhf", one(-qnan), nan(EDOM), nan()},
        {"cbrtf", one(qnan), nan(EDOM), nan()}}},
      {"`erff`, `erfcf`",
       "NaN",
       {{"erff", one(qnan), nan(ERANGE), nan()}, {"erfcf", one(qnan), nan(ERANGE), nan()}}},
      {"`acoshf`, `asinhf`, `expm1f`, `tgammaf`, `lgammaf`",
       "+inf (and -inf for `asinhf`)",
       {{"acoshf", one(inf), is(inf, ERANGE), is(inf)},
        {"asinhf", one(inf), is(inf, ERANGE), is(inf)},
        {"asinhf", one(-inf), is(-inf, ERANGE), is(-inf)},
        {"expm1f", one(inf), is(inf, ERANGE), is(inf)},
        {"tgammaf", one(inf), is(inf, ERANGE), is(inf)},
        {"lgammaf", one(inf), is(inf, ERANGE), is(inf)}}},
      {"`asinhf`, `atanhf`, `erff`, `expm1f`",
       "a subnormal argument (the result is that subnormal)",
       {{"asinhf", one(tiny_x), is(tiny_x, ERANGE), is(tiny_x)},
        {"atanhf", one(-0x1.8p-140f), is(-0x1.8p-140f, ERANGE), is(-0x1.8p-140f)},
        {"erff", one(0x1p-140f), tiny(ERANGE), tiny()},
        {"expm1f", one(-0x1p-130f), is(-0x1p-130f, ERANGE), is(-0x1p-130f)}}},
      {"`erfcf`",
       "a subnormal result (from about 9.19 to 10.05)",
       {{"erfcf", one(9.2f), tiny(ERANGE), tiny()}, {"erfcf", one(10.0f), tiny(ERANGE), tiny()}}},
      {"`acoshf`, `atanhf`, `log1pf`",
       "outside the domain",
       {{"acoshf", one(0.5f), nan_pos(EDOM), nan_neg(EDOM)},
        {"atanhf", one(2.0f), nan_pos(EDOM), nan_neg(EDOM)},
        {"log1pf", one(-2.0f), nan_pos(EDOM), nan_neg(EDOM)}}},
      {"`erff`", "-0", {{"erff", one(-0.0f), is(0.0f), is(-0.0f)}}},
      {"`erfcf`",
       "from 27.24 to 27.30, and from 28 up (the result is +0)",
       {{"erfcf", one(27.25f), is(0.0f), is(0.0f, ERANGE)},
        {"erfcf", one(28.0f), is(0.0f), is(0.0f, ERANGE)},
        {"erfcf", one(1e30f), is(0.0f), is(0.0f, ERANGE)}}},
      {"`tgammaf`",
       "±0",
       {{"tgammaf", one(0.0f), nan(EDOM), is(inf, ERANGE)},
        {"tgammaf", one(-0.0f), nan(EDOM), is(-inf, ERANGE)}}},
      {"`lgammaf`",
       "±0, negative integers, every float below -2^23",
       {{"lgammaf", one(0.0f), nan(EDOM), is(inf, ERANGE)},
        {"lgammaf", one(-0.0f), nan(EDOM), is(inf, ERANGE)},
        {"lgammaf", one(-3.0f), nan(EDOM), is(inf, ERANGE)},
        {"lgammaf", one(-0x1.000002p23f), nan(EDOM), is(inf, ERANGE)},
        {"lgammaf", one(-1e30f), nan(EDOM), is(inf, ERANGE)}}},
      {"`lgammaf`", "-inf", {{"lgammaf", one(-inf), nan(EDOM), is(inf)}}},
      {"`roundf`, `truncf`",
       "±inf",
       {{"roundf", one(inf), is(FLT_MAX, ERANGE), is(inf)},
        {"truncf", one(-inf), is(-FLT_MAX, ERANGE), is(-inf)}}},
      {"`roundf`, `truncf`",
       "NaN",
       {{"roundf", one(qnan), is(-FLT_MAX, ERANGE), nan()},
        {"truncf", one(qnan), is(-FLT_MAX, ERANGE), nan()}}},
      {"`roundf`",
       "-0 and (-0.5, 0)",
       {{"roundf", one(-0.0f), is(0.0f), is(-0.0f)}, {"roundf", one(-0.25f), is(0.0f), is(-0.0f)}}},
      {"`lroundf`, `llroundf`",
       "out of range, ±inf, NaN",
       {{"lroundf", one(1e30f), integer(LONG_MAX, ERANGE), integer(LONG_MIN)},
        {"lroundf", one(-inf), integer(LONG_MIN, ERANGE), integer(LONG_MIN)},
        {"llroundf", one(inf), integer(LLONG_MAX, ERANGE), integer(LLONG_MIN)},
        {"llroundf", one(qnan), integer(LLONG_MIN, ERANGE), integer(LLONG_MIN)}}},
      {"`hypotf`",
       "an infinite argument",
       {{"hypotf", two(inf, 1), is(inf, ERANGE), is(inf)},
        {"hypotf", two(2, -inf), is(inf, ERANGE), is(inf)},
        {"hypotf", two(-inf, qnan), is(inf, ERANGE), is(inf)}}},
      {"`hypotf`",
       "a finite pair whose result overflows",
       {{"hypotf", two(FLT_MAX, FLT_MAX), is(inf), is(inf, ERANGE)}}},
      {"`hypotf`",
       "finite pairs",
       {},
       "an accuracy figure: accuracy.bounds_documented checks docs/accuracy.md's"},
      {"`fmaxf`, `fminf`",
       "+0 and -0",
       {{"fmaxf", two(0.0f, -0.0f), is(0.0f), is(-0.0f)},
        {"fminf", two(-0.0f, 0.0f), is(-0.0f), is(0.0f)}}},
      {"`nextafterf`, `nexttowardf`",
       "a NaN `y`",
       {{"nextafterf", two(1.0f, qnan), is(0x1.fffffep-1f), nan()},
        {"nextafterf", two(0.0f, qnan), is(-0x1p-149f), nan()},
        {"nexttowardf", two(inf, qnan), is(FLT_MAX), nan()},
        {"nextafterf", two(-inf, qnan), nan(EDOM), nan()}}},
      {"`nextafterf`, `nexttowardf`",
       "a NaN `x`",
       {{"nextafterf", two(qnan, 1.0f), nan(EDOM), nan()},
        {"nexttowardf", two(qnan, 1.0f), nan(EDOM), nan()}}},
      {"`nextafterf`, `nexttowardf`",
       "`x == y`, zeros of both signs",
       {{"nextafterf", two(0.0f, -0.0f), is(0.0f), is(-0.0f)},
        {"nexttowardf", two(-0.0f, 0.0f), is(-0.0f), is(0.0f)}}},
      {"`nextafterf`, `nexttowardf`",
       "a subnormal or zero result from a nonzero `x`",
       {{"nextafterf", two(0x1p-126f, 0.0f), is(0x1.fffffcp-127f), errno_of(ERANGE)},
        {"nextafterf", two(tiny_x, 0.0f), is(0.0f), errno_of(ERANGE)},
        {"nexttowardf", two(0x1.fffffcp-127f, 0.0f), is(0x1.fffff8p-127f), errno_of(ERANGE)}}},
  };
  return table;
}

// The rows of the README's table: its first two cells each.
std::vector<std::pair<std::string, std::string>> readme_rows() {
  std::ifstream in(ORMIX_TEST_README);
  std::vector<std::pair<std::string, std::string>> out;
  std::string line;
  bool in_section = false;
  while (std::getline(in, line)) {
    if (line.starts_with("## ")) in_section = line == "## Where it differs from the C library";
    if (!in_section || !line.starts_with("| `")) continue;
    const std::size_t a = line.find(" | ", 2);
    const std::size_t b = line.find(" | ", a + 3);
    if (a == std::string::npos || b == std::string::npos) continue;
    out.emplace_back(line.substr(2, a - 2), line.substr(a + 3, b - a - 3));
  }
  return out;
}

// glibc's own functions, by their C99 names.
any_fn platform_function(const std::string& name) {
#define ORMIX_PLATFORM(f) \
  if (name == #f) return reinterpret_cast<any_fn>(static_cast<decltype(&::f)>(&::f))
  ORMIX_PLATFORM(acoshf);
  ORMIX_PLATFORM(asinhf);
  ORMIX_PLATFORM(atanhf);
  ORMIX_PLATFORM(cbrtf);
  ORMIX_PLATFORM(erff);
  ORMIX_PLATFORM(erfcf);
  ORMIX_PLATFORM(expm1f);
  ORMIX_PLATFORM(tgammaf);
  ORMIX_PLATFORM(lgammaf);
  ORMIX_PLATFORM(log1pf);
  ORMIX_PLATFORM(roundf);
  ORMIX_PLATFORM(truncf);
  ORMIX_PLATFORM(lroundf);
  ORMIX_PLATFORM(llroundf);
  ORMIX_PLATFORM(hypotf);
  ORMIX_PLATFORM(fmaxf);
  ORMIX_PLATFORM(fminf);
  ORMIX_PLATFORM(nextafterf);
  ORMIX_PLATFORM(nexttowardf);
#undef ORMIX_PLATFORM
  return nullptr;
}

// The C library the table was measured against.
bool platform_measured() {
#if defined(__GLIBC__) && defined(__x86_64__)
  return std::string(gnu_get_libc_version()) == "2.36";
#else
  return false;
#endif
}

TEST(Differences, EveryRowOfTheReadmeHasItsCheck) {
  const auto readme = readme_rows();
  ASSERT_FALSE(readme.empty()) << "no table found in " << ORMIX_TEST_README;
  for (const auto& [functions, arguments] : readme) {
    bool found = false;
    for (const row& r : rows())
      found = found || (functions == r.functions && arguments == r.arguments);
    EXPECT_TRUE(found) << "README row without a check here: " << functions << " | " << arguments;
  }
  for (const row& r : rows()) {
    bool found = false;
    for (const auto& [functions, arguments] : readme)
      found = found || (functions == r.functions && arguments == r.arguments);
    EXPECT_TRUE(found) << "a check of no README row: " << r.functions << " | " << r.arguments;
    EXPECT_TRUE(!r.samples.empty() || r.unchecked) << r.functions << " | " << r.arguments;
  }
}

TEST(Differences, EachRowHoldsAtItsArguments) {
  const bool platform_too = platform_measured();
  for (const row& r : rows())
    for (const sample& s : r.samples) {
      const export_entry* e = find_export(s.function);
      ASSERT_NE(e, nullptr) << s.function;
      const std::string where = std::string(r.functions) + " | " + r.arguments + ": ";
      const result ours = call(*e, s.a);
      EXPECT_TRUE(matches(s.ours, ours))
          << where << call_text(*e, s.a) << " gives " << result_text(ours);
      if (!platform_too) continue;
      const any_fn f = platform_function(s.function);
      ASSERT_NE(f, nullptr) << s.function;
      const result theirs = call(e->sig, f, s.a);
      EXPECT_TRUE(matches(s.platform, theirs))
          << where << "the C library's " << call_text(*e, s.a) << " gives " << result_text(theirs);
    }
}

}  // namespace
