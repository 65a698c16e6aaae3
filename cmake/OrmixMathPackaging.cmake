# SPDX-License-Identifier: MIT
# Debian package of the library through CPack:
#   cpack -G DEB            (in the build directory)
# One package holding the shared library, the public header, the CMake
# package and the pkg-config file, installed under /usr.

set(CPACK_PACKAGE_NAME libormix-math-c99f${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_VENDOR "libormix_math_c99f developers")
# The Maintainer field; a packager passes -DCPACK_PACKAGE_CONTACT="Name <mail>".
if(NOT DEFINED CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "libormix_math_c99f maintainers <maintainers@ormix-math.example>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "A C++ shared library that gives C and C++ programs the single-precision\n"
  "members of the C99/TR1 mathematical library under ormix_ names. Results are\n"
  "bit for bit the same whatever the compiler or optimisation level, and failures\n"
  "are reported through errno. Includes the header, a CMake package and a\n"
  "pkg-config file.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends from dpkg-shlibdeps; a shlibs file so that packages linking the
# library depend on this version or newer.  The architecture is dpkg's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/")

include(CPack)
