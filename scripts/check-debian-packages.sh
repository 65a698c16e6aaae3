#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages from debian/ and checks them.
#   scripts/check-debian-packages.sh [WORK_DIR]     (default build/deb)
#   scripts/check-debian-packages.sh --build-depends
# The second form only compares the packages of debian/control's
# Build-Depends with the set debian-build of scripts/packages.txt (debhelper
# standing for debhelper-compat; versions, architectures and build profiles
# left out), and needs neither root nor the packages.
# The tree is copied to WORK_DIR/src (dpkg-buildpackage writes the packages
# into the source directory's parent), built with dpkg-buildpackage -us -uc -b
# (tests included unless DEB_BUILD_OPTIONS has nocheck), checked with
# lintian -EvIL +pedantic (any error or warning fails), unpacked into
# WORK_DIR/root with dpkg -x, and used from there: a C program through
# pkg-config and the C and C++ programs of test/packaging/consumer through
# find_package, all run against the unpacked library.  Logs stay in WORK_DIR.
# Fails with status 2 and one line on stderr.
set -uo pipefail

die() { echo "check-debian-packages: $*" >&2; exit 2; }

top=$(cd "$(dirname "$0")/.." && pwd) || die "cannot find the source tree"
cd "$top" || die "cannot enter $top"

if [ "${1-}" = --build-depends ]; then
  listed=$(scripts/ensure-packages.sh --list @debian-build 2>&1) || die "$listed"
  # The field and its continuation lines, one relation a line, reduced to the
  # package's name.
  declared=$(awk '/^Build-Depends:/ { sub(/^[^:]*:/, ""); field = 1; print; next }
                  field && /^[ \t]/ { print; next }
                  { field = 0 }' debian/control | tr ',' '\n' \
    | sed -E 's/\[[^]]*\]|<[^>]*>|\([^)]*\)|:any|:native//g; s/^[[:space:]]+|[[:space:]]+$//g' \
    | sed -E '/^$/d; s/^debhelper-compat$/debhelper/') || die "cannot read debian/control"
  [ -n "$declared" ] || die "debian/control has no Build-Depends"
  only_control=$(grep -vxFf <(echo "$listed") <<<"$declared" | paste -sd' ' -)
  only_list=$(grep -vxFf <(echo "$declared") <<<"$listed" | paste -sd' ' -)
  if [ -n "$only_control$only_list" ]; then
    die "debian/control's Build-Depends and the set debian-build of scripts/packages.txt differ:\
 only in debian/control: ${only_control:-none}; only in scripts/packages.txt: ${only_list:-none}"
  fi
  echo "debian/control's Build-Depends are the set debian-build: $(paste -sd' ' - <<<"$listed")"
  exit 0
fi

work=${1:-build/deb}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# What the build and the checks need: the set deb of scripts/packages.txt,
# debian/control's Build-Depends and the tools.
if ! out=$(scripts/ensure-packages.sh @deb 2>&1); then
  line=$(grep -m1 'apt-get install' <<<"$out" | sed 's/^ *//')
  [ -n "$line" ] || die "$(tail -n1 <<<"$out")"
  die "missing packages; install them with: $line"
fi

rm -rf "$work" || die "cannot remove $work"
mkdir -p "$work/src" "$work/root" || die "cannot create $work"
work=$(cd "$work" && pwd) || die "cannot enter $work"
src=$work/src root=$work/root

# The working tree as it is (uncommitted changes included), without build
# output.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard \
    | tar --null -cf - -T - 2>"$work/copy.log" | tar -xf - -C "$src" 2>>"$work/copy.log" \
    || die "copying the tree to $src failed (see $work/copy.log)"
else
  tar --exclude=./build --exclude='./obj-*' -cf - . 2>"$work/copy.log" \
    | tar -xf - -C "$src" 2>>"$work/copy.log" \
    || die "copying the tree to $src failed (see $work/copy.log)"
fi
[ -x "$src/debian/rules" ] || die "no executable debian/rules in the copied tree"

echo "== dpkg-buildpackage -us -uc -b (log: $work/build.log)"
(cd "$src" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$work/build.log" 2>&1 \
  || die "dpkg-buildpackage failed (see $work/build.log)"

version=$(cd "$src" && dpkg-parsechangelog -SVersion) || die "cannot read debian/changelog"
arch=$(dpkg --print-architecture) || die "dpkg --print-architecture failed"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null) || die "dpkg-architecture failed"
changes=$work/libormix-math-c99f_${version}_${arch}.changes
runtime=$work/libormix-math-c99f1_${version}_${arch}.deb
dev=$work/libormix-math-c99f-dev_${version}_${arch}.deb
dbgsym=$work/libormix-math-c99f1-dbgsym_${version}_${arch}.deb
for f in "$changes" "$runtime" "$dev" "$dbgsym"; do
  [ -f "$f" ] || die "dpkg-buildpackage did not make $(basename "$f")"
done

