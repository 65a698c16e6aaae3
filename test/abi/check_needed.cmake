# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Checks that a shared library loads no C++ runtime: every NEEDED entry is
# the C library (with its dynamic loader, ld-linux-*.so.N, ld64.so.N or
# ld.so.1 by the architecture, which holds the stack protector's
# canary on aarch64), libm or libgcc_s (which holds the binary128 arithmetic
# of aarch64's long double).
#   cmake -DREADELF=readelf -DLIBRARY=lib.so [-DALLOW=<regex>;...]
#         [-DEXPECT_UNWANTED=<entry>;...] -P check_needed.cmake
# ALLOW adds patterns of further entries to accept (the sanitizer runtimes of
# a sanitizer build).  Without EXPECT_UNWANTED the library must have no other
# entry; with it, exactly the listed ones (to check the check).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${READELF} -d -W ${LIBRARY}
  RESULT_VARIABLE rc OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "\\(NEEDED\\)")
  message(FATAL_ERROR "readelf -d ${LIBRARY} failed or shows no NEEDED entry: ${err}")
endif()

string(REGEX MATCHALL "\\(NEEDED\\) +Shared library: \\[[^]\n]+\\]" lines "${dynamic}")
set(needed)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.*\\[([^]]+)\\]$" "\\1" entry "${line}")
  list(APPEND needed "${entry}")
endforeach()

set(unwanted)
foreach(entry IN LISTS needed)
  set(accepted FALSE)
  foreach(pattern IN ITEMS "^lib(c|m|gcc_s)\\.so(\\.[0-9]+)*$" "^ld(64)?(-linux[-a-z0-9_]*)?\\.so\\.[0-9]+$"
                          ${ALLOW})
    if(entry MATCHES "${pattern}")
      set(accepted TRUE)
    endif()
  endforeach()
  if(NOT accepted)
    list(APPEND unwanted "${entry}")
  endif()
endforeach()

list(SORT unwanted)
list(SORT EXPECT_UNWANTED)
if(NOT "${unwanted}" STREQUAL "${EXPECT_UNWANTED}")
  message(FATAL_ERROR "${LIBRARY}: NEEDED entries beyond libc, libm and libgcc_s: "
    "'${unwanted}', want '${EXPECT_UNWANTED}' (NEEDED: ${needed})")
endif()
message(STATUS "${LIBRARY}: NEEDED ${needed}")
