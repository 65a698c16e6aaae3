# SPDX-License-Identifier: MIT
# What an installation consists of, shared by the install and Debian package
# checks.  Entries are paths relative to the prefix, "path -> target" for a
# symbolic link.
#   ormix_expected_tree(<out-var>)     uses LIBDIR, INCLUDEDIR, MANDIR, VERSION, CONFIG,
#                                      and MAN3_SOURCE, the committed pages (man/man3)
#   ormix_runtime_tree(<out-var>)      the library alone; uses LIBDIR, VERSION
#   ormix_tools_tree(<out-var>)        the tools, with ORMIX_MATH_INSTALL_TOOLS; uses
#                                      BINDIR, MANDIR, DATADIR, TOOLS and TOOL_PAGES (page names),
#                                      lists separated by ';' or ','
#   ormix_installed_tree(<out-var> <prefix>)   what <prefix> holds, in that form
#   ormix_compare_tree(<what> <actual-list-var> <expected-list-var>)

include(${CMAKE_CURRENT_LIST_DIR}/../support/list_differences.cmake)

function(ormix_expected_tree out)
  string(REGEX MATCH "^[0-9]+" major "${VERSION}")
  if(CONFIG)
    string(TOLOWER "${CONFIG}" config_suffix)
  else()
    set(config_suffix noconfig)
  endif()
  set(lib ${LIBDIR}/libormix_math_c99f.so)
  set(cmake_dir ${LIBDIR}/cmake/ormix_math_c99f)
  set(tree
    "${lib} -> libormix_math_c99f.so.${major}"
    "${lib}.${major} -> libormix_math_c99f.so.${VERSION}"
    "${lib}.${VERSION}"
    "${INCLUDEDIR}/ormix/math/tr1_c99f.h"
    "${cmake_dir}/ormix_math_c99fConfig.cmake"
    "${cmake_dir}/ormix_math_c99fConfigVersion.cmake"
    "${cmake_dir}/ormix_math_c99fTargets.cmake"
    "${cmake_dir}/ormix_math_c99fTargets-${config_suffix}.cmake"
    "${LIBDIR}/pkgconfig/ormix_math_c99f.pc")
  file(GLOB pages RELATIVE ${MAN3_SOURCE} ${MAN3_SOURCE}/*.3)
  if(NOT pages)
    message(FATAL_ERROR "no manual pages in ${MAN3_SOURCE}")
  endif()
  foreach(page IN LISTS pages)
    list(APPEND tree "${MANDIR}/man3/${page}")
  endforeach()
  list(SORT tree)
  set(${out} "${tree}" PARENT_SCOPE)
endfunction()

function(ormix_runtime_tree out)
  string(REGEX MATCH "^[0-9]+" major "${VERSION}")
  set(lib ${LIBDIR}/libormix_math_c99f.so)
  set(${out} "${lib}.${major} -> libormix_math_c99f.so.${VERSION}" "${lib}.${VERSION}"
      PARENT_SCOPE)
endfunction()

function(ormix_tools_tree out)
  set(tree)
  string(REPLACE "," ";" TOOLS "${TOOLS}")
  string(REPLACE "," ";" TOOL_PAGES "${TOOL_PAGES}")
  foreach(tool IN LISTS TOOLS)
    list(APPEND tree "${BINDIR}/${tool}")
  endforeach()
  foreach(page IN LISTS TOOL_PAGES)
    list(APPEND tree "${MANDIR}/man1/${page}")
  endforeach()
  if(TOOLS)
    foreach(data IN ITEMS bounds.txt strided.txt exhaustive.txt)
      list(APPEND tree "${DATADIR}/ormix-math-tools/${data}")
    endforeach()
  endif()
  set(${out} "${tree}" PARENT_SCOPE)
endfunction()

function(ormix_installed_tree out prefix)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
  set(tree)
  foreach(f IN LISTS files)
    if(IS_SYMLINK ${prefix}/${f})
      file(READ_SYMLINK ${prefix}/${f} target)
      list(APPEND tree "${f} -> ${target}")
    else()
      list(APPEND tree "${f}")
    endif()
  endforeach()
  set(${out} "${tree}" PARENT_SCOPE)
endfunction()

function(ormix_compare_tree what actual_var expected_var)
  set(actual "${${actual_var}}")
  set(expected "${${expected_var}}")
  list(SORT actual)
  list(SORT expected)
  set(errors)
  ormix_list_differences(errors actual expected unexpected missing)
  if(errors)
    list(JOIN errors "\n  " errors)
    list(JOIN actual "\n  " actual)
    message(FATAL_ERROR "${what} is not as expected:\n  ${errors}\nit holds:\n  ${actual}")
  endif()
endfunction()
