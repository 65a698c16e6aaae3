# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Checks a shared library for the hardening it is linked with.
#   cmake -DREADELF=readelf -DLIBRARY=lib.so [-DEXPECT_FAULTS=a;b] -P check_hardening.cmake
# Faults: not-dyn (not a shared object), lazy-binding (no BIND_NOW),
# no-relro (no GNU_RELRO segment), exec-stack (GNU_STACK executable or
# absent), textrel (text relocations).  Without EXPECT_FAULTS the library
# must have none; with it, exactly the listed ones (to check the check).

function(readelf out_var option)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${READELF} ${option} -W ${LIBRARY}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR out STREQUAL "")
    message(FATAL_ERROR "readelf ${option} ${LIBRARY} failed: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

readelf(header -h)
readelf(dynamic -d)
readelf(segments -l)

set(faults)
if(NOT header MATCHES "\n *Type: +DYN ")
  list(APPEND faults not-dyn)
endif()
# GNU ld writes both FLAGS BIND_NOW and FLAGS_1 NOW; either one suffices.
if(NOT dynamic MATCHES "\\(BIND_NOW\\)|\\(FLAGS\\) +[^\n]*BIND_NOW|\\(FLAGS_1\\) +Flags:[^\n]* NOW")
  list(APPEND faults lazy-binding)
endif()
if(NOT segments MATCHES "\n +GNU_RELRO ")
  list(APPEND faults no-relro)
endif()
# -W puts a program header on one line: type, offset, vaddr, paddr, filesz,
# memsz, flags, align.
set(stack_flags)
if(segments MATCHES "\n +GNU_STACK +0x[0-9a-f]+ +0x[0-9a-f]+ +0x[0-9a-f]+ +0x[0-9a-f]+ +0x[0-9a-f]+ ([RWE ]+) 0x")
  string(STRIP "${CMAKE_MATCH_1}" stack_flags)
endif()
if(NOT stack_flags STREQUAL "RW")
  list(APPEND faults exec-stack)
endif()
if(dynamic MATCHES "\\(TEXTREL\\)|\\(FLAGS\\) +[^\n]*TEXTREL")
  list(APPEND faults textrel)
endif()

list(SORT faults)
list(SORT EXPECT_FAULTS)
if(NOT "${faults}" STREQUAL "${EXPECT_FAULTS}")
  message(FATAL_ERROR "${LIBRARY}: found faults '${faults}', want '${EXPECT_FAULTS}'\n"
    "${header}\n${dynamic}\n${segments}")
endif()
if(faults)
  message(STATUS "${LIBRARY}: faults ${faults}, as expected")
else()
  message(STATUS "${LIBRARY}: DYN, BIND_NOW, GNU_RELRO, non-executable stack, no TEXTREL")
endif()
