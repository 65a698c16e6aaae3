// SPDX-License-Identifier: MIT
// The MPFR reference checked against correctly rounded results published
// with two C libraries' test vectors, at two working precisions, and on the
// rounding boundaries of float (subnormals, overflow); its table checked
// against the registry of exports.
#include "reference.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exports.hpp"

namespace {

using namespace ormix_accuracy;

float parse_value(const std::string& s) {
  if (s == "snan") return std::bit_cast<float>(0x7fa00000u);
  if (s == "-snan") return std::bit_cast<float>(0xffa00000u);
  return std::strtof(s.c_str(), nullptr);  // hex floats, inf, nan, -nan
}

struct point {
  args a;
  float expected;
  std::string line;
};

std::vector<point> load(const std::string& file, int arity) {
  std::ifstream in(std::string(ORMIX_TEST_DATA_DIR) + "/" + file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::vector<point> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream w(line);
    std::string x, y, e;
    w >> x;
    if (arity == 2) w >> y;
    w >> e;
    // MPFR has no signalling NaNs; those rows test an IEEE operation, not the
    // mathematical function.
    if (x.find("snan") != std::string::npos || y.find("snan") != std::string::npos) continue;
    point p;
    p.a.x = parse_value(x);
    if (arity == 2) p.a.y = parse_value(y);
    p.expected = parse_value(e);
    p.line = line;
    out.push_back(p);
  }
  return out;
}

bool same(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

struct peer_file {
  const char* function;
  const char* file;
};

const peer_file peer_files[] = {
    {"acoshf", "acosh.tsv"}, {"asinhf", "asinh.tsv"},   {"atanhf", "atanh.tsv"},
    {"cbrtf", "cbrt.tsv"},   {"erff", "erf.tsv"},       {"erfcf", "erfc.tsv"},
    {"expm1f", "expm1.tsv"}, {"hypotf", "hypot.tsv"},   {"lgammaf", "lgamma.tsv"},
    {"log1pf", "log1p.tsv"}, {"tgammaf", "tgamma.tsv"},
};

void PrintTo(const peer_file& p, std::ostream* os) { *os << p.function; }

class PeerPoints : public ::testing::TestWithParam<peer_file> {};

TEST_P(PeerPoints, ReferenceIsCorrectlyRounded) {
  const ref_function* f = find_ref_function(GetParam().function);
  ASSERT_NE(f, nullptr);
  reference ref;
  const auto points = load(GetParam().file, f->arity);
  ASSERT_GT(points.size(), 20u);
  for (const point& p : points) {
    const float r = ref.correct(*f, p.a);
    EXPECT_TRUE(same(p.expected, r))
        << GetParam().function << ": " << p.line << "  got " << std::hexfloat << r;
  }
}

// The same points computed at a fixed, much higher working precision round
// to the same floats as the adaptive loop.
TEST_P(PeerPoints, AgreesWithFixedHighPrecision) {
  const ref_function* f = find_ref_function(GetParam().function);
  reference ref;
  mpfr_t hi;
  mpfr_init2(hi, 2048);
  for (const point& p : load(GetParam().file, f->arity)) {
    f->eval(hi, p.a);
    EXPECT_TRUE(same(mpfr_get_flt(hi, MPFR_RNDN), ref.correct(*f, p.a))) << p.line;
  }
  mpfr_clear(hi);
}

INSTANTIATE_TEST_SUITE_P(Reference, PeerPoints, ::testing::ValuesIn(peer_files),
                         [](const auto& info) { return std::string(info.param.function); });

// A stand-in function whose exact value is the long double in yl, to reach
// the rounding boundaries directly.
int value_of_yl(mpfr_ptr r, const args& a) { return mpfr_set_ld(r, a.yl, MPFR_RNDN); }
const ref_function constant{"constant", 1, result_kind::real, value_of_yl, nullptr, nullptr, 0, 0};

TEST(Reference, RoundsAtTheEdgesOfFloat) {
  const struct {
    long double v;
    float expected;
  } cases[] = {
      {0x1p128L - 0x1p103L, INFINITY},                   // the tie rounds to infinity
      {0x1p128L - 0x1p103L - 0x1p76L, 0x1.fffffep127f},  // just below it (in 53 bits): FLT_MAX
      {-(0x1p128L - 0x1p103L), -INFINITY},
      {0x1p-150L, 0.0f},  // half the smallest subnormal: to even
      {0x1p-150L + 0x1p-180L, 0x1p-149f},
      {0x1.8p-149L, 0x1p-148f},  // a subnormal tie, to even
      {0x1.7fffffffp-149L, 0x1p-149f},
      {0x1.fffffep-127L + 0x1p-150L, 0x1p-126f},  // up to the smallest normal
      {-0x1p-160L, -0.0f},
  };
  reference ref;
  for (const auto& c : cases) {
    args a;
    a.yl = c.v;
    const float r = ref.correct(constant, a);
    EXPECT_TRUE(same(c.expected, r)) << std::hexfloat << c.v << " gave " << r;
  }
}

TEST(Reference, UlpErrorIsExact) {
  reference ref;
  args a;
  a.yl = 1.25L + 0x1p-26L;  // a quarter ulp above 1.25 (ulp of 1.25 is 2^-23)
  ASSERT_EQ(ref.correct(constant, a), 1.25f);
  EXPECT_DOUBLE_EQ(ref.ulp_error(1.25f, 1.25f), 0.125);
  EXPECT_DOUBLE_EQ(ref.ulp_error(std::nextafter(1.25f, 2.0f), 1.25f), 0.875);
  a.yl = 0x1p-149L * 0.75L;  // subnormal: the unit is 2^-149
  ASSERT_EQ(ref.correct(constant, a), 0x1p-149f);
  EXPECT_DOUBLE_EQ(ref.ulp_error(0.0f, 0x1p-149f), 0.75);
  EXPECT_EQ(ulp_of(1.0f), 0x1p-23);
  EXPECT_EQ(ulp_of(0x1.fffffep-1f), 0x1p-24);
  EXPECT_EQ(ulp_of(0.0f), 0x1p-149);
  EXPECT_EQ(ulp_of(0x1p-126f), 0x1p-149);
}

TEST(Reference, SpecialValueClasses) {
  EXPECT_EQ(classify_pair(NAN, 1.0f), special_kind::nan_vs_number);
  EXPECT_EQ(classify_pair(1.0f, -NAN), special_kind::nan_vs_number);
  EXPECT_EQ(classify_pair(-NAN, NAN), special_kind::none);
  EXPECT_EQ(classify_pair(INFINITY, 0x1.fffffep127f), special_kind::inf_vs_finite);
  EXPECT_EQ(classify_pair(-INFINITY, INFINITY), special_kind::inf_vs_finite);
  EXPECT_EQ(classify_pair(INFINITY, INFINITY), special_kind::none);
  EXPECT_EQ(classify_pair(-0.0f, 0.0f), special_kind::zero_sign);
  EXPECT_EQ(classify_pair(0x1p-149f, 0.0f), special_kind::none);  // a number: 1 ulp
}

TEST(Reference, ExactFunctions) {
  reference ref;
  const struct {
    const char* f;
    float x, y;
    long double yl;
    float expected;
  } cases[] = {
      {"nextafterf", 0.0f, 1.0f, 0, 0x1p-149f},
      {"nextafterf", -0x1p-149f, 1.0f, 0, -0.0f},
      {"nextafterf", 0x1.fffffep127f, INFINITY, 0, INFINITY},
      {"nextafterf", 1.0f, 1.0f, 0, 1.0f},
      {"nextafterf", 0.0f, -0.0f, 0, -0.0f},  // x == y gives y
      {"nextafterf", 1.0f, NAN, 0, NAN},
      {"nexttowardf", 1.0f, 0, 1.0L + 0x1p-40L, 0x1.000002p+0f},
      {"nexttowardf", 1.0f, 0, 1.0L - 0x1p-40L, 0x1.fffffep-1f},
      {"nexttowardf", -0.0f, 0, 0.0L, 0.0f},
      {"copysignf", 3.0f, -NAN, 0, -3.0f},
      {"roundf", 2.5f, 0, 0, 3.0f},
      {"roundf", -0.5f, 0, 0, -1.0f},
      {"roundf", -0.25f, 0, 0, -0.0f},
      {"truncf", -0.75f, 0, 0, -0.0f},
      {"fmaxf", NAN, 2.0f, 0, 2.0f},
      {"fminf", -0.0f, 0.0f, 0, -0.0f},
  };
  for (const auto& c : cases) {
    args a;
    a.x = c.x;
    a.y = c.y;
    a.yl = c.yl;
    EXPECT_TRUE(same(c.expected, ref.correct(*find_ref_function(c.f), a)))
        << c.f << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(Reference, IntegerResults) {
  reference ref;
  const ref_function& lround = *find_ref_function("lroundf");
  args a;
  a.x = -2.5f;
  verdict v = ref.judge_integer(lround, a, -3);
  EXPECT_TRUE(v.in_range && v.correctly_rounded);
  EXPECT_EQ(v.correct_i, -3);
  v = ref.judge_integer(lround, a, -2);
  EXPECT_FALSE(v.correctly_rounded);
  EXPECT_EQ(v.ulp_error, 1);
  a.x = 0x1p63f;  // out of range: unspecified, anything conforms
  EXPECT_FALSE(ref.judge_integer(lround, a, 0).in_range);
  a.x = -0x1p63f;  // the most negative value is in range
  EXPECT_TRUE(ref.judge_integer(lround, a, static_cast<long long>(-0x1p63)).correctly_rounded);
}

// The reference table names the exports a second time.  Every export but the
// classification functions (bool and int results) has exactly one reference,
// of its arity and kind of result (integer for lroundf and llroundf), and
// every reference is an export.
TEST(Reference, OneReferencePerMeasurableExport) {
  using ormix_tools::signature;
  const auto refs = ref_functions();
  for (const ormix_tools::export_entry& e : ormix_tools::exports) {
    const bool classification = e.sig == signature::b_f || e.sig == signature::i_f;
    const auto named = std::count_if(refs.begin(), refs.end(),
                                     [&](const ref_function& f) { return f.name == e.name; });
    if (classification)
      EXPECT_EQ(named, 0) << e.name << " is a classification function, which has no reference, "
                          << "but has a row in tools/accuracy/reference.cpp";
    else if (named == 0)
      ADD_FAILURE() << e.name
                    << " has no row in the reference table of tools/accuracy/reference.cpp";
    else
      EXPECT_EQ(named, 1) << e.name << " has more than one row in tools/accuracy/reference.cpp";
  }
  for (const ref_function& f : refs) {
    const auto e =
        std::find_if(std::begin(ormix_tools::exports), std::end(ormix_tools::exports),
                     [&](const ormix_tools::export_entry& x) { return x.name == f.name; });
    if (e == std::end(ormix_tools::exports)) {
      ADD_FAILURE() << f.name << " is no export";
      continue;
    }
    EXPECT_EQ(f.arity, ormix_tools::arity(e->sig)) << f.name;
    EXPECT_EQ(f.kind == result_kind::integer, e->sig == signature::l_f || e->sig == signature::ll_f)
        << f.name;
  }
}

}  // namespace
