# SPDX-License-Identifier: MIT
# ORMIX_MATH_SANITIZE: build everything with sanitizers.
#   address,undefined   AddressSanitizer + UndefinedBehaviorSanitizer, float-to-int
#                       conversions included; every report is fatal
#   thread              ThreadSanitizer
set(ORMIX_MATH_SANITIZE "" CACHE STRING "Sanitizers: address,undefined | thread | empty")

if(ORMIX_MATH_SANITIZE STREQUAL "address,undefined")
  set(_ormix_sanitize_flags
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(ORMIX_MATH_SANITIZE STREQUAL "thread")
  set(_ormix_sanitize_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT ORMIX_MATH_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ORMIX_MATH_SANITIZE must be 'address,undefined', 'thread' or empty")
endif()

if(_ormix_sanitize_flags)
  add_compile_options(${_ormix_sanitize_flags})
  add_link_options(${_ormix_sanitize_flags})
endif()
