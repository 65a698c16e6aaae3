# SPDX-License-Identifier: MIT
# Hardening of the shipped shared library.
#
#   ormix_math_harden(<target>)
#
# Position independent code, stack protector, fortified libc calls, full
# RELRO with immediate binding, a non-executable stack and no text
# relocations.  None of these options touches floating-point code
# generation, and no -O flag is added: the build type decides the
# optimisation level.  test/packaging/check_hardening.cmake verifies the
# result on the linked file.
function(ormix_math_harden target)
  set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)

  # glibc's fortified wrappers only exist when optimising: at -O0 the macro
  # does nothing, and older glibc versions answer it with a #warning, fatal
  # under -Werror.  So only the optimised build types get it.  The -U first
  # avoids a redefinition warning where the toolchain predefines the macro.
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  target_compile_options(${target} PRIVATE
    -fstack-protector-strong
    "$<${optimised}:-U_FORTIFY_SOURCE>"
    "$<${optimised}:-D_FORTIFY_SOURCE=2>")

  target_link_options(${target} PRIVATE
    "LINKER:-z,relro"
    "LINKER:-z,now"
    "LINKER:-z,noexecstack"
    "LINKER:-z,text")
endfunction()
