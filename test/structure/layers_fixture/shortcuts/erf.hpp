// SPDX-License-Identifier: MIT
// A fixture of check_layers.cmake: shortcuts/ includes its generated/ folder
// and the layers below.
#include "ormix/math/constants/constants.hpp"
#include "ormix/math/shortcuts/generated/erf_coefficients.hpp"
