// SPDX-License-Identifier: MIT
// A fixture of check_layers.cmake: the bottom layer, the standard library
// and its own layer.
#include <cstdint>

#include "ormix/math/tools/limits.hpp"