echo "== lintian -EvIL +pedantic $(basename "$changes") (log: $work/lintian.log)"
lintian -EvIL +pedantic --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1
lintian_rc=$?
grep -E '^[EWIPXO]: ' "$work/lintian.log" | sed 's/^/   /'
bad=$(grep -cE '^[EW]: ' "$work/lintian.log")
if [ "$lintian_rc" -ne 0 ] || [ "$bad" -ne 0 ]; then
  die "lintian: $bad error/warning tags, status $lintian_rc (see $work/lintian.log)"
fi

echo "== dpkg -x into $root"
for f in "$runtime" "$dev" "$dbgsym"; do
  dpkg -x "$f" "$root" || die "dpkg -x $(basename "$f") failed"
done
libdir=$root/usr/lib/$multiarch
for f in "$libdir/libormix_math_c99f.so.$version" "$libdir/libormix_math_c99f.so.1" \
         "$libdir/libormix_math_c99f.so" "$root/usr/include/ormix/math/tr1_c99f.h" \
         "$libdir/cmake/ormix_math_c99f/ormix_math_c99fConfig.cmake" \
         "$libdir/pkgconfig/ormix_math_c99f.pc"; do
  [ -e "$f" ] || die "the packages do not install ${f#"$root"}"
done
ls "$root"/usr/lib/debug/.build-id/*/*.debug >/dev/null 2>&1 \
  || die "the dbgsym package holds no detached debug file"
# Each file in the package it belongs to: the runtime has the library and
# its SONAME link only, the development package the rest.
dpkg-deb -c "$runtime" | grep -E '\.so$|/include/|/cmake/|/pkgconfig/' >/dev/null \
  && die "the runtime package holds development files"
dpkg-deb -c "$dev" | grep -E '^-.*\.so\.[0-9]' >/dev/null \
  && die "the development package holds the shared library itself"

run_lib() { LD_LIBRARY_PATH=$libdir "$@"; }
# Whether program $1 loads the unpacked library.  ldd's whole output is read
# first: grep -q stops at the match, and ldd killed by SIGPIPE would fail the
# pipeline under pipefail.
loads_unpacked() {
  local libs
  libs=$(run_lib ldd "$1") && grep -q "=> $libdir/libormix_math_c99f.so.1 " <<<"$libs"
}

# pkg-config: every path it gives must lead into the unpacked root.
echo "== C consumer through pkg-config"
export PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$libdir/pkgconfig
pc_version=$(pkg-config --modversion ormix_math_c99f 2>"$work/pkg-config.log") \
  || die "pkg-config cannot find ormix_math_c99f in $PKG_CONFIG_LIBDIR (see $work/pkg-config.log)"
[ "$pc_version" = "$version" ] || die "pkg-config gives version $pc_version, the package is $version"
cflags=$(pkg-config --cflags ormix_math_c99f) || die "pkg-config --cflags failed"
libs=$(pkg-config --libs ormix_math_c99f) || die "pkg-config --libs failed"
cflags=${cflags%"${cflags##*[! ]}"} libs=${libs%"${libs##*[! ]}"}  # pkg-config ends with a space
[ "$cflags" = "-I$root/usr/include" ] || die "pkg-config --cflags gives '$cflags', not -I$root/usr/include"
[[ " $libs " == *" -L$libdir "* ]] || die "pkg-config --libs gives '$libs', without -L$libdir"
mkdir -p "$work/pc" || die "cannot create $work/pc"
# shellcheck disable=SC2086  # the flags are words
cc -std=c99 -Wall -Wextra -Wpedantic -Werror $cflags test/packaging/consumer/consumer.c \
   $libs -lm -o "$work/pc/c_consumer" >"$work/pc/build.log" 2>&1 \
  || die "the pkg-config C consumer does not build (see $work/pc/build.log)"
loads_unpacked "$work/pc/c_consumer" \
  || die "the pkg-config C consumer does not load the unpacked library"
run_lib "$work/pc/c_consumer" >"$work/pc/run.log" 2>&1 \
  || die "the pkg-config C consumer failed (see $work/pc/run.log)"
sed 's/^/   /' "$work/pc/run.log"
unset PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_LIBDIR

echo "== C and C++ consumers through find_package(ormix_math_c99f)"
cm=$work/cmake
cmake -S test/packaging/consumer -B "$cm" -DCMAKE_PREFIX_PATH="$root/usr" \
      >"$work/cmake-configure.log" 2>&1 \
  || die "configuring the CMake consumer failed (see $work/cmake-configure.log)"
grep -q "config=$libdir/cmake/ormix_math_c99f include=$root/usr/include" "$work/cmake-configure.log" \
  || die "find_package did not take the package from $root (see $work/cmake-configure.log)"
cmake --build "$cm" -j "$jobs" >"$work/cmake-build.log" 2>&1 \
  || die "building the CMake consumers failed (see $work/cmake-build.log)"
for prog in c_consumer cxx_consumer; do
  loads_unpacked "$cm/$prog" \
    || die "$prog does not load the unpacked library"
  run_lib "$cm/$prog" >"$cm/$prog.log" 2>&1 || die "$prog failed (see $cm/$prog.log)"
  sed 's/^/   /' "$cm/$prog.log"
done

echo "Debian packages $version ($arch) built, lintian-clean, and usable from $root:"
for f in "$runtime" "$dev" "$dbgsym"; do echo "   $(basename "$f")"; done
