#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library with other compilers and flags and compares every export
# of each build with the reference build: results bit for bit, errno and the
# exception flags raised, each call from poisoned vector registers, in every
# floating-point environment (ormix-compare).  Each build equal to the
# reference, all of them are equal to each other.
#   scripts/reproducibility.sh BASE_BUILD_DIR [STEP] [CMAKE_ARG...]
# BASE_BUILD_DIR is a configured and built tree (the library and
# ormix-compare); STEP is the sweep stride (default 1021).  Extra CMake
# arguments go to every variant (CI passes -DCMAKE_COMPILE_WARNING_AS_ERROR=ON).
#
# Then every float in the three directed rounding modes, Clang's build against
# the reference, for the exports in REPRO_EVERY_FLOAT (default lgammaf; empty:
# none).  A call of the platform's log, exp, pow or sin on a constant is
# folded by GCC as if rounding to nearest and made at run time by Clang, so
# where one is left in a documented path the two builds differ in the
# directed modes, on a few floats that no stride finds (lgammaf's log(pi) did
# on two).  About 17 CPU minutes for lgammaf.
set -euo pipefail
cd "$(dirname "$0")/.."

base=${1:?usage: scripts/reproducibility.sh BASE_BUILD_DIR [STEP] [CMAKE_ARG...]}
step=${2:-1021}
shift $(( $# >= 2 ? 2 : 1 ))
lib=libs/math/libormix_math_c99f.so.1
compare="$base/tools/compare/ormix-compare"
[ -x "$compare" ] || { echo "no $compare: build $base first" >&2; exit 2; }

jobs=$(nproc 2>/dev/null || echo 2)
status=0
variant() {
  local name=$1; shift
  local dir=$base-repro-$name  # beside the base tree, so that two runs never share one
  echo "== $name"
  cmake -S . -B "$dir" -DORMIX_MATH_BUILD_TESTS=OFF -DORMIX_MATH_BUILD_TOOLS=OFF "$@" >/dev/null
  cmake --build "$dir" --target ormix_math_c99f -j "$jobs" >/dev/null
  "$compare" "$base/$lib" "$dir/$lib" --step "$step" || status=1
}

variant gcc-O0 -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0" "$@"
variant gcc-O3-native -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O3 -march=native -DNDEBUG" "$@"
variant clang-O2 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@"
every_float=${REPRO_EVERY_FLOAT-lgammaf}
if [ -n "$every_float" ]; then
  echo "== clang-O2, every float in the directed modes: $every_float"
  "$compare" "$base/$lib" "$base-repro-clang-O2/$lib" --step 1 --directed --only "$every_float" ||
    status=1
fi
exit $status
