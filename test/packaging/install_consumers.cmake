# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Installs the build into a fresh prefix and builds programs against that
# tree only: a C and a C++ program through the CMake package and through
# pkg-config, then runs all four.  Also checks the installed files and the
# package version file.
#   cmake -DBUILD_DIR= -DCONFIG= -DWORK= -DSOURCE= -DLIBDIR= -DINCLUDEDIR=
#         -DVERSION= -DC_COMPILER= -DCXX_COMPILER= -DGENERATOR= -DMAKE_PROGRAM=
#         -DPKG_CONFIG= -DREADELF= -DMANDIR= -DMAN3_SOURCE= [-DEXTRA_FLAGS=]
#         [-DBINDIR= -DTOOLS= -DTOOL_PAGES= -DTOOLS_RUNPATH=] -P install_consumers.cmake
# EXTRA_FLAGS are the compile and link flags every target of the build gets
# (sanitizers), which programs loading the library need as well.  TOOLS are
# the tools the build installs (ORMIX_MATH_INSTALL_TOOLS), each of which must
# run from the prefix, and TOOL_PAGES their pages (lists separated by ',');
# TOOLS_RUNPATH is the RUNPATH they carry, none where the library goes to a
# system directory.

include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

# The expected output lines; each program also checks its values itself.
set(want_c "c: hypotf(3,4)=5/0 hypotf(inf,nan)=inf/ERANGE copysignf(3,-0)=-3/0 fmaxf(nan,2)=2/0 fmaxf(-0,0)=-0/0 fminf(0,-0)=0/0 ok\n")
set(want_cxx "c++: normal zero subnormal inf nan hypotf(-inf,1)=inf/ERANGE ok\n")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix ${WORK}/prefix)
set(config_args)
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
separate_arguments(extra_flags UNIX_COMMAND "${EXTRA_FLAGS}")

# Install.
run("install" _ ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args})

# The installed tree: the library with its two links, the public header
# only, the manual pages, the CMake and pkg-config files, and the tools
# where the build installs them; nothing else.
ormix_installed_tree(tree ${prefix})
ormix_expected_tree(expected)
ormix_tools_tree(tools_tree)
list(APPEND expected ${tools_tree})
ormix_compare_tree("the installed tree ${prefix}" tree expected)

# Each installed tool runs from the prefix: through its RUNPATH alone, or,
# without one (a system library directory), with the prefix's on
# LD_LIBRARY_PATH.
string(REPLACE "," ";" TOOLS "${TOOLS}")
if(TOOLS_RUNPATH)
  set(tool_env --unset=LD_LIBRARY_PATH)
else()
  set(tool_env LD_LIBRARY_PATH=${prefix}/${LIBDIR})
endif()
foreach(tool IN LISTS TOOLS)
  run("readelf" dynamic ${CMAKE_COMMAND} -E env LC_ALL=C ${READELF} -d -W ${prefix}/${BINDIR}/${tool})
  string(REGEX MATCH "\\(RUNPATH\\)[^[]*\\[([^]]*)\\]" _ "${dynamic}")
  if(NOT "${CMAKE_MATCH_1}" STREQUAL "${TOOLS_RUNPATH}" OR dynamic MATCHES "\\(RPATH\\)")
    message(FATAL_ERROR "the installed ${tool} carries the search path '${CMAKE_MATCH_1}', "
      "not '${TOOLS_RUNPATH}':\n${dynamic}")
  endif()
  run("installed ${tool}" out ${CMAKE_COMMAND} -E env ${tool_env}
      ${prefix}/${BINDIR}/${tool} --version)
  if(NOT out STREQUAL "${tool} (libormix_math_c99f) ${VERSION}\n")
    message(FATAL_ERROR "the installed ${tool} --version printed: ${out}")
  endif()
endforeach()

# A library run from the system directories carries no search path.
set(libfile ${prefix}/${LIBDIR}/libormix_math_c99f.so.${VERSION})
run("readelf" dynamic ${CMAKE_COMMAND} -E env LC_ALL=C ${READELF} -d -W ${libfile})
if(dynamic MATCHES "\\((RPATH|RUNPATH)\\)")
  message(FATAL_ERROR "the installed library has a ${CMAKE_MATCH_1}:\n${dynamic}")
endif()

