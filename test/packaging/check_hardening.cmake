# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Checks a shared library for the hardening it is linked with.
#   cmake -DREADELF=readelf -DLIBRARY=lib.so [-DOBJECTS=a.o:b.o -DSTART_FILES=crti.o:...]
#         [-DEXPECT_FAULTS=a;b] -P check_hardening.cmake
# Faults: not-dyn (not a shared object), lazy-binding (no BIND_NOW),
# no-relro (no GNU_RELRO segment), exec-stack (GNU_STACK executable or
# absent), textrel (text relocations).  On x86 and aarch64, with OBJECTS
# (the library's objects) and START_FILES (the C library's and the
# compiler's start files it links), also: no-cf-protection (an object
# without the control-flow marks, aarch64's BTI and PAC, or x86's IBT and
# SHSTK where the start files have them) and cf-mark-mismatch (the library marked when a start file is not,
# or unmarked when every object and start file is).  Without EXPECT_FAULTS
# the library must have none; with it, exactly the listed ones (to check
# the check).

function(readelf out_var option)
  set(file ${LIBRARY})
  if(ARGC GREATER 2)
    set(file ${ARGV2})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${READELF} ${option} -W ${file}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR (out STREQUAL "" AND NOT option STREQUAL "-n"))
    message(FATAL_ERROR "readelf ${option} ${file} failed: ${err}")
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

# The control-flow marks: the GNU property note of each file.
set(cf_mark)
if(header MATCHES "Machine: +Advanced Micro Devices X86-64|Machine: +Intel 80386")
  set(cf_mark "x86 feature: IBT, SHSTK")
elseif(header MATCHES "Machine: +AArch64")
  set(cf_mark "AArch64 feature: BTI, PAC")
endif()
# all_marked(<var> <file>...): whether every file carries cf_mark.
function(all_marked out_var)
  set(marked TRUE)
  foreach(file IN LISTS ARGN)
    readelf(notes -n ${file})
    if(NOT notes MATCHES "Properties: ${cf_mark}")
      set(marked FALSE)
    endif()
  endforeach()
  set(${out_var} ${marked} PARENT_SCOPE)
endfunction()
if(cf_mark AND OBJECTS)
  string(REPLACE ":" ";" OBJECTS "${OBJECTS}")
  string(REPLACE ":" ";" START_FILES "${START_FILES}")
  all_marked(starts_marked ${START_FILES})
  # On x86 the objects are built for IBT and SHSTK only where the start
  # files are marked (cmake/OrmixMathHardening.cmake); aarch64's PAC works
  # unmarked, so there they always are.
  all_marked(objects_marked ${OBJECTS})
  if(NOT objects_marked AND (starts_marked OR cf_mark MATCHES "^AArch64"))
    list(APPEND faults no-cf-protection)
  endif()
  readelf(notes -n)
  if(notes MATCHES "Properties: ${cf_mark}")
    if(NOT starts_marked)
      list(APPEND faults cf-mark-mismatch)
    endif()
  elseif(starts_marked AND objects_marked)
    list(APPEND faults cf-mark-mismatch)
  endif()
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
  set(cf_text "")
  if(cf_mark AND OBJECTS)
    if(starts_marked)
      set(cf_text ", ${cf_mark}")
    else()
      set(cf_text ", no ${cf_mark} (the start files have none, so the library could not)")
    endif()
  endif()
  message(STATUS
    "${LIBRARY}: DYN, BIND_NOW, GNU_RELRO, non-executable stack, no TEXTREL${cf_text}")
endif()
