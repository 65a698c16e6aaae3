# SPDX-License-Identifier: MIT
# Hardening of the shipped shared library.
#
#   ormix_math_harden(<target>)
#
# Position independent code, stack protector, fortified libc calls,
# control-flow protection (below), full RELRO with immediate binding, a
# non-executable stack and no text relocations.  None of these options touches floating-point code
# generation, and no -O flag is added: the build type decides the
# optimisation level.  test/packaging/check_hardening.cmake verifies the
# result on the linked file.
include(CheckCXXSourceCompiles)
# Control-flow protection.  On aarch64 return addresses are signed (PAC),
# which works whatever the marks, and indirect branches land on BTI.  On x86
# every indirect branch target starts with ENDBR and the code keeps to call
# and return (IBT and shadow stack), which takes effect only in a library
# marked for them.  The linker marks the library only when every object it
# links is, the C library's start files (crti.o, crtn.o) and the compiler's
# (crtbeginS.o, crtendS.o) included.  So on x86 the option is given where
# those start files are marked, and not where they are not, as with Debian
# 12's glibc: there it would mark nothing, and its ENDBR at each entry moves
# the code by 4 bytes, which made nexttowardf take 7.4 ns instead of 2.0 on
# an AMD EPYC.  Marking the library anyway (-z ibt) would promise an ENDBR
# at _init, which that crti.o does not have.  None of this touches
# floating-point code.
set(ORMIX_MATH_START_FILES "")
foreach(_ormix_start IN ITEMS crti.o crtn.o crtbeginS.o crtendS.o)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_ormix_start}
    OUTPUT_VARIABLE _ormix_path OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _ormix_rc)
  if(_ormix_rc EQUAL 0 AND IS_ABSOLUTE "${_ormix_path}" AND EXISTS "${_ormix_path}")
    list(APPEND ORMIX_MATH_START_FILES ${_ormix_path})
  endif()
endforeach()
set(ORMIX_MATH_START_FILES "${ORMIX_MATH_START_FILES}" CACHE INTERNAL "")
set(CMAKE_REQUIRED_QUIET ON)
set(CMAKE_REQUIRED_FLAGS -fcf-protection=full)
check_cxx_source_compiles("
#if !defined(__x86_64__) && !defined(__i386__)
#error not x86
#endif
int main() { return 0; }" ORMIX_MATH_HAVE_CF_PROTECTION_X86)
set(CMAKE_REQUIRED_FLAGS -mbranch-protection=standard)
check_cxx_source_compiles("
#ifndef __aarch64__
#error not aarch64
#endif
int main() { return 0; }" ORMIX_MATH_HAVE_CF_PROTECTION_AARCH64)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_QUIET)
set(_ormix_starts_marked FALSE)
if(ORMIX_MATH_HAVE_CF_PROTECTION_X86 AND CMAKE_READELF AND ORMIX_MATH_START_FILES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CMAKE_READELF} -n -W
                          ${ORMIX_MATH_START_FILES}
    OUTPUT_VARIABLE _ormix_notes RESULT_VARIABLE _ormix_rc)
  string(REGEX MATCHALL "x86 feature: IBT, SHSTK" _ormix_marks "${_ormix_notes}")
  list(LENGTH _ormix_marks _ormix_marked)
  list(LENGTH ORMIX_MATH_START_FILES _ormix_count)
  if(_ormix_rc EQUAL 0 AND _ormix_marked EQUAL _ormix_count)
    set(_ormix_starts_marked TRUE)
  endif()
endif()
# Whether the start files carry x86's marks, for the hardening test too.
set(ORMIX_MATH_START_FILES_MARKED_X86 ${_ormix_starts_marked} CACHE INTERNAL "")
# The option, and its opposite for the test fixture built without it.
if(ORMIX_MATH_HAVE_CF_PROTECTION_X86 AND _ormix_starts_marked)
  set(ORMIX_MATH_CF_PROTECTION -fcf-protection=full CACHE INTERNAL "")
  set(ORMIX_MATH_CF_PROTECTION_OFF -fcf-protection=none CACHE INTERNAL "")
elseif(ORMIX_MATH_HAVE_CF_PROTECTION_AARCH64)
  set(ORMIX_MATH_CF_PROTECTION -mbranch-protection=standard CACHE INTERNAL "")
  set(ORMIX_MATH_CF_PROTECTION_OFF -mbranch-protection=none CACHE INTERNAL "")
else()
  set(ORMIX_MATH_CF_PROTECTION "" CACHE INTERNAL "")
  set(ORMIX_MATH_CF_PROTECTION_OFF "" CACHE INTERNAL "")
endif()
if(ORMIX_MATH_HAVE_CF_PROTECTION_X86 AND NOT _ormix_starts_marked)
  message(STATUS "Control-flow protection: off (the start files carry no IBT and SHSTK marks, "
    "so the library could not)")
endif()

function(ormix_math_harden target)
  set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)

  # glibc's fortified wrappers only exist when optimising: at -O0 the macro
  # does nothing, and older glibc versions answer it with a #warning, fatal
  # under -Werror.  So only the optimised build types get it.  The -U first
  # avoids a redefinition warning where the toolchain predefines the macro.
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  target_compile_options(${target} PRIVATE
    ${ORMIX_MATH_CF_PROTECTION}
    -fstack-protector-strong
    "$<${optimised}:-U_FORTIFY_SOURCE>"
    "$<${optimised}:-D_FORTIFY_SOURCE=2>")

  target_link_options(${target} PRIVATE
    "LINKER:-z,relro"
    "LINKER:-z,now"
    "LINKER:-z,noexecstack"
    "LINKER:-z,text")
endfunction()
