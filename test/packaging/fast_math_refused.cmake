# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.21)
# A build with -Ofast, -ffast-math or -funsafe-math-optimizations is refused
# at configure time, wherever the flag is given; with -O2 the same configure
# succeeds.  (GCC 12 links crtfastmath.o into a shared library built with
# them, and loading it set FTZ and DAZ in the caller's thread.)
#   cmake -DSOURCE= -DWORK= -DC_COMPILER= -DCXX_COMPILER= -DGENERATOR=
#         -DMAKE_PROGRAM= [-DTOOLCHAIN= -DCROSS_ARCH=] -P fast_math_refused.cmake
file(REMOVE_RECURSE ${WORK})
set(args -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_C_COMPILER=${C_COMPILER}
         -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DBUILD_TESTING=OFF -DORMIX_MATH_BUILD_TESTS=OFF
         -DORMIX_MATH_BUILD_TOOLS=OFF -DORMIX_MATH_BUILD_BENCH=OFF)
if(TOOLCHAIN)
  list(APPEND args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DORMIX_CROSS_ARCH=${CROSS_ARCH})
endif()

set(n 0)
foreach(flags IN ITEMS "-DCMAKE_CXX_FLAGS=-O2 -Ofast" "-DCMAKE_C_FLAGS=-ffast-math"
                       "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -funsafe-math-optimizations"
                       "-DCMAKE_SHARED_LINKER_FLAGS=-Ofast" "-DCMAKE_CXX_FLAGS=-O2")
  math(EXPR n "${n} + 1")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                          ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/${n} ${args} "${flags}"
                          -DCMAKE_BUILD_TYPE=Release
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(flags MATCHES "fast|unsafe")
    if(rc EQUAL 0 OR NOT err MATCHES "crtfastmath")
      message(FATAL_ERROR "configured with ${flags} (${rc}), which must be refused:\n${err}")
    endif()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "configure with ${flags} failed (${rc}):\n${out}\n${err}")
  endif()
endforeach()
message(STATUS "the fast-math flags are refused, -O2 is not")
