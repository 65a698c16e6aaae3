# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Checks that every header under ROOT (the internals' ormix/math/) includes
# only headers of its own layer and of the layers below it.  The layers,
# bottom up, and what a header in each may include besides the standard
# library:
#   tools/                                tools/
#   policies/                             tools/, policies/
#   constants/                            tools/, policies/, constants/
#   special_functions/, shortcuts/        tools/, policies/, constants/ and
#                                         its own folder
# special_functions/ and shortcuts/ stand side by side: neither includes the
# other.  A subfolder counts as its layer (shortcuts/generated/ as
# shortcuts/).  An include in angle brackets of anything but ormix/math/ is
# the standard library's or the platform's; any other include must name a
# header of a layer, by its path from ormix/math/ or relative to the
# including header.
#   cmake -DROOT=<dir> [-DEXPECT_VIOLATIONS=<file>:<line>;...] -P check_layers.cmake
# Each violation is one line on stderr: the header, the line, what it
# includes and what its layer may include.  Without EXPECT_VIOLATIONS there
# must be none; with it, exactly the listed ones, files relative to ROOT (to
# check the check).
if(NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "check_layers: ROOT '${ROOT}' is not a directory")
endif()

set(layers tools policies constants special_functions shortcuts)
set(rank_tools 0)
set(rank_policies 1)
set(rank_constants 2)
set(rank_special_functions 3)
set(rank_shortcuts 3)

# layer_of(<out> <path from ROOT>): the layer the path lies in, or empty.
function(layer_of out path)
  set(layer "")
  if(path MATCHES "^([^/]+)/")
    if(CMAKE_MATCH_1 IN_LIST layers)
      set(layer ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# may_include(<out> <layer>): the folders a header of the layer may include.
function(may_include out layer)
  set(allowed)
  foreach(other IN LISTS layers)
    if(other STREQUAL layer OR rank_${other} LESS rank_${layer})
      list(APPEND allowed ${other}/)
    endif()
  endforeach()
  list(JOIN allowed ", " allowed)
  set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

set(violations)
# violation(<place> <text>): one line on stderr; the place (file:line from
# ROOT) is kept for EXPECT_VIOLATIONS.
function(violation place text)
  message(NOTICE "${ROOT}/${place}: ${text}")
  set(violations ${violations} "${place}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE headers LIST_DIRECTORIES false RELATIVE ${ROOT}
     ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.ipp ${ROOT}/*.inl)
list(SORT headers)
if(NOT headers)
  message(FATAL_ERROR "check_layers: no header under ${ROOT}")
endif()

set(includes 0)
foreach(header IN LISTS headers)
  layer_of(layer ${header})
  if(NOT layer)
    list(JOIN layers "/, " names)
    violation("${header}" "in none of the layers (${names}/)")
    continue()
  endif()
  may_include(allowed ${layer})
  cmake_path(GET header PARENT_PATH folder)
  # One list element a line: the characters that separate or group list
  # elements, and carriage returns, become '_' first (no include name holds
  # one).
  file(READ ${ROOT}/${header} text)
  string(REGEX REPLACE "[][;\\\r]" "_" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include(_next)?[ \t]*(.*)$")
      continue()
    endif()
    set(argument "${CMAKE_MATCH_2}")
    math(EXPR includes "${includes} + 1")
    if(argument MATCHES "^[<\"]ormix/math/([^>\"]+)[>\"]")
      set(target "${CMAKE_MATCH_1}")
    elseif(argument MATCHES "^<")
      continue()  # the standard library or the platform
    elseif(argument MATCHES "^\"([^\"]+)\"")
      set(target "${folder}/${CMAKE_MATCH_1}")
      cmake_path(NORMAL_PATH target)
    else()
      violation("${header}:${number}" "an include this check cannot read: ${argument}")
      continue()
    endif()
    layer_of(target_layer "${target}")
    if(NOT target_layer)
      violation("${header}:${number}"
        "${layer}/ includes ${argument}, which is in none of the layers; ${layer}/ may include ${allowed}")
    elseif(NOT target_layer STREQUAL layer AND NOT rank_${target_layer} LESS rank_${layer})
      violation("${header}:${number}"
        "${layer}/ includes ${target} (${target_layer}/); ${layer}/ may include ${allowed}")
    endif()
  endforeach()
endforeach()

list(LENGTH headers count)
list(LENGTH violations found)
if(DEFINED EXPECT_VIOLATIONS)
  list(SORT violations)
  list(SORT EXPECT_VIOLATIONS)
  if(NOT "${violations}" STREQUAL "${EXPECT_VIOLATIONS}")
    message(FATAL_ERROR "check_layers: found '${violations}', want '${EXPECT_VIOLATIONS}'")
  endif()
  message(STATUS "${ROOT}: ${count} headers, ${includes} includes, exactly the expected violations")
elseif(found)
  message(FATAL_ERROR "check_layers: ${found} violation(s) of the layers in ${count} headers")
else()
  message(STATUS "${ROOT}: ${count} headers, ${includes} includes, each within the layers")
endif()
