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

# Every float and double operation must be rounded to its own type.  Where
# the compiler evaluates them in a wider format (FLT_EVAL_METHOD 2: the x87
# unit of i386, Debian's baseline there having no SSE2), a result would
# depend on which intermediate values the optimiser keeps in registers.
# GCC's -ffloat-store rounds every value stored in a variable to its type;
# what stays wider are the temporaries within one expression (and each x87
# operation rounds to 64 bits before the store rounds to 53 or 24), which
# reach no float result of an export: the exhaustive digest on i386 matches
# amd64's.  Other compilers have no such switch and are refused there;
# -msse2 -mfpmath=sse in CMAKE_CXX_FLAGS evaluates in the types themselves,
# and needs nothing.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#if !defined(__FLT_EVAL_METHOD__) || __FLT_EVAL_METHOD__ != 0
#error "excess precision"
#endif
int main() { return 0; }
]=] ORMIX_MATH_EVAL_IN_TYPE)
if(NOT ORMIX_MATH_EVAL_IN_TYPE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT CMAKE_C_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR
      "This target evaluates floating-point expressions in excess precision (FLT_EVAL_METHOD "
      "is not 0, as with x87), which only GCC's -ffloat-store rounds away: build with GCC, or "
      "add -msse2 -mfpmath=sse to CMAKE_C_FLAGS and CMAKE_CXX_FLAGS")
  endif()
  message(STATUS "Excess floating-point precision (x87): every target is built with -ffloat-store")
  target_compile_options(ormix_math_flags INTERFACE -ffloat-store)
endif()

# -Ofast, -ffast-math and -funsafe-math-optimizations change results, and
# GCC 12 links crtfastmath.o into a shared library built with them, whose
# constructor sets FTZ and DAZ in every thread that loads it: a later
# -fno-fast-math undoes neither.  Such flags are refused, wherever they are
# given to this project.
string(TOUPPER "${CMAKE_BUILD_TYPE}" _ormix_build_type)
get_directory_property(_ormix_directory_options COMPILE_OPTIONS)
foreach(_ormix_flags IN ITEMS CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_C_FLAGS_${_ormix_build_type}
                              CMAKE_CXX_FLAGS_${_ormix_build_type} CMAKE_SHARED_LINKER_FLAGS
                              _ormix_directory_options)
  if(" ${${_ormix_flags}} " MATCHES "[ ;](-Ofast|-ffast-math|-funsafe-math-optimizations)[ ;]")
    message(FATAL_ERROR "${CMAKE_MATCH_1} (in ${_ormix_flags}) changes the library's results, "
      "and links crtfastmath.o, which sets flush-to-zero in the program that loads the "
      "library: build without it")
  endif()
endforeach()
