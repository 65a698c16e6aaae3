# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.21)
# The public header compiles as C99, C11 and C17 and as C++11 to C++20, and
# C++98 and C++03 stop with the header's message.
#   cmake -DC_COMPILER= -DCXX_COMPILER= -DINCLUDE= -P header_standards.cmake
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/header_standards.c "#include <ormix/math/tr1_c99f.h>\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/header_standards.cpp "#include <ormix/math/tr1_c99f.h>\n")
foreach(case IN ITEMS "C;c99;ok" "C;c11;ok" "C;c17;ok" "CXX;c++98;error" "CXX;c++03;error"
                      "CXX;c++11;ok" "CXX;c++14;ok" "CXX;c++17;ok" "CXX;c++20;ok")
  list(GET case 0 lang)
  list(GET case 1 std)
  list(GET case 2 want)
  if(lang STREQUAL "C")
    set(compiler ${C_COMPILER})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header_standards.c)
  else()
    set(compiler ${CXX_COMPILER})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header_standards.cpp)
  endif()
  execute_process(COMMAND ${compiler} -std=${std} -pedantic-errors -fsyntax-only -I${INCLUDE}
                          ${source}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(want STREQUAL "ok" AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the header does not compile as ${std}:\n${err}")
  elseif(want STREQUAL "error")
    if(rc EQUAL 0)
      message(FATAL_ERROR "the header compiles as ${std}; it must stop with its #error")
    elseif(NOT err MATCHES "needs C\\+\\+11 or later")
      message(FATAL_ERROR "as ${std} the header fails without its message:\n${err}")
    endif()
  endif()
endforeach()
