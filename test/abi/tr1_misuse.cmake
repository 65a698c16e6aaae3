# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.21)
# Each tr1 classification function called with double, long double and int
# fails to compile with the header's message, while float compiles.
#   cmake -DCXX_COMPILER= -DINCLUDE= -DSOURCE= -P tr1_misuse.cmake
set(functions signbit fpclassify isfinite isinf isnan isnormal)
foreach(fn IN LISTS functions)
  foreach(type IN ITEMS double "long double" int float)
    execute_process(
      COMMAND ${CXX_COMPILER} -std=c++11 -fsyntax-only -I${INCLUDE}
              "-DTR1_MISUSE_TYPE=${type}" -DTR1_MISUSE_FUNCTION=${fn} ${SOURCE}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(type STREQUAL "float")
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "tr1::${fn}(float) does not compile:\n${err}")
      endif()
    elseif(rc EQUAL 0)
      message(FATAL_ERROR "tr1::${fn}(${type}) compiles; it must not")
    elseif(NOT err MATCHES "ormix::math::tr1::${fn} is defined for float only")
      message(FATAL_ERROR "tr1::${fn}(${type}) fails without the header's message:\n${err}")
    endif()
  endforeach()
endforeach()
