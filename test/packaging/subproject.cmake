# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.21)
# The library as a subproject (FetchContent of the source tree) and as a
# library-only top-level build:
#   - the parent's Debug build type stays Debug;
#   - only the library is built: no tests, tools or benchmark targets;
#   - the parent's install holds the parent's program only;
#   - the parent sees the public header and no internal one;
#   - the parent's program links and runs;
#   - a top-level build with -DBUILD_TESTING=OFF looks for none of GoogleTest,
#     MPFR and Google Benchmark.
#   cmake -DSOURCE= -DWORK= -DC_COMPILER= -DCXX_COMPILER= -DGENERATOR=
#         -DMAKE_PROGRAM= -P subproject.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

file(REMOVE_RECURSE ${WORK})
set(tool_args -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
              -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})

set(parent ${WORK}/parent)
run("parent configure" _ ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/subproject -B ${parent}
    ${tool_args} -DCMAKE_BUILD_TYPE=Debug -DORMIX_SOURCE=${SOURCE})
file(READ ${parent}/parent_state.txt state)
if(NOT state MATCHES "build_type=Debug\n")
  message(FATAL_ERROR "the subproject changed the parent's build type:\n${state}")
endif()
if(NOT state MATCHES "extra_targets=\n")
  message(FATAL_ERROR "the subproject added more than the library:\n${state}")
endif()
file(STRINGS ${parent}/CMakeCache.txt cache_build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT cache_build_type STREQUAL "CMAKE_BUILD_TYPE:STRING=Debug")
  message(FATAL_ERROR "the parent's cached build type is now: ${cache_build_type}")
endif()
# The build interface's include directories hold the public header alone.
string(REGEX MATCH "includes=([^\n]*)\n" _ "${state}")
string(REGEX REPLACE "\\$<BUILD_INTERFACE:([^>]*)>" "\\1" build_includes "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\\$<INSTALL_INTERFACE:[^>]*>" "" build_includes "${build_includes}")
list(REMOVE_ITEM build_includes "")
set(visible)
foreach(dir IN LISTS build_includes)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  list(APPEND visible ${files})
endforeach()
if(NOT visible STREQUAL "ormix/math/tr1_c99f.h")
  message(FATAL_ERROR "the parent sees more than the public header: ${visible} (in ${build_includes})")
endif()

run("parent build" _ ${CMAKE_COMMAND} --build ${parent})
run("parent program" out ${parent}/parent_program)
if(NOT out STREQUAL "parent: ok\n")
  message(FATAL_ERROR "the parent's program printed: ${out}")
endif()

run("parent install" _ ${CMAKE_COMMAND} --install ${parent} --prefix ${WORK}/prefix)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${WORK}/prefix ${WORK}/prefix/*)
if(NOT installed STREQUAL "bin/parent_program")
  message(FATAL_ERROR "the parent's install holds more than its program: ${installed}")
endif()

# Library only, as the top-level project.
set(alone ${WORK}/alone)
run("library-only configure" _ ${CMAKE_COMMAND} -S ${SOURCE} -B ${alone} ${tool_args}
    -DBUILD_TESTING=OFF)
file(STRINGS ${alone}/CMakeCache.txt looked_for REGEX "^(GTest|MPFR|GMP|benchmark)[A-Za-z_]*:")
if(looked_for)
  message(FATAL_ERROR "a library-only build looked for test dependencies: ${looked_for}")
endif()
