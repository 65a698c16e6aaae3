// SPDX-License-Identifier: MIT
// A classification call with a type other than float: it must not compile.
// TR1_MISUSE_TYPE is the argument's type.
#include "ormix/math/tr1_c99f.h"

bool classify(TR1_MISUSE_TYPE v) { return ormix::math::tr1::TR1_MISUSE_FUNCTION(v); }
