// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/acosh.hpp"
#include "ormix/math/special_functions/acosh.hpp"
#include "shortcut_cases.hpp"

namespace {
// Called with the C policy, so errors are reported through errno.
float documented(float x) { return ormix::math::acosh(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return acoshl(x); }
// Registered by static initialization, without a call from main. The range starts at 1, the lower
// end of acosh's domain.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::acosh>(
        "acoshf", ormix_acoshf, documented, reference, 1, 100));
}  // namespace
