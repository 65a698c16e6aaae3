// SPDX-License-Identifier: MIT
// A fixture of check_layers.cmake: generated/ counts as shortcuts/.
#include "ormix/math/shortcuts/erf.hpp"
#include "ormix/math/tools/config.hpp"
