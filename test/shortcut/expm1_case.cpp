// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/expm1.hpp"
#include "ormix/math/special_functions/expm1.hpp"
#include "shortcut_cases.hpp"

namespace {
// The policy makes overflow for large x visible in errno.
float documented(float x) { return ormix::math::expm1(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return expm1l(x); }
// Results run from about -0.99995 at -10 to about 22025 at 10, so both the flat and the steep side
// are covered.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::expm1>(
        "expm1f", ormix_expm1f, documented, reference, -10, 10));
}  // namespace
