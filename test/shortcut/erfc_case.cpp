// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/erfc.hpp"
#include "ormix/math/special_functions/erf.hpp"
#include "shortcut_cases.hpp"

namespace {
// erfc comes from the erf header; there is no separate one included.
float documented(float x) { return ormix::math::erfc(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return erfcl(x); }
// The range is lopsided because erfc is: near 2 at -2, and about 2.1e-45 at 10, a subnormal float.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::erfc>(
        "erfcf", ormix_erfcf, documented, reference, -2, 10));
}  // namespace
