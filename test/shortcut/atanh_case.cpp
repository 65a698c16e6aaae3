// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/atanh.hpp"
#include "ormix/math/special_functions/atanh.hpp"
#include "shortcut_cases.hpp"

namespace {
// The C policy turns the poles at -1 and 1 into errno values.
float documented(float x) { return ormix::math::atanh(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return atanhl(x); }
// The range stops at 0.99 on each side, short of those poles, where atanh becomes infinite.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::atanh>(
        "atanhf", ormix_atanhf, documented, reference, -0.99f, 0.99f));
}  // namespace
