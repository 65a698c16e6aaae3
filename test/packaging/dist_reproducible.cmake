# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# The release tarball of scripts/dist.sh, made twice from the source tree's
# HEAD: the same bytes and the same .sha256 both times, the checksum that of
# the tarball, a gzip header with no name and no time, the commit in the pax
# header, and as members exactly HEAD's files but debian/ and their
# directories under libormix_math_c99f-VERSION/, with HEAD's sizes, modes 644
# and 755 (755 for HEAD's executable files and the directories), owner and
# group root (0), each dated by the commit's time.  Then the --worktree
# snapshot of a clone of HEAD made under umask 077, twice around a touch of a
# tracked file: the same bytes, the same files with the same modes and dates,
# owner and group 0 with no names, no directory entries.  A git configuration
# that would change modes, line endings and the files exported is in force
# throughout.  Skipped (the output says "dist test skipped") where the source
# tree is not a git checkout of its own, as in an unpacked tarball.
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

find_program(TAR NAMES tar REQUIRED)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(name libormix_math_c99f-${VERSION})
run("git rev-parse" commit ${GIT} -C ${SOURCE} rev-parse --verify HEAD)
string(STRIP "${commit}" commit)
run("git log" commit_time ${GIT} -C ${SOURCE} log -1 --format=%ct ${commit})
# dist.sh runs under a git configuration that would change the modes, the
# line endings and the files exported, were the script not to fix them.
file(WRITE ${WORK}/attributes "* export-ignore\n")
set(hostile_git GIT_CONFIG_COUNT=3 GIT_CONFIG_KEY_0=tar.umask GIT_CONFIG_VALUE_0=0077
    GIT_CONFIG_KEY_1=core.autocrlf GIT_CONFIG_VALUE_1=true
    GIT_CONFIG_KEY_2=core.attributesFile GIT_CONFIG_VALUE_2=${WORK}/attributes)
# --allow-dirty: the bytes depend on the commit alone, and the tree may be
# being worked on.
foreach(run IN ITEMS 1 2)
  run("dist.sh (run ${run})" out ${hostile_git} ${BASH} ${SOURCE}/scripts/dist.sh --allow-dirty
      ${WORK}/${run})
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

# What each member must be, as "MODE OWNER SIZE TIME PATH" the way tar -tv
# shows it: HEAD's files but the Debian packaging under one top directory,
# their sizes HEAD's (no line ending converted), 755 for the executable files
# and 644 for the rest, every one dated by the commit's time.
string(STRIP "${commit_time}" commit_time)
set(ENV{SOURCE_DATE_EPOCH} ${commit_time})  # string(TIMESTAMP)'s time
string(TIMESTAMP commit_date "%Y-%m-%d %H:%M:%S" UTC)
unset(ENV{SOURCE_DATE_EPOCH})
run("git ls-tree" tree ${GIT} -C ${SOURCE} ls-tree -r -l ${commit})
string(REGEX REPLACE "\n$" "" tree "${tree}")
string(REPLACE "\n" ";" tree "${tree}")
set(expected_files)
set(expected_dirs ${name}/)
foreach(line IN LISTS tree)
  if(NOT line MATCHES "^(100644|100755) blob [0-9a-f]+ +([0-9]+)\t(.*)$")
    message(FATAL_ERROR "HEAD holds '${line}', which dist.sh has no mode for")
  endif()
  if(CMAKE_MATCH_1 STREQUAL "100755")
    set(mode -rwxr-xr-x)
  else()
    set(mode -rw-r--r--)
  endif()
  set(size ${CMAKE_MATCH_2})
  set(path ${CMAKE_MATCH_3})
  if(path MATCHES "^debian/")
    continue()
  endif()
  list(APPEND expected_files "${mode} @OWNER@ ${size} ${commit_date} ${name}/${path}")
  string(REGEX REPLACE "/[^/]*$" "" dir "${path}")
  while(NOT dir STREQUAL path AND NOT "${name}/${dir}/" IN_LIST expected_dirs)
    list(APPEND expected_dirs "${name}/${dir}/")
    set(path "${dir}")
    string(REGEX REPLACE "/[^/]*$" "" dir "${path}")
  endwhile()
endforeach()

