// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/cbrt.hpp"
#include "ormix/math/special_functions/cbrt.hpp"
#include "shortcut_cases.hpp"

namespace {
// The policy argument selects errno reporting, as in the sibling cases.
float documented(float x) { return ormix::math::cbrt(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return cbrtl(x); }
// The range includes negative inputs because the real cube root exists for them: cbrt(-1000) is
// -10.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::cbrt>(
        "cbrtf", ormix_cbrtf, documented, reference, -1000, 1000));
}  // namespace
