// SPDX-License-Identifier: MIT
// A fixture of check_layers.cmake: a subfolder counts as its layer.
#include "ormix/math/constants/constants.hpp"
#include "ormix/math/special_functions/erf.hpp"