# check_members(<tarball> <owner names> <files> <with directories>): the
# members of the tarball are the files expected, with owner and group 0 and
# the names given ("0/0" where none is stored), and a directory entry of mode
# 755 for each directory where asked for one, none otherwise.
include(${CMAKE_CURRENT_LIST_DIR}/../support/list_differences.cmake)
function(check_members tarball owner files_var with_dirs)
  string(REPLACE "@OWNER@" "${owner}" expected "${${files_var}}")
  if(with_dirs)
    foreach(dir IN LISTS expected_dirs)
      list(APPEND expected "drwxr-xr-x ${owner} 0 ${commit_date} ${dir}")
    endforeach()
  endif()
  run("tar -tv" listing ${TAR} -tvz --full-time --utc -f ${tarball})
  run("tar -tv --numeric-owner" numeric ${TAR} -tvz --numeric-owner -f ${tarball})
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" listing "${listing}")
  set(members)
  foreach(line IN LISTS listing)
    string(REGEX REPLACE "^([^ ]+) ([^ ]+) +([0-9]+) " "\\1 \\2 \\3 " line "${line}")
    list(APPEND members "${line}")
  endforeach()
  list(SORT members)
  list(SORT expected)
  set(errors)
  if(NOT members STREQUAL expected)
    ormix_list_differences(errors members expected "not wanted" "missing")
  endif()
  string(REGEX REPLACE "\n$" "" numeric "${numeric}")
  string(REPLACE "\n" ";" numeric "${numeric}")
  set(ids)
  foreach(line IN LISTS numeric)
    string(REGEX MATCH "^[^ ]+ ([^ ]+) " _ "${line}")
    list(APPEND ids "${CMAKE_MATCH_1}")
  endforeach()
  list(REMOVE_DUPLICATES ids)
  if(NOT ids STREQUAL "0/0")
    list(APPEND errors "owner/group ids '${ids}', want 0/0 throughout")
  endif()
  if(errors)
    list(LENGTH errors count)
    if(count GREATER 20)  # the first of them tell the fault
      list(SUBLIST errors 0 20 errors)
      list(APPEND errors "... (${count} in all)")
    endif()
    list(JOIN errors "\n  " errors)
    message(FATAL_ERROR "${tarball} does not hold what it must:\n  ${errors}")
  endif()
endfunction()

# The release tarball: git archive's entries, named root/root, the commit in
# the pax header.
check_members(${WORK}/1/${name}.tar.gz root/root expected_files TRUE)
run("git get-tar-commit-id" tar_commit ${BASH} -c "gzip -dc -- \"$1\" | \"$2\" get-tar-commit-id"
    sh ${WORK}/1/${name}.tar.gz ${GIT})
if(NOT tar_commit STREQUAL "${commit}\n")
  message(FATAL_ERROR "the tarball's pax header names the commit '${tar_commit}', want ${commit}")
endif()

# --worktree, on a clone of HEAD checked out under umask 077 (its files 600
# and 700) and given the dist.sh under test: files alone, no owner names.
# Touching a file changes nothing.
set(clone [[umask 077 && "$1" clone -q --no-checkout -- "$2" "$3"]]
          [[&& "$1" -C "$3" checkout -q --detach "$4"]])
list(JOIN clone " " clone)
run("git clone" _ ${BASH} -c "${clone}" sh ${GIT} ${SOURCE} ${WORK}/tree ${commit})
file(COPY_FILE ${SOURCE}/scripts/dist.sh ${WORK}/tree/scripts/dist.sh)
file(SIZE ${SOURCE}/scripts/dist.sh dist_size)
set(worktree_files ${expected_files})
list(FILTER worktree_files EXCLUDE REGEX " ${name}/scripts/dist\\.sh$")
list(APPEND worktree_files "-rwxr-xr-x @OWNER@ ${dist_size} ${commit_date} ${name}/scripts/dist.sh")
foreach(run IN ITEMS 1 2)
  if(run EQUAL 2)
    run("touch" _ touch -d @1000000000 -- ${WORK}/tree/CMakeLists.txt)
  endif()
  run("dist.sh --worktree (run ${run})" out ${hostile_git} ${BASH} ${WORK}/tree/scripts/dist.sh
      --worktree ${WORK}/w${run})
  if(NOT out STREQUAL "${WORK}/w${run}/${name}.tar.gz\n")
    message(FATAL_ERROR "dist.sh --worktree printed '${out}', "
      "want the path ${WORK}/w${run}/${name}.tar.gz")
  endif()
  file(SHA256 ${WORK}/w${run}/${name}.tar.gz wsum_${run})
endforeach()
if(NOT wsum_1 STREQUAL wsum_2)
  message(FATAL_ERROR "dist.sh --worktree gives other bytes once CMakeLists.txt is touched: "
    "${wsum_1} and ${wsum_2}")
endif()
check_members(${WORK}/w1/${name}.tar.gz 0/0 worktree_files FALSE)
file(READ ${WORK}/w1/${name}.tar.gz gz_header LIMIT 8 HEX)
if(NOT gz_header STREQUAL "1f8b080000000000")
  message(FATAL_ERROR "the --worktree gzip header is ${gz_header}, want 1f8b0800 and a time of 0")
endif()
message(STATUS "${name}.tar.gz: the same bytes twice, ${sum_1}")
file(REMOVE_RECURSE ${WORK})
