# SPDX-License-Identifier: MIT
# A shared library that loads no C++ runtime.
#
#   ormix_math_without_cxx_runtime(<target>)
#
# The library's code uses two things of the C++ runtime library: the
# personality routine that unwinds an exception through a frame with
# destructors (the warm-up's environment guard, for one), and the one-time
# construction of function-local statics.  It throws nothing and catches
# nothing, so it is compiled without exceptions; the guard functions come
# from libs/math/src/runtime/static_guard.cpp, built into the target and
# hidden.  The driver of the C++ compiler still puts the C++ runtime on the
# link line, so it is linked only as needed: nothing refers to it, and the
# library's NEEDED entries are the C library, libm and at most libgcc_s
# (abi.needed_libraries checks them).  None of this touches floating-point
# code generation.
function(ormix_math_without_cxx_runtime target)
  set(guard ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../libs/math/src/runtime/static_guard.cpp)
  cmake_path(NORMAL_PATH guard)
  target_sources(${target} PRIVATE ${guard})
  target_compile_options(${target} PRIVATE -fno-exceptions)
  target_link_options(${target} PRIVATE "LINKER:--as-needed")
endfunction()
