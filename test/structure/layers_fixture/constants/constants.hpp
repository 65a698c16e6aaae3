// SPDX-License-Identifier: MIT
// A fixture of check_layers.cmake: every layer below, one in angle brackets.
#include <ormix/math/tools/config.hpp>

#include "ormix/math/policies/policy.hpp"
