// SPDX-License-Identifier: MIT
// A fixture of check_layers.cmake: one layer up, by the path from the
// internals' root and relative to this header.
#include "../tools/limits.hpp"
#include "ormix/math/tools/config.hpp"
