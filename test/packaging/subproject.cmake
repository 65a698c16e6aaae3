# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.21)
# The library as a subproject (FetchContent of the source tree) and as a
# library-only top-level build:
#   - the parent's Debug build type stays Debug;
#   - only the library is built: no tests, tools or benchmark targets;
#   - the parent sees the public header and no internal one;
#   - the parent's program links and runs;
#   - a parent without a build type gets the library compiled at -O2, with
#     the flags that fix its results;
#   - the parent's install holds its program and the shared library (no
#     search path in it, no development files), and the installed program
#     runs; with ORMIX_MATH_INSTALL_DEVELOPMENT on it holds the development
#     files too, with ORMIX_MATH_INSTALL off nothing of the library;
#   - a top-level build with -DBUILD_TESTING=OFF looks for none of GoogleTest,
#     MPFR and Google Benchmark, and says that BUILD_SHARED_LIBS=OFF does not
#     apply.
#   cmake -DSOURCE= -DWORK= -DVERSION= -DC_COMPILER= -DCXX_COMPILER= -DGENERATOR=
#         -DMAKE_PROGRAM= -DREADELF= -P subproject.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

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

# The installs, each into a fresh prefix: by default, with the development
# files, and with nothing of the library.  Switching the options reconfigures
# the parent without rebuilding it.
string(REGEX MATCH "libdir=([^\n]*)\nincludedir=([^\n]*)\nmandir=([^\n]*)\n" _ "${state}")
set(LIBDIR ${CMAKE_MATCH_1})
set(INCLUDEDIR ${CMAKE_MATCH_2})
set(MANDIR ${CMAKE_MATCH_3})
set(MAN3_SOURCE ${SOURCE}/man/man3)
set(CONFIG Debug)
ormix_runtime_tree(runtime_tree)
ormix_expected_tree(development_tree)
set(program_tree bin/parent_program)
foreach(variant IN ITEMS default development none)
  set(prefix ${WORK}/prefix-${variant})
  if(variant STREQUAL "default")
    set(expected ${program_tree} ${runtime_tree})
  elseif(variant STREQUAL "development")
    run("parent reconfigure" _ ${CMAKE_COMMAND} ${parent} -DORMIX_MATH_INSTALL_DEVELOPMENT=ON)
    set(expected ${program_tree} ${development_tree})
  else()
    run("parent reconfigure" _ ${CMAKE_COMMAND} ${parent} -DORMIX_MATH_INSTALL_DEVELOPMENT=OFF
        -DORMIX_MATH_INSTALL=OFF)
    set(expected ${program_tree})
  endif()
  run("parent install (${variant})" _ ${CMAKE_COMMAND} --install ${parent} --prefix ${prefix})
  ormix_installed_tree(installed ${prefix})
  ormix_compare_tree("the parent's install (${variant}) ${prefix}" installed expected)
  if(variant STREQUAL "default")
    # The installed program finds the library through its own RUNPATH alone;
    # the library carries none, although the parent set CMAKE_INSTALL_RPATH.
    run("installed parent program" out ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
        ${prefix}/bin/parent_program)
    if(NOT out STREQUAL "parent: ok\n")
      message(FATAL_ERROR "the installed parent program printed: ${out}")
    endif()
    run("readelf" dynamic ${READELF} -d -W ${prefix}/${LIBDIR}/libormix_math_c99f.so.${VERSION})
    if(dynamic MATCHES "\\((RPATH|RUNPATH)\\)")
      message(FATAL_ERROR "the installed library has a ${CMAKE_MATCH_1}:\n${dynamic}")
    endif()
  endif()
endforeach()

# A parent that sets no build type: the library is compiled optimised all the
# same, with the flags that fix its results.
set(plain ${WORK}/parent-no-build-type)
run("parent configure without a build type" _ ${CMAKE_COMMAND}
    -S ${CMAKE_CURRENT_LIST_DIR}/subproject -B ${plain} ${tool_args} -DORMIX_SOURCE=${SOURCE}
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
file(READ ${plain}/compile_commands.json commands)
string(REGEX MATCH "\"command\": \"[^\"]*src/tr1/erff\\.cpp\"" erff_line "${commands}")
if(NOT erff_line)
  message(FATAL_ERROR "no compile line of erff.cpp in ${plain}/compile_commands.json")
endif()
foreach(flag IN ITEMS -O2 -ffp-contract=off -fno-fast-math)
  if(NOT erff_line MATCHES " ${flag} ")
    message(FATAL_ERROR "without a build type erff.cpp is compiled without ${flag}: ${erff_line}")
  endif()
endforeach()

# Library only, as the top-level project.
set(alone ${WORK}/alone)
run("library-only configure" configure_out ${CMAKE_COMMAND} -S ${SOURCE} -B ${alone} ${tool_args}
    -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=OFF)
file(STRINGS ${alone}/CMakeCache.txt looked_for REGEX "^(GTest|MPFR|GMP|benchmark)[A-Za-z_]*:")
if(looked_for)
  message(FATAL_ERROR "a library-only build looked for test dependencies: ${looked_for}")
endif()
if(NOT configure_out MATCHES "BUILD_SHARED_LIBS is off: libormix_math_c99f is built as a shared library")
  message(FATAL_ERROR "configuring with -DBUILD_SHARED_LIBS=OFF did not say that it does not apply:\n"
    "${configure_out}")
endif()
