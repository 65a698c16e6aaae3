# SPDX-License-Identifier: MIT
# Cross build for a Debian architecture with Debian's cross toolchain
# (g++-<triplet>) and the multiarch libraries of that architecture
# (libgtest-dev:ARCH, libmpfr-dev:ARCH); the tests run under qemu-user, or
# natively where the host's kernel runs the architecture (i386 on amd64).
#   cmake -S . -B build/cross-armhf -DORMIX_CROSS_ARCH=armhf \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/debian-cross.cmake
set(ORMIX_CROSS_ARCH "$ENV{ORMIX_CROSS_ARCH}" CACHE STRING "Debian architecture to build for")
# try_compile projects see the cache variable only when it is forwarded.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORMIX_CROSS_ARCH)

# Debian architecture: processor, compiler triplet, multiarch triplet, qemu.
set(_ormix_cross_table
  "arm64|aarch64|aarch64-linux-gnu|aarch64-linux-gnu|aarch64"
  "armel|arm|arm-linux-gnueabi|arm-linux-gnueabi|arm"
  "armhf|arm|arm-linux-gnueabihf|arm-linux-gnueabihf|arm"
  "i386|i686|i686-linux-gnu|i386-linux-gnu|"
  "mips64el|mips64|mips64el-linux-gnuabi64|mips64el-linux-gnuabi64|mips64el"
  "ppc64el|ppc64le|powerpc64le-linux-gnu|powerpc64le-linux-gnu|ppc64le"
  "riscv64|riscv64|riscv64-linux-gnu|riscv64-linux-gnu|riscv64"
  "s390x|s390x|s390x-linux-gnu|s390x-linux-gnu|s390x")
set(_ormix_cross_row)
foreach(_row IN LISTS _ormix_cross_table)
  if(_row MATCHES "^${ORMIX_CROSS_ARCH}\\|")
    set(_ormix_cross_row "${_row}")
  endif()
endforeach()
if(NOT ORMIX_CROSS_ARCH OR NOT _ormix_cross_row)
  message(FATAL_ERROR "ORMIX_CROSS_ARCH must be one of arm64 armel armhf i386 mips64el ppc64el "
                      "riscv64 s390x (it is '${ORMIX_CROSS_ARCH}')")
endif()
string(REPLACE "|" ";" _ormix_cross_row "${_ormix_cross_row}")
list(GET _ormix_cross_row 1 CMAKE_SYSTEM_PROCESSOR)
list(GET _ormix_cross_row 2 _ormix_gnu_triplet)
list(GET _ormix_cross_row 3 _ormix_multiarch)
list(GET _ormix_cross_row 4 _ormix_qemu)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${_ormix_gnu_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${_ormix_gnu_triplet}-g++)

# The multiarch headers and libraries live under the host's /usr, in the
# multiarch triplet's directories; the cross toolchain's own libc under
# /usr/<compiler triplet>.
set(CMAKE_LIBRARY_ARCHITECTURE ${_ormix_multiarch})
set(CMAKE_FIND_ROOT_PATH /usr/${_ormix_gnu_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The loader under -L is the cross toolchain's; its libc must be found before
# the multiarch libc6:ARCH that the host's ld.so.cache lists (another build
# of glibc, with which a program may hang in its first pthread_create).
# i386 programs run on the amd64 kernel with the multiarch libc6:i386.
if(_ormix_qemu)
  find_program(ORMIX_QEMU NAMES qemu-${_ormix_qemu} qemu-${_ormix_qemu}-static REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORMIX_QEMU} -L /usr/${_ormix_gnu_triplet}
      -E LD_LIBRARY_PATH=/usr/${_ormix_gnu_triplet}/lib)
endif()
