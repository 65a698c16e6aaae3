// SPDX-License-Identifier: MIT
//===-- test/shortcut/shortcut_cases.hpp: the exports that have a shortcut --===//
//
// Each case: the export, its documented path alone (the generic function with
// the export's policy, evaluated from the internal headers), whether the
// shortcut settles an input, and the benchmark's range.  A new shortcut adds
// its row to the table in shortcut_cases.cpp; a test fails for an export that
// takes a shortcut without a row.
#ifndef ORMIX_TEST_SHORTCUT_SHORTCUT_CASES_HPP
#define ORMIX_TEST_SHORTCUT_SHORTCUT_CASES_HPP

#include <vector>

#include "ormix/math/policies/policy.hpp"
#include "ormix/math/tools/shortcut.hpp"
#include "ormix/math/tr1_c99f.h"

namespace ormix_test {

struct shortcut_case {
  const char* name;
  float (*exported)(float);
  float (*documented)(float);
  bool (*settles)(float, float&);                                 // the shortcut's decision
  ormix::math::tools::shortcut_answer (*approx)(float, double&);  // its answer alone
  int bound_bits;                         // its claimed relative error bound
  long double (*reference)(long double);  // the function in long double
  float lo, hi;                           // the benchmark's range
};

// Whether S settles f(x); the result is narrowed without the checks, which
// only the equality tests look at, through the export.
template <class S>
bool settles(float x, float& r) {
  return ormix::math::tools::shortcut_settles<S>(x, r, ormix::math::tools::plain_narrowing{});
}

// The case of shortcut S.
template <class S>
shortcut_case make_case(const char* name, float (*exported)(float), float (*documented)(float),
                        long double (*reference)(long double), float lo, float hi) {
  return {name, exported, documented, settles<S>, S::approx, S::bound_bits, reference, lo, hi};
}

// Every case, in order of name (shortcut_cases.cpp).
const std::vector<shortcut_case>& shortcut_cases();

}  // namespace ormix_test

#endif  // ORMIX_TEST_SHORTCUT_SHORTCUT_CASES_HPP