# (a) CMake: find_package through CMAKE_PREFIX_PATH, the imported target.
set(cmake_build ${WORK}/cmake-consumer)
run("consumer configure" configure_out ${CMAKE_COMMAND}
  -S ${SOURCE}/consumer -B ${cmake_build} -G ${GENERATOR}
  -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
  -DCMAKE_BUILD_TYPE=${CONFIG}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_C_FLAGS=${EXTRA_FLAGS}" "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}"
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
string(REGEX MATCH "ormix_math_c99f ([^ ]*) config=([^ ]*) include=([^\n]*)" _ "${configure_out}")
set(want_config "${prefix}/${LIBDIR}/cmake/ormix_math_c99f")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION OR NOT CMAKE_MATCH_2 STREQUAL want_config
   OR NOT CMAKE_MATCH_3 STREQUAL "${prefix}/${INCLUDEDIR}")
  message(FATAL_ERROR "find_package did not give version ${VERSION} from ${want_config} "
    "with include directory ${prefix}/${INCLUDEDIR}:\n${configure_out}")
endif()
run("consumer build" _ ${CMAKE_COMMAND} --build ${cmake_build} ${config_args})

# (b) pkg-config and a plain compiler command.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
run("pkg-config" pc_flags ${PKG_CONFIG} --cflags --libs ormix_math_c99f)
run("pkg-config" pc_version ${PKG_CONFIG} --modversion ormix_math_c99f)
string(STRIP "${pc_flags}" pc_flags)
string(STRIP "${pc_version}" pc_version)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
set(normalized)
foreach(flag IN LISTS pc_flags)
  if(flag MATCHES "^-[IL](.+)$")
    cmake_path(SET dir NORMALIZE "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "/$" "" dir "${dir}")
    list(APPEND normalized "${dir}")
  endif()
endforeach()
if(NOT pc_version STREQUAL VERSION
   OR NOT "${prefix}/${INCLUDEDIR}" IN_LIST normalized
   OR NOT "${prefix}/${LIBDIR}" IN_LIST normalized
   OR NOT "-lormix_math_c99f" IN_LIST pc_flags)
  message(FATAL_ERROR "pkg-config gives version ${pc_version} and flags ${pc_flags}; "
    "want version ${VERSION}, -I${prefix}/${INCLUDEDIR}, -L${prefix}/${LIBDIR} and -lormix_math_c99f")
endif()
set(warnings -Wall -Wextra -Wpedantic -Werror)
run("cc" _ ${C_COMPILER} -std=c99 ${warnings} ${extra_flags} ${SOURCE}/consumer/consumer.c
  ${pc_flags} -o ${WORK}/c_pkgconfig)
run("c++" _ ${CXX_COMPILER} -std=c++11 ${warnings} ${extra_flags} ${SOURCE}/consumer/consumer.cpp
  ${pc_flags} -o ${WORK}/cxx_pkgconfig)

# Run the four programs.  The CMake-built ones find the library through
# their build rpath, the others through LD_LIBRARY_PATH.
set(env ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/${LIBDIR})
foreach(program IN ITEMS
    "c;${cmake_build}/c_consumer" "cxx;${cmake_build}/cxx_consumer"
    "c;${WORK}/c_pkgconfig" "cxx;${WORK}/cxx_pkgconfig")
  list(GET program 0 lang)
  list(GET program 1 exe)
  if(NOT EXISTS ${exe})  # multi-config generators
    get_filename_component(name ${exe} NAME)
    set(exe ${cmake_build}/${CONFIG}/${name})
  endif()
  run("${exe}" out ${env} ${exe})
  if(NOT out STREQUAL want_${lang})
    message(FATAL_ERROR "${exe} printed\n  ${out}want\n  ${want_${lang}}")
  endif()
  message(STATUS "${exe}: ${out}")
endforeach()

# The version file: same major version, not older than requested.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" _ "${VERSION}")
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
math(EXPR next_major "${major} + 1")
math(EXPR next_minor "${minor} + 1")
set(accept ${major} ${major}.${minor} ${VERSION})
set(reject ${major}.${next_minor} ${next_major})
if(major GREATER 0)
  math(EXPR prev_major "${major} - 1")
  list(APPEND reject ${prev_major}.99)
endif()
set(wants ${accept} ${reject})
list(JOIN wants "," wants)
run("version probe" probe_out ${CMAKE_COMMAND}
  -S ${SOURCE}/version_probe -B ${WORK}/version-probe -G ${GENERATOR}
  -DWANT=${wants} -DPACKAGE_DIR=${want_config})
foreach(verdict IN ITEMS accept reject)
  if(verdict STREQUAL "accept")
    set(found_re "(1|TRUE)")
  else()
    set(found_re "(0|FALSE)?")
  endif()
  foreach(want IN LISTS ${verdict})
    string(REPLACE "." "\\." want_re "${want}")
    if(NOT probe_out MATCHES "probe ${want_re} ${found_re}\n")
      message(FATAL_ERROR "find_package(ormix_math_c99f ${want}) should ${verdict} "
        "version ${VERSION}:\n${probe_out}")
    endif()
  endforeach()
endforeach()

file(REMOVE_RECURSE ${WORK})
