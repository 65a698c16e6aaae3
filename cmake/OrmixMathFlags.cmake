# SPDX-License-Identifier: MIT
# Flags every target of the project is built with.
#
# Floating point is part of the library's contract: each documented operation
# is rounded on its own, so contraction into fused multiply-adds is off and
# -ffast-math is never used.  The results then do not depend on the compiler,
# the -O level or -march.
#
# The flags an export raises are part of it too.  GCC keeps every operation
# that may raise one (-ftrapping-math, its default).  Clang by default assumes
# that nothing reads the flags: its vectoriser then computes a scalar
# polynomial in packed registers, on lanes that hold whatever the caller left
# there, and raises the denormal or invalid flag for them.  maytrap keeps
# Clang from adding operations that may raise a flag; the results are the
# same.
add_library(ormix_math_flags INTERFACE)
target_compile_options(ormix_math_flags INTERFACE
  -ffp-contract=off
  -fno-fast-math
  $<$<COMPILE_LANG_AND_ID:CXX,Clang>:-ffp-exception-behavior=maytrap>
  $<$<COMPILE_LANG_AND_ID:C,Clang>:-ffp-exception-behavior=maytrap>
  -Wall -Wextra -Wpedantic)
