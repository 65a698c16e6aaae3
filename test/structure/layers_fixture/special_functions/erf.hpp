// SPDX-License-Identifier: MIT
// A fixture of check_layers.cmake: the one violation, an include of
// shortcuts/ (its generated/ folder) from special_functions/ beside it.
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/shortcuts/generated/erf_coefficients.hpp"
