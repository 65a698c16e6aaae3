// SPDX-License-Identifier: MIT
// A C++ program built against the installed library: the float
// classification functions of ormix::math::tr1 and a C export with errno.
// Prints one line with the results and exits nonzero on any mismatch.
#include <ormix/math/tr1_c99f.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// One row of expected answers for a float. main runs every predicate on x, so a predicate that
// disagrees with the others is caught even when fpclassify itself is right.
struct classify_case {
  float x;
  int fpclass;
  bool nan, inf, finite, normal, sign;
};

// Compares against the FP_ macros because C++ leaves their numbers to the implementation. A value
// outside the five classes prints as "?" and still counts as a mismatch in main.
const char* class_name(int c) {
  switch (c) {
    case FP_NAN:
      return "nan";
    case FP_INFINITE:
      return "inf";
    case FP_ZERO:
      return "zero";
    case FP_SUBNORMAL:
      return "subnormal";
    case FP_NORMAL:
      return "normal";
    default:
      return "?";
  }
}

}  // namespace

int main() {
  namespace tr1 = ormix::math::tr1;
  // Also used negated below: the last row expects signbit to be true for a NaN, which a test such
  // as x < 0 would miss.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const classify_case cases[] = {
      {1.0f, FP_NORMAL, false, false, true, true, false},
      {-0.0f, FP_ZERO, false, false, true, false, true},
      {FLT_MIN / 2, FP_SUBNORMAL, false, false, true, false, false},
      {-inf, FP_INFINITE, false, true, false, false, true},
      {-nan, FP_NAN, true, false, false, false, true},
  };
  int failures = 0;
  std::printf("c++:");
  for (const classify_case& c : cases) {
    const int got = tr1::fpclassify(c.x);
    std::printf(" %s", class_name(got));
    // The tests are joined by ||, so one input adds at most one failure however many predicates
    // are wrong.
    if (got != c.fpclass || tr1::isnan(c.x) != c.nan || tr1::isinf(c.x) != c.inf ||
        tr1::isfinite(c.x) != c.finite || tr1::isnormal(c.x) != c.normal ||
        tr1::signbit(c.x) != c.sign) {
      std::fprintf(stderr, "classification of %a is wrong\n", static_cast<double>(c.x));
      ++failures;
    }
  }
  // Cleared first because a successful call need not reset errno, and copied right after the call
  // because printf may change it.
  errno = 0;
  const float h = ormix_hypotf(-inf, 1.0f);
  const int h_errno = errno;
  std::printf(" hypotf(-inf,1)=%g/%s", static_cast<double>(h), h_errno == ERANGE ? "ERANGE" : "?");
  if (h != inf || h_errno != ERANGE) ++failures;
  std::printf(" %s\n", failures == 0 ? "ok" : "FAILED");
  return failures == 0 ? 0 : 1;
}
