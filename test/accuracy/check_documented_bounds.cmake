# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.21)
# The error bounds live in bounds.txt ("bound FUNC MAX_ULP"); the documents
# that restate them must say the same:
#   - every table of DOCS with a "Bound (ULP)" column: its rows name the
#     functions in backquotes in their first cell, and together they give
#     each function of the file exactly once;
#   - every "bound of N ULP" in DOCS and README, which belongs to the last
#     function named in backquotes before it in the same paragraph, bullet or
#     table row.
#
#   cmake -DBOUNDS=bounds.txt -DDOCS=docs/accuracy.md -DREADME=README.md
#         -P check_documented_bounds.cmake
#
# Every difference is reported, each on its own line, and the script fails.

# A figure without the trailing zeros of its fraction: 0.50 and 0.5 agree.
function(plain_figure out figure)
  if(figure MATCHES "\\.")
    string(REGEX REPLACE "0+$" "" figure "${figure}")
    string(REGEX REPLACE "\\.$" "" figure "${figure}")
  endif()
  set(${out} "${figure}" PARENT_SCOPE)
endfunction()

get_filename_component(bounds_name "${BOUNDS}" NAME)
set(errors)

file(STRINGS "${BOUNDS}" bound_lines REGEX "^bound ")
set(functions)
foreach(line IN LISTS bound_lines)
  if(NOT line MATCHES "^bound ([A-Za-z0-9_]+) ([0-9.]+)( |$)")
    message(FATAL_ERROR "${bounds_name} has a bound line this check cannot read: ${line}")
  endif()
  list(APPEND functions "${CMAKE_MATCH_1}")
  plain_figure(bound_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
if(NOT functions)
  message(FATAL_ERROR "${bounds_name} records no bound")
endif()

# compare(<document> <function> <figure> <where>): one figure of a document
# against the file.
function(compare document function figure where)
  set(found "${errors}")
  plain_figure(figure "${figure}")
  if(NOT DEFINED bound_${function})
    list(APPEND found "${document} gives ${function} a bound of ${figure} ULP (${where}), \
${bounds_name} records none")
  elseif(NOT figure STREQUAL bound_${function})
    list(APPEND found "${document} gives ${function} a bound of ${figure} ULP (${where}), \
${bounds_name} ${bound_${function}} ULP")
  endif()
  set(errors "${found}" PARENT_SCOPE)
endfunction()

# The lines of a Markdown file, as a list.  ';' (the list separator), '[' and
# ']' (which would make one element of a list's separators between them) and
# '\|' (a '|' inside a table cell) stand as placeholders.
function(read_lines out path)
  file(READ "${path}" text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<lbracket>" text "${text}")
  string(REPLACE "]" "<rbracket>" text "${text}")
  string(REPLACE "\\|" "<pipe>" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The bound columns of DOCS.
get_filename_component(docs_name "${DOCS}" NAME)
read_lines(docs_lines "${DOCS}")
set(column -1)       # the bound's cell in the current table, -1 outside one
set(tabled)          # the functions the tables give
foreach(line IN LISTS docs_lines)
  if(NOT line MATCHES "^\\|")
    set(column -1)
    continue()
  endif()
  string(REGEX REPLACE "^\\| *| *\\|$" "" row "${line}")
  string(REGEX REPLACE " *\\| *" ";" cells "${row}")
  list(FIND cells "Bound (ULP)" header_column)
  if(header_column GREATER 0)
    set(column ${header_column})
    continue()
  endif()
  if(column LESS 0 OR line MATCHES "^\\|[- |:]+\\|$")
    continue()
  endif()
  list(GET cells 0 names)
  list(LENGTH cells n)
  if(NOT n GREATER column OR NOT names MATCHES "`")
    message(FATAL_ERROR "${docs_name} has a row of a bound table this check cannot read: ${line}")
  endif()
  list(GET cells ${column} figure)
  string(REGEX MATCHALL "`[A-Za-z0-9_]+`" names "${names}")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "^`(ormix_)?|`$" "" name "${name}")
    if(name IN_LIST tabled)
      list(APPEND errors "${docs_name} gives ${name} more than one row in its bound tables")
    endif()
    list(APPEND tabled "${name}")
    compare("${docs_name}" "${name}" "${figure}" "in the bound table")
  endforeach()
endforeach()
foreach(function IN LISTS functions)
  if(NOT function IN_LIST tabled)
    list(APPEND errors "${bounds_name} gives ${function} a bound of ${bound_${function}} ULP, \
${docs_name}'s bound tables give it none")
  endif()
endforeach()

# "bound of N ULP" in the prose and tables of both documents.
foreach(document IN ITEMS "${DOCS}" "${README}")
  get_filename_component(document_name "${document}" NAME)
  read_lines(lines "${document}")
  list(APPEND lines "")  # ends the last paragraph
  set(block)
  foreach(line IN LISTS lines)
    # A blank line, a bullet or a table row starts a new block.
    if(line MATCHES "^ *$" OR line MATCHES "^ *([-*]|[0-9]+\\.) " OR line MATCHES "^\\|")
      set(complete "${block}")
      set(block "${line}")
    else()
      set(complete)
      string(APPEND block " ${line}")
    endif()
    # Scan the block that has just ended.
    set(before)
    set(rest "${complete}")
    while(rest MATCHES "bound of ([0-9]+(\\.[0-9]+)?) ULP")
      set(figure "${CMAKE_MATCH_1}")
      string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
      string(SUBSTRING "${rest}" 0 ${at} head)
      string(APPEND before "${head}")
      string(LENGTH "${CMAKE_MATCH_0}" length)
      math(EXPR at "${at} + ${length}")
      string(SUBSTRING "${rest}" ${at} -1 rest)
      # The function named last before the figure.
      set(owner)
      set(owner_at -1)
      foreach(function IN LISTS functions)
        foreach(spelling IN ITEMS "`${function}`" "`ormix_${function}`")
          string(FIND "${before}" "${spelling}" position REVERSE)
          if(position GREATER owner_at)
            set(owner "${function}")
            set(owner_at ${position})
          endif()
        endforeach()
      endforeach()
      if(NOT owner)
        list(APPEND errors "${document_name} states a bound of ${figure} ULP without naming a \
function of ${bounds_name} before it")
      else()
        compare("${document_name}" "${owner}" "${figure}" "in the text")
      endif()
    endwhile()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<lbracket>" "[" text "${text}")
  string(REPLACE "<rbracket>" "]" text "${text}")
  string(REPLACE "<pipe>" "|" text "${text}")
  message(FATAL_ERROR "the documented bounds disagree with ${bounds_name}:\n  ${text}")
endif()
list(LENGTH functions n)
get_filename_component(readme_name "${README}" NAME)
message(STATUS "${n} bounds, as in ${docs_name} and ${readme_name}")
