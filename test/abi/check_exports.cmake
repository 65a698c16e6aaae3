# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Checks the lists of exports that are not derived from the registry
# (tools/common/exports.hpp) against it:
#   - the functions the shared library exports (nm -D, mangled names);
#   - the declarations in the public header;
#   - the library's source files, one per C export, fpclassifyf.cpp for the
#     classification functions;
#   - the Debian symbols file, when SYMBOLS is given;
#   - the README's tables of exports.
#
#   cmake -DNM=nm -DCXXFILT=c++filt -DLIBRARY=lib.so
#         -DLIST_EXPORTS=[emulator;]list_exports -DHEADER=tr1_c99f.h
#         -DSOURCES=<the library's sources> [-DSYMBOLS=debian/<package>.symbols]
#         -DREADME=README.md -P check_exports.cmake
#
# Every difference is reported, each on its own line, and the script fails.
include(${CMAKE_CURRENT_LIST_DIR}/../support/list_differences.cmake)

function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed: ${rc}")
  endif()
  string(REGEX REPLACE "\n$" "" output "${output}")
  string(REPLACE "\n" ";" output "${output}")
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

get_filename_component(library_name "${LIBRARY}" NAME)
get_filename_component(header_name "${HEADER}" NAME)

# The registry: symbol, C99 name and prototype of every entry.
run(entries ${LIST_EXPORTS})
set(registered)    # symbols
set(prototypes)
set(sources)       # the source files the entries need
set(errors)
foreach(line IN LISTS entries)
  if(NOT line MATCHES "^([^ ]+) ([^ ]+) (.+)$")
    message(FATAL_ERROR "list_exports printed an unreadable line: ${line}")
  endif()
  set(symbol "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  list(APPEND registered "${symbol}")
  list(APPEND prototypes "${CMAKE_MATCH_3}")
  if(symbol MATCHES "^_Z")
    list(APPEND sources src/tr1/fpclassifyf.cpp)
  elseif(symbol STREQUAL "ormix_${name}")
    list(APPEND sources "src/tr1/${name}.cpp")
  else()
    list(APPEND errors "the registry names ${name} with the C symbol ${symbol}, not ormix_${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES sources)

# The library: function symbols are T (text) or W (weak: template
# instances), the version nodes A symbols.  Each function's version is kept
# for the symbols file.
run(nm_lines ${NM} -D --defined-only ${LIBRARY})
set(exported)
set(nodes)
foreach(line IN LISTS nm_lines)
  if(line MATCHES "^[0-9a-f]+ [TWiu] ([^@]+)(@@?([A-Za-z0-9_.]+))?$")
    list(APPEND exported "${CMAKE_MATCH_1}")
    set(version_of_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
    if(NOT CMAKE_MATCH_3)
      list(APPEND errors "${library_name} exports ${CMAKE_MATCH_1} without a symbol version")
    endif()
  elseif(line MATCHES "^[0-9a-f]+ A ([A-Za-z0-9_.]+)(@@?[A-Za-z0-9_.]+)?$")
    list(APPEND nodes "${CMAKE_MATCH_1}")
  endif()
endforeach()
ormix_list_differences(errors exported registered
  "exported by ${library_name}, not in the registry"
  "in the registry, not exported by ${library_name}")

# The header: the C declarations, and the classification templates that
# ORMIX_MATH_TR1_FLOAT_ONLY declares as "<result> name<float>(float x)" in
# ormix::math::tr1.
file(STRINGS "${HEADER}" header_lines)
set(declared)
foreach(line IN LISTS header_lines)
  if(line MATCHES "^(ORMIX_MATH_API )?([a-z ]+ ormix_[A-Za-z0-9_]+\\(.*\\));$")
    list(APPEND declared "${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_1)
      list(APPEND errors "${header_name} declares ${CMAKE_MATCH_2} without ORMIX_MATH_API")
    endif()
  elseif(line MATCHES "^ORMIX_MATH_TR1_FLOAT_ONLY\\(([a-z ]+), ([A-Za-z0-9_]+)\\)$")
    list(APPEND declared "${CMAKE_MATCH_1} ormix::math::tr1::${CMAKE_MATCH_2}(float x)")
  endif()
endforeach()
ormix_list_differences(errors declared prototypes
  "declared in ${header_name}, not in the registry"
  "in the registry, not declared in ${header_name}")

# The README's tables of exports: "| `ormix_x` | `<prototype>` |" for a C
# function, "| `x` | `<result> x<float>(float x)` |" for a classification
# function.
file(STRINGS "${README}" readme_lines REGEX "^\\| `")
set(documented)
foreach(line IN LISTS readme_lines)
  if(line MATCHES "^\\| `ormix_[A-Za-z0-9_]+` \\| `([^`]+)` \\|")
    list(APPEND documented "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^\\| `[A-Za-z0-9_]+` \\| `([a-z ]+) ([A-Za-z0-9_]+)<float>\\(float x\\)`")
    list(APPEND documented "${CMAKE_MATCH_1} ormix::math::tr1::${CMAKE_MATCH_2}(float x)")
  endif()
endforeach()
ormix_list_differences(errors documented prototypes
  "in README.md's tables of exports, not in the registry"
  "in the registry, not in README.md's tables of exports")

# The sources: src/tr1/<name>.cpp for each C export.
set(built)
foreach(source IN LISTS SOURCES)
  if(source MATCHES "(^|/)(src/tr1/[^/]+\\.cpp)$")
    list(APPEND built "${CMAKE_MATCH_2}")
  endif()
endforeach()
ormix_list_differences(errors built sources
  "among the library's sources, the source of no registry entry"
  "the source of a registry entry, not among the library's sources (libs/math/CMakeLists.txt)")

# The Debian symbols file: "name@VERSION" for a C function and a version
# node, (c++)"demangled name@VERSION" for a C++ one.
if(SYMBOLS)
  get_filename_component(symbols_name "${SYMBOLS}" NAME)
  run(demangled ${CXXFILT} ${registered})
  set(expected_symbols)
  foreach(node IN LISTS nodes)
    list(APPEND expected_symbols "${node}@${node}")
  endforeach()
  foreach(symbol text IN ZIP_LISTS registered demangled)
    if(DEFINED version_of_${symbol})
      list(APPEND expected_symbols "${text}@${version_of_${symbol}}")
    endif()
  endforeach()
  file(STRINGS "${SYMBOLS}" symbols_lines)
  set(listed)
  foreach(line IN LISTS symbols_lines)
    if(line MATCHES "^ \\(c\\+\\+\\)\"([^\"]+)\" [^ ]+$")
      list(APPEND listed "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ ([^ ]+) [^ ]+$")
      list(APPEND listed "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ ")
      list(APPEND errors "${symbols_name} has a line this check cannot read: ${line}")
    endif()
  endforeach()
  ormix_list_differences(errors listed expected_symbols
    "in ${symbols_name}, not a registered export of ${library_name}"
    "a registered export of ${library_name}, not in ${symbols_name}")
endif()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "the exports disagree with the registry (tools/common/exports.hpp):\n  ${text}")
endif()
list(LENGTH registered n)
set(checked "${library_name}, ${header_name}, README.md, the library's sources")
if(SYMBOLS)
  string(APPEND checked " and ${symbols_name}")
endif()
message(STATUS "${n} registered exports, as in ${checked}")
