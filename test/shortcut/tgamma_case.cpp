// SPDX-License-Identifier: MIT
#include <cmath>

#include "ormix/math/shortcuts/tgamma.hpp"
#include "ormix/math/special_functions/gamma/gamma.hpp"
#include "shortcut_cases.hpp"

namespace {
// The policy reports overflow and poles through errno.
float documented(float x) { return ormix::math::tgamma(x, ormix::math::policies::c_call_policy()); }
long double reference(long double x) { return tgammal(x); }
// The upper end gives tgamma(34) = 33!, about 8.7e36, still below the largest float, about 3.4e38.
// The negative part crosses the poles.
const bool registered =
    ormix_test::register_case(ormix_test::make_case<ormix::math::shortcuts::tgamma>(
        "tgammaf", ormix_tgammaf, documented, reference, -10, 34));
}  // namespace
