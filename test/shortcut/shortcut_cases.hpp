// SPDX-License-Identifier: MIT
//===-- test/shortcut/shortcut_cases.hpp: the exports that have a shortcut --===//
//
// Each case: the export, its documented path alone (the generic function with
// the export's policy, evaluated from the internal headers), the shortcut in
// each arithmetic it runs in, and the benchmark's range.  A new shortcut adds
// its row to the table in shortcut_cases.cpp; a test fails for an export that
// takes a shortcut without a row.
#ifndef ORMIX_TEST_SHORTCUT_SHORTCUT_CASES_HPP
#define ORMIX_TEST_SHORTCUT_SHORTCUT_CASES_HPP

#include <utility>
#include <vector>

#include "ormix/math/policies/policy.hpp"
#include "ormix/math/shortcuts/shortcut.hpp"
#include "ormix/math/tr1_c99f.h"

namespace ormix_test {

// One arithmetic of a shortcut (shortcuts/arithmetic.hpp): the export's
// computation with it, the shortcut and the documented path behind it, as
// the library compiles them; whether the shortcut settles an input; its
// answer alone.
struct shortcut_variant {
  const char* arithmetic;
  float (*call)(float);
  bool (*settles)(float, float&);
  ormix::math::shortcuts::shortcut_answer (*approx)(float, double&);
};

struct shortcut_case {
  const char* name;
  float (*exported)(float);
  float (*documented)(float);
  // separate, then fused where the build has the fused variant and the
  // processor FMA: the export runs the last of them.
  std::vector<shortcut_variant> variants;
  int bound_bits;                         // its claimed relative error bound
  long double (*reference)(long double);  // the function in long double
  float lo, hi;                           // the benchmark's range
};

// The export's computation with the arithmetic Arith, Narrow its narrowing
// and Documented its documented path.
template <class S, class Arith, class Narrow, float (*Documented)(float)>
float variant_call(float x) {
  return ormix::math::shortcuts::shortcut_or_with<S, Arith>(x, Narrow{}, Documented);
}

// Whether S settles f(x) with the arithmetic Arith; the result is narrowed
// without the checks, which only the equality tests look at, through the
// calls above.
template <class S, class Arith>
bool variant_settles(float x, float& r) {
  return ormix::math::shortcuts::shortcut_settles<S, Arith>(
      x, r, ormix::math::shortcuts::plain_narrowing{});
}

template <class S, class Arith>
ormix::math::shortcuts::shortcut_answer variant_approx(float x, double& y) {
  return S::template approx<Arith>(x, y);
}

#ifdef ORMIX_MATH_HAVE_FUSED_VARIANT
// The same, compiled for FMA as the library's fused variant is.
template <class S, class Narrow, float (*Documented)(float)>
[[gnu::target("fma"), gnu::flatten]] float fused_call(float x) {
  return ormix::math::shortcuts::fused_shortcut_or<S>(x, Narrow{}, Documented);
}

template <class S>
[[gnu::target("fma"), gnu::flatten]] bool fused_settles(float x, float& r) {
  return variant_settles<S, ormix::math::shortcuts::fused>(x, r);
}

template <class S>
[[gnu::target("fma"), gnu::flatten]] ormix::math::shortcuts::shortcut_answer fused_approx(
    float x, double& y) {
  return variant_approx<S, ormix::math::shortcuts::fused>(x, y);
}
#endif

// The case of shortcut S, whose export narrows with Narrow and falls back on
// Documented.
template <class S, class Narrow, float (*Documented)(float)>
shortcut_case make_case(const char* name, float (*exported)(float),
                        long double (*reference)(long double), float lo, float hi) {
  using ormix::math::shortcuts::separate;
  std::vector<shortcut_variant> variants = {
      {"separate", variant_call<S, separate, Narrow, Documented>, variant_settles<S, separate>,
       variant_approx<S, separate>}};
#ifdef ORMIX_MATH_HAVE_FUSED_VARIANT
  if (ormix::math::tools::has_fma)
    variants.push_back(
        {"fused", fused_call<S, Narrow, Documented>, fused_settles<S>, fused_approx<S>});
#endif
  return {name, exported, Documented, std::move(variants), S::bound_bits, reference, lo, hi};
}

// Every case, in order of name (shortcut_cases.cpp).
const std::vector<shortcut_case>& shortcut_cases();

}  // namespace ormix_test

#endif  // ORMIX_TEST_SHORTCUT_SHORTCUT_CASES_HPP
