// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/erf.hpp"
#include "ormix/math/special_functions/erf.hpp"
#include "shortcut_cases.hpp"

namespace {
// Takes the generic function's float overload with errno reporting.
float documented(float x) { return ormix::math::erf(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return erfl(x); }
// At 4, erf is about 1 - 1.5e-8, which already rounds to 1.0f, so wider inputs would add only
// constant results.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::erf>(
        "erff", ormix_erff, documented, reference, -4, 4));
}  // namespace
