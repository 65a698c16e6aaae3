# SPDX-License-Identifier: MIT
# Flags every target of the project is built with.
#
# Floating point is part of the library's contract: each documented operation
# is rounded on its own, so contraction into fused multiply-adds is off and
# -ffast-math is never used.  The results then do not depend on the compiler,
# the -O level or -march.
add_library(ormix_math_flags INTERFACE)
target_compile_options(ormix_math_flags INTERFACE
  -ffp-contract=off
  -fno-fast-math
  -Wall -Wextra -Wpedantic)
