// SPDX-License-Identifier: MIT
//===-- test/support/float_steps.hpp: float_next and float_prior as the exports call them --===//
#ifndef ORMIX_TEST_SUPPORT_FLOAT_STEPS_HPP
#define ORMIX_TEST_SUPPORT_FLOAT_STEPS_HPP

#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/next.hpp"

namespace ormix_test {

// The steps under the library's policy, as one-argument functions for the
// tables and sweeps.
inline const ormix::math::policies::c_call_policy step_policy;
inline float next(float x) { return ormix::math::float_next(x, step_policy); }
inline float prior(float x) { return ormix::math::float_prior(x, step_policy); }

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_FLOAT_STEPS_HPP
