# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Compares the functions a shared library exports with the checked-in list.
#   cmake -DNM=nm -DLIBRARY=lib.so -DEXPECTED=exports.txt -P check_exports.cmake
# Fails on any exported function that is not in the list, on any listed name
# that is missing, and on any listed name that is not one of the library's
# documented functions.

set(documented
  ormix_acoshf ormix_asinhf ormix_atanhf ormix_cbrtf ormix_copysignf ormix_erfcf
  ormix_erff ormix_expm1f ormix_fmaxf ormix_fminf ormix_hypotf ormix_lgammaf
  ormix_llroundf ormix_log1pf ormix_lroundf ormix_nextafterf ormix_nexttowardf
  ormix_roundf ormix_tgammaf ormix_truncf
  "bool ormix::math::tr1::signbit<float>(float)"
  "int ormix::math::tr1::fpclassify<float>(float)"
  "bool ormix::math::tr1::isfinite<float>(float)"
  "bool ormix::math::tr1::isinf<float>(float)"
  "bool ormix::math::tr1::isnan<float>(float)"
  "bool ormix::math::tr1::isnormal<float>(float)")

execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
  OUTPUT_VARIABLE nm_out RESULT_VARIABLE nm_rc)
if(NOT nm_rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()

# Function symbols are T (text) or W (weak: template instances); the version
# node is an A symbol.  Strip the version suffix.
set(exported)
string(REPLACE "\n" ";" nm_lines "${nm_out}")
foreach(line IN LISTS nm_lines)
  if(line MATCHES "^[0-9a-f]+ [TWiu] (.+)$")
    string(REGEX REPLACE "@@?[A-Z0-9_]+$" "" name "${CMAKE_MATCH_1}")
    list(APPEND exported "${name}")
  endif()
endforeach()

file(STRINGS ${EXPECTED} expected REGEX "^[^#]")

set(errors)
foreach(name IN LISTS exported)
  if(NOT name IN_LIST expected)
    list(APPEND errors "exported but not expected: ${name}")
  endif()
endforeach()
foreach(name IN LISTS expected)
  if(NOT name IN_LIST exported)
    list(APPEND errors "expected but not exported: ${name}")
  endif()
  if(NOT name IN_LIST documented)
    list(APPEND errors "listed but not a documented function: ${name}")
  endif()
endforeach()

list(LENGTH exported n)
if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "export check failed for ${LIBRARY}:\n  ${text}")
endif()
message(STATUS "${n} exported functions, as expected")
