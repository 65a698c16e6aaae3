# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Describes a build of the library with abidw and compares the description
# with the stored one with abidiff.
#   cmake -DABIDW=abidw -DABIDIFF=abidiff -DLIBRARY=lib.so (built with -g)
#         -DSUPPRESSIONS=abi.suppr -DREFERENCE=stored.abi -DOUTPUT=current.abi
#         [-DEXPECT_CHANGES=<kind> <symbol>;...] -P check_abi.cmake
# OUTPUT receives the description; where an ABI change is intended
# (docs/abi.md), it is the new description to store.  Without EXPECT_CHANGES
# abidiff must find no change.  With it (to check the check), abidiff must
# report exactly the listed changes, each "changed", "removed" or "added" and
# the symbol of a function; a changed one must be a changed return type.

if(NOT ABIDW OR NOT ABIDIFF)
  message(FATAL_ERROR "abidw and abidiff not found: install abigail-tools "
    "(scripts/ensure-packages.sh @check, as root) and configure again")
endif()

# No path, no architecture, no DT_NEEDED, no source locations: what stays is
# the SONAME, the exported symbols with their versions and the types.
set(options --no-corpus-path --no-comp-dir-path --no-architecture --no-elf-needed --no-show-locs
            --drop-undefined-syms --suppressions ${SUPPRESSIONS})
execute_process(COMMAND ${ABIDW} ${options} ${LIBRARY}
  RESULT_VARIABLE rc OUTPUT_VARIABLE description ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT description MATCHES "^<abi-corpus [^\n]*>\n")
  message(FATAL_ERROR "abidw ${LIBRARY} failed (${rc}): ${err}")
endif()

# Without debug information abidw lists the symbols but no types, and abidiff
# would see no changed type: every exported function needs its declaration.
string(REGEX MATCHALL "<elf-symbol name='[^']+' version='[^']*' is-default-version='yes' type='func-type'"
       symbols "${description}")
string(REGEX MATCHALL "<function-decl [^>]* elf-symbol-id='[^'@]+" declared "${description}")
list(TRANSFORM symbols REPLACE "^<elf-symbol name='([^']+)'.*$" "\\1")
list(TRANSFORM declared REPLACE "^.* elf-symbol-id='" "")
foreach(symbol IN LISTS symbols)
  if(NOT symbol IN_LIST declared)
    message(FATAL_ERROR "${LIBRARY} has no debug information for ${symbol}: abidw cannot "
      "see its type (the library must be built with -g)")
  endif()
endforeach()

# The header comment goes after the root element's opening line: abigail-tools
# recognise a description by its first bytes.
string(REGEX REPLACE "^(<abi-corpus [^\n]*>\n)" "\\1  <!-- SPDX-License-Identifier: MIT -->
  <!-- The ABI of libormix_math_c99f as abidw describes it, without paths,
       architecture, DT_NEEDED or the internals (test/abi/check_abi.cmake,
       abi.suppr).  abi.description compares the library with it. -->\n"
       description "${description}")
file(WRITE ${OUTPUT} "${description}")

execute_process(COMMAND ${ABIDIFF} --no-architecture ${REFERENCE} ${OUTPUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
# abidiff's status is a bit set: 1 error, 2 usage error, 4 a change,
# 8 an incompatible change.
if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "abidiff failed: ${rc} ${err}")
endif()
math(EXPR tool_error "${rc} & 3")
if(NOT tool_error EQUAL 0)
  message(FATAL_ERROR "abidiff ${REFERENCE} ${OUTPUT} failed (${rc}): ${err}${report}")
endif()

if(NOT DEFINED EXPECT_CHANGES)
  if(NOT rc EQUAL 0)
    get_filename_component(reference_name ${REFERENCE} NAME)
    message(FATAL_ERROR "the ABI differs from ${reference_name}:\n${report}\n"
      "Only a release may change it, as docs/abi.md says; its description is ${OUTPUT}")
  endif()
  message(STATUS "${LIBRARY}: the ABI of ${REFERENCE}")
  return()
endif()

# The check of the check: each listed change, and nothing else, in the report.
set(errors)
set(n_removed 0)
set(n_changed 0)
set(n_added 0)
foreach(change IN LISTS EXPECT_CHANGES)
  if(NOT change MATCHES "^(changed|removed|added) ([A-Za-z0-9_]+)$")
    message(FATAL_ERROR "EXPECT_CHANGES: cannot read '${change}'")
  endif()
  set(kind ${CMAKE_MATCH_1})
  set(symbol ${CMAKE_MATCH_2})
  math(EXPR n_${kind} "${n_${kind}} + 1")
  # [D] removed, [C] changed, [A] added, each 'function <prototype>'.
  string(REGEX REPLACE "^(.).*$" "\\1" mark "${kind}")
  string(TOUPPER ${mark} mark)
  if(mark STREQUAL "R")
    set(mark D)
  endif()
  set(entry "\\[${mark}\\] 'function [^']*[ :]${symbol}\\(")
  if(kind STREQUAL "changed")
    string(APPEND entry "[^\n]*\n[^[]*return type changed")
  endif()
  if(NOT report MATCHES "${entry}")
    list(APPEND errors "abidiff does not report ${symbol} as ${kind}")
  endif()
endforeach()
if(NOT report MATCHES "Functions changes summary: ${n_removed} Removed, ${n_changed} Changed(, [0-9]+ filtered out)?, ${n_added} Added")
  list(APPEND errors "abidiff reports other function changes than ${EXPECT_CHANGES}")
endif()
if(NOT report MATCHES "Variables changes summary: 0 Removed, 0 Changed(, [0-9]+ filtered out)?, 0 Added")
  list(APPEND errors "abidiff reports changed variables")
endif()
math(EXPR incompatible "${rc} & 8")
if(n_removed OR n_changed)
  if(incompatible EQUAL 0)
    list(APPEND errors "abidiff's status ${rc} does not say the change is incompatible")
  endif()
elseif(rc EQUAL 0)
  list(APPEND errors "abidiff's status is 0")
endif()
if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "${LIBRARY}:\n  ${text}\nabidiff's report (status ${rc}):\n${report}")
endif()
message(STATUS "${LIBRARY}: abidiff reports ${EXPECT_CHANGES}, status ${rc}")
