// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/lgamma.hpp"
#include "ormix/math/special_functions/gamma/lgamma.hpp"
#include "shortcut_cases.hpp"

namespace {
// The policy reports the poles at zero and the negative integers through errno.
float documented(float x) { return ormix::math::lgamma(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return lgammal(x); }
// The range from -10 crosses those poles, so it is not limited to the smooth positive side.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::lgamma>(
        "lgammaf", ormix_lgammaf, documented, reference, -10, 100));
}  // namespace
