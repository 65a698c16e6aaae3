# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# The release tarball of scripts/dist.sh, made twice from the source tree's
# HEAD: the same bytes and the same .sha256 both times, the checksum that of
# the tarball, a gzip header with no name and no time, and the tarball holds
# exactly HEAD's files but debian/ under libormix_math_c99f-VERSION/, dated by
# the commit's time.  Skipped (the output says "dist test skipped") where the
# source tree is not a git checkout of its own, as in an unpacked tarball.
#   cmake -DSOURCE= -DWORK= -DVERSION= -DGIT= -DBASH= -P dist_reproducible.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

if(NOT GIT)
  message(STATUS "dist test skipped: git is not installed")
  return()
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --show-toplevel
  RESULT_VARIABLE rc OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(rc EQUAL 0)
  file(REAL_PATH "${git_top}" git_top)
  file(REAL_PATH "${SOURCE}" source_real)
endif()
if(NOT rc EQUAL 0 OR NOT git_top STREQUAL source_real)
  message(STATUS "dist test skipped: ${SOURCE} is not a git checkout of its own")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
set(name libormix_math_c99f-${VERSION})
# --allow-dirty: the bytes depend on the commit alone, and the tree may be
# being worked on.
foreach(run IN ITEMS 1 2)
  run("dist.sh (run ${run})" out ${BASH} ${SOURCE}/scripts/dist.sh --allow-dirty ${WORK}/${run})
  if(NOT out STREQUAL "${WORK}/${run}/${name}.tar.gz\n")
    message(FATAL_ERROR "dist.sh printed '${out}', want the path ${WORK}/${run}/${name}.tar.gz")
  endif()
  file(SHA256 ${WORK}/${run}/${name}.tar.gz sum_${run})
  file(READ ${WORK}/${run}/${name}.tar.gz.sha256 sumfile_${run})
endforeach()
if(NOT sum_1 STREQUAL sum_2)
  message(FATAL_ERROR "two runs of dist.sh from the same commit differ: ${sum_1} and ${sum_2}")
endif()
if(NOT sumfile_1 STREQUAL "${sum_1}  ${name}.tar.gz\n" OR NOT sumfile_2 STREQUAL sumfile_1)
  message(FATAL_ERROR "${name}.tar.gz.sha256 holds '${sumfile_1}' and '${sumfile_2}', "
    "want '${sum_1}  ${name}.tar.gz'")
endif()

# gzip header: magic, deflate, no flags (so no name), modification time 0.
file(READ ${WORK}/1/${name}.tar.gz gz_header LIMIT 8 HEX)
if(NOT gz_header STREQUAL "1f8b080000000000")
  message(FATAL_ERROR "the gzip header is ${gz_header}, want 1f8b0800 and a time of 0")
endif()

# The content: HEAD's files but the Debian packaging, nothing else, under one
# top directory.
file(MAKE_DIRECTORY ${WORK}/x)
run("tar" _ ${CMAKE_COMMAND} -E chdir ${WORK}/x ${CMAKE_COMMAND} -E tar xf ${WORK}/1/${name}.tar.gz)
file(GLOB top LIST_DIRECTORIES true RELATIVE ${WORK}/x ${WORK}/x/*)
if(NOT top STREQUAL name)
  message(FATAL_ERROR "the tarball's top level holds '${top}', want ${name}/ alone")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${WORK}/x/${name} ${WORK}/x/${name}/*)
run("git ls-tree" head_files ${GIT} -C ${SOURCE} ls-tree -r --name-only HEAD)
string(REGEX REPLACE "\n$" "" head_files "${head_files}")
string(REPLACE "\n" ";" head_files "${head_files}")
list(FILTER head_files EXCLUDE REGEX "^debian/")
list(SORT files)
list(SORT head_files)
if(NOT files STREQUAL head_files)
  include(${CMAKE_CURRENT_LIST_DIR}/../support/list_differences.cmake)
  set(errors)
  ormix_list_differences(errors files head_files "not in HEAD" "missing")
  list(JOIN errors "\n  " errors)
  message(FATAL_ERROR "the tarball does not hold HEAD's files:\n  ${errors}")
endif()
run("git log" commit_time ${GIT} -C ${SOURCE} log -1 --format=%ct HEAD)
string(STRIP "${commit_time}" commit_time)
file(TIMESTAMP ${WORK}/x/${name}/CMakeLists.txt mtime "%s" UTC)
if(NOT mtime STREQUAL commit_time)
  message(FATAL_ERROR "CMakeLists.txt in the tarball is dated ${mtime}, the commit ${commit_time}")
endif()
message(STATUS "${name}.tar.gz: the same bytes twice, ${sum_1}")
file(REMOVE_RECURSE ${WORK})
