# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Checks the lists of exports that are not derived from the registry
# (tools/common/exports.hpp) against it:
#   - the functions the shared library exports (nm -D, mangled names);
#   - the declarations in the public header;
#   - the library's source files, one per C export, fpclassifyf.cpp for the
#     classification functions;
#   - the Debian symbols file, when SYMBOLS is given;
#   - the README's tables of exports;
#   - the errors of each C export, as the README's Errors column and the
#     public header's comments list them, against each other.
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

# error_cases(<out> <text> <previous-var> <where>): the errors of one export,
# written "cases: errno[, result]; ..." or "none", as the sorted list of its
# cases, each "case: errno[, result]".  Backquotes, '\|' and runs of blanks
# are markup, and '+-' stands for '±'.  "the same" stands for <previous-var>,
# the cases of the export listed before.  A clause of another form is
# reported as an error of <where>.
function(error_cases out text previous_var where)
  string(REPLACE "`" "" text "${text}")
  string(REPLACE "\\|" "|" text "${text}")
  string(REPLACE "±" "+-" text "${text}")
  string(REGEX REPLACE "[ \t]+" " " text "${text}")
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\\.$" "" text "${text}")
  set(cases)
  set(unread "${errors}")
  foreach(clause IN LISTS text)
    string(STRIP "${clause}" clause)
    if(clause STREQUAL "the same")
      list(APPEND cases ${${previous_var}})
    elseif(clause MATCHES "^([^:]+): (.+)$")
      set(report "${CMAKE_MATCH_2}")
      string(REPLACE ", " ";" kinds "${CMAKE_MATCH_1}")
      foreach(kind IN LISTS kinds)
        list(APPEND cases "${kind}: ${report}")
      endforeach()
    elseif(NOT clause STREQUAL "none")
      list(APPEND unread "${where} has an error clause this check cannot read: ${clause}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES cases)
  list(SORT cases)
  set(${out} "${cases}" PARENT_SCOPE)
  set(errors "${unread}" PARENT_SCOPE)
endfunction()

# The header: the C declarations, the classification templates that
# ORMIX_MATH_TR1_FLOAT_ONLY declares as "<result> name<float>(float x)" in
# ormix::math::tr1, and the comments' rows of errors,
#  *   ormix_<name>   <errors>
#  *                  <continued, from the same column>
file(STRINGS "${HEADER}" header_lines ENCODING UTF-8)
list(APPEND header_lines "")  # ends the last row
set(declared)
set(header_errors)  # the symbols whose errors the header lists
set(row)            # the symbol of the row being read
set(previous)
foreach(line IN LISTS header_lines)
  if(row)
    string(REGEX MATCH "^ \\* +" indent "${line}")
    string(LENGTH "${indent}" width)
    if(width EQUAL row_indent AND line MATCHES "^ \\* +([^ ].*)$")
      string(APPEND row_text " ${CMAKE_MATCH_1}")
      continue()
    endif()
    string(REGEX REPLACE " *\\*/$" "" row_text "${row_text}")
    if(row IN_LIST header_errors)
      list(APPEND errors "${header_name} lists the errors of ${row} twice")
    endif()
    list(APPEND header_errors "${row}")
    error_cases(header_cases_${row} "${row_text}" previous "${header_name}'s row of ${row}")
    set(previous "${header_cases_${row}}")
    set(row)
  endif()
  if(line MATCHES "^( \\*   (ormix_[A-Za-z0-9_]+) +)([^ ].*)$")
    set(row "${CMAKE_MATCH_2}")
    set(row_text "${CMAKE_MATCH_3}")
    string(LENGTH "${CMAKE_MATCH_1}" row_indent)
  elseif(line MATCHES "^(ORMIX_MATH_API )?([a-z ]+ ormix_[A-Za-z0-9_]+\\(.*\\));$")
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

# The README's tables of exports: "| `ormix_x` | `<prototype>` | <errors> |"
# for a C function, "| `x` | `<result> x<float>(float x)` |" for a
# classification function.
file(STRINGS "${README}" readme_lines REGEX "^\\| `" ENCODING UTF-8)
set(documented)
set(readme_errors)  # the symbols whose errors the README lists
set(previous)
foreach(line IN LISTS readme_lines)
  if(line MATCHES "^\\| `(ormix_[A-Za-z0-9_]+)` \\| `([^`]+)` \\|")
    set(symbol "${CMAKE_MATCH_1}")
    list(APPEND documented "${CMAKE_MATCH_2}")
    if(line MATCHES "^\\|[^|]+\\|[^|]+\\| (.+) \\|$")
      list(APPEND readme_errors "${symbol}")
      error_cases(readme_cases_${symbol} "${CMAKE_MATCH_1}" previous "README.md's row of ${symbol}")
      set(previous "${readme_cases_${symbol}}")
    endif()
  elseif(line MATCHES "^\\| `[A-Za-z0-9_]+` \\| `([a-z ]+) ([A-Za-z0-9_]+)<float>\\(float x\\)`")
    list(APPEND documented "${CMAKE_MATCH_1} ormix::math::tr1::${CMAKE_MATCH_2}(float x)")
  endif()
endforeach()
ormix_list_differences(errors documented prototypes
  "in README.md's tables of exports, not in the registry"
  "in the registry, not in README.md's tables of exports")

# The errors of each C export: the same cases in the README and the header.
set(registered_c)
foreach(symbol IN LISTS registered)
  if(symbol MATCHES "^ormix_")
    list(APPEND registered_c "${symbol}")
  endif()
endforeach()
ormix_list_differences(errors readme_errors registered_c
  "README.md gives the errors of an export not in the registry"
  "in the registry, without errors in README.md's table of exports")
ormix_list_differences(errors header_errors registered_c
  "${header_name} lists the errors of an export not in the registry"
  "in the registry, without a row of errors in ${header_name}")
foreach(symbol IN LISTS registered_c)
  if(symbol IN_LIST readme_errors AND symbol IN_LIST header_errors)
    ormix_list_differences(errors readme_cases_${symbol} header_cases_${symbol}
      "${symbol}: in README.md's Errors column, not in ${header_name}"
      "${symbol}: in ${header_name}, not in README.md's Errors column")
  endif()
endforeach()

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
