# SPDX-License-Identifier: MIT
# Cross build for 64-bit Arm Linux with Debian's aarch64-linux-gnu toolchain;
# the tests run under qemu-aarch64 with the arm64 multiarch libraries.
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ORMIX_AARCH64_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ORMIX_AARCH64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ORMIX_AARCH64_TRIPLE}-g++)

# The multiarch headers and libraries (libgtest-dev:arm64, libmpfr-dev:arm64)
# live under the host's /usr, in the triple's directories.
set(CMAKE_LIBRARY_ARCHITECTURE ${ORMIX_AARCH64_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${ORMIX_AARCH64_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The loader under -L is the cross toolchain's; its libc must be found before
# the multiarch libc6:arm64 that the host's ld.so.cache lists (another build
# of glibc, with which a program hangs in its first pthread_create).
find_program(ORMIX_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORMIX_QEMU_AARCH64} -L /usr/${ORMIX_AARCH64_TRIPLE}
    -E LD_LIBRARY_PATH=/usr/${ORMIX_AARCH64_TRIPLE}/lib)
