// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/asinh.hpp"
#include "ormix/math/special_functions/asinh.hpp"
#include "shortcut_cases.hpp"

namespace {
// The same policy type as in the other cases, so errors go to errno.
float documented(float x) { return ormix::math::asinh(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return asinhl(x); }
// asinh is defined for every real x and is odd, so the range takes both signs equally.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::asinh>(
        "asinhf", ormix_asinhf, documented, reference, -100, 100));
}  // namespace
