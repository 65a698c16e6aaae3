#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages from debian/ and checks them.
#   scripts/check-debian-packages.sh [WORK_DIR]     (default build/deb)
#   scripts/check-debian-packages.sh --host-arch ARCH [WORK_DIR]
#                                                   (default build/deb-ARCH)
#   scripts/check-debian-packages.sh --build-depends
# The second form only compares the packages of debian/control's
# Build-Depends with the set debian-build of scripts/packages.txt (debhelper
# standing for debhelper-compat; versions, architectures and build profiles
# left out), and needs neither root nor the packages.
# The first, in WORK_DIR (logs included):
#   - the orig tarball libormix-math-c99f_VERSION.orig.tar.gz: scripts/dist.sh's
#     release tarball of HEAD, or, when the tree has uncommitted changes, its
#     snapshot of the working tree (said on the output: not a release);
#   - the source package (3.0 (quilt): the orig tarball and debian/ of the
#     working tree) and the binary packages, dpkg-buildpackage -us -uc in
#     WORK_DIR/libormix-math-c99f-VERSION (tests included unless
#     DEB_BUILD_OPTIONS has nocheck), all checked with lintian -EvIL +pedantic
#     (any error or warning fails);
#   - a second binary build from the same source in another directory,
#     WORK_DIR/repro, without the tests (DEB_BUILD_OPTIONS=nocheck: the test
#     suite builds nothing that goes into a package), whose .debs must be the
#     same bytes as the first build's;
#   - the packages unpacked into WORK_DIR/root with dpkg -x, each file in the
#     package it belongs to (the manual pages of every export in the
#     development package, the tools with their pages and data in
#     ormix-math-tools), and used from there: a C program through pkg-config
#     and the C and C++ programs of test/packaging/consumer through
#     find_package, run against the unpacked library, each unpacked tool's
#     --version, and man --warnings on every unpacked page;
#   - debian/tests (DEP-8) run by autopkgtest on the null runner: it installs
#     the built packages and the tests' dependencies on this machine, so it
#     needs root; whatever it installed is purged afterwards, and the run is
#     refused if one of the packages is installed already (it would be
#     replaced, then purged).
# --host-arch ARCH cross-builds the packages for Debian architecture ARCH
# (dpkg-buildpackage -a ARCH, the set deb-cross-ARCH of scripts/packages.txt):
# the test suite runs in the package build under qemu-user (i386 natively;
# debian/rules), and the same checks follow up to the unpacked files; the
# consumers and autopkgtest, which run programs of the build machine against
# the packages, are left out.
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

host=
if [ "${1-}" = --host-arch ]; then
  [ -n "${2-}" ] || die "--host-arch needs a Debian architecture"
  host=$2
  shift 2
fi
work=${1:-build/deb${host:+-$host}}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
packages=(libormix-math-c99f1 libormix-math-c99f-dev ormix-math-tools libormix-math-c99f1-dbgsym
          ormix-math-tools-dbgsym)
tools=(ormix-math ormix-compare ormix-digest)
SECONDS=0

# What the build and the checks need: the set deb (deb-cross-ARCH) of
# scripts/packages.txt, debian/control's Build-Depends and the tools.
# Status 1 is packages missing without root; anything else is a failure,
# whose line (apt's own error, say) is passed on.
out=$(scripts/ensure-packages.sh "@deb${host:+-cross-$host}" 2>&1)
rc=$?
if [ "$rc" -eq 1 ] && line=$(grep -m1 'apt-get install' <<<"$out"); then
  die "missing packages; install them with: $(sed 's/^ *//' <<<"$line")"
elif [ "$rc" -ne 0 ]; then
  die "$(tail -n1 <<<"$out")"
fi
if [ -z "$host" ]; then
  [ "$(id -u)" -eq 0 ] \
    || die "autopkgtest on the null runner installs the packages on this machine: run as root"
  for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null) || continue
    [ "$status" = not-installed ] \
      || die "$pkg is $status here: autopkgtest would replace it and the cleanup purge it; purge it first (apt-get purge $pkg)"
  done
fi
# dpkg-buildpackage's -a for a cross build.
cross=()
[ -z "$host" ] || cross=(-a"$host")

rm -rf "$work" || die "cannot remove $work"
mkdir -p "$work/root" "$work/repro" || die "cannot create $work"
work=$(cd "$work" && pwd) || die "cannot enter $work"
root=$work/root

source=$(dpkg-parsechangelog -l debian/changelog -SSource) || die "cannot read debian/changelog"
version=$(dpkg-parsechangelog -l debian/changelog -SVersion) || die "cannot read debian/changelog"
upstream=${version#*:}
upstream=${upstream%-*}

# The orig tarball: the release tarball of HEAD, or a snapshot of the
# working tree when it has uncommitted changes (so that they are what gets
# built and checked).
dist_args=()
if changes_in_tree=$(git status --porcelain 2>/dev/null) && [ -n "$changes_in_tree" ]; then
  dist_args=(--worktree)
fi
tarball=$(scripts/dist.sh "${dist_args[@]}" "$work/dist" 2>"$work/dist.log") \
  || die "$(tail -n1 "$work/dist.log")"
[ "$(basename "$tarball")" = "libormix_math_c99f-$upstream.tar.gz" ] \
  || die "debian/changelog's upstream version is $upstream, the release tarball is $(basename "$tarball")"
if [ ${#dist_args[@]} -gt 0 ]; then
  echo "== orig tarball: a snapshot of the working tree (uncommitted changes), not a release"
else
  echo "== orig tarball: the release tarball of HEAD ($(cut -d' ' -f1 "$tarball.sha256"))"
fi

# Source tree $1 (WORK_DIR/.../source-upstream): the orig tarball unpacked,
# and beside it, and debian/ of the working tree (the files git tracks or
# would track).
unpack() {
  local parent
  parent=$(dirname "$1")
  cp "$tarball" "$parent/${source}_$upstream.orig.tar.gz" || die "cannot copy the orig tarball into $parent"
  tar -xzf "$tarball" -C "$parent" || die "cannot unpack $tarball into $parent"
  mv "$parent/libormix_math_c99f-$upstream" "$1" || die "cannot rename the unpacked tree to $1"
  git ls-files -z --cached --others --exclude-standard --deduplicate -- debian \
    | while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done \
    | tar --null -T - -cf - | tar -xf - -C "$1" || die "cannot copy debian/ into $1"
  [ -x "$1/debian/rules" ] || die "no executable debian/rules in $1"
}

src=$work/$source-$upstream
unpack "$src"
echo "== dpkg-buildpackage -us -uc ${cross[*]} (log: $work/build.log)"
(cd "$src" && dpkg-buildpackage -us -uc "${cross[@]}" -j"$jobs") >"$work/build.log" 2>&1 \
  || die "dpkg-buildpackage ${cross[*]} failed (see $work/build.log)"
if [ -n "$host" ] && [[ " ${DEB_BUILD_OPTIONS-} " == *" nocheck "* ]]; then
  echo "   the test suite left out (DEB_BUILD_OPTIONS has nocheck)"
elif [ -n "$host" ]; then
  summary=$(grep -E '^[0-9]+% tests passed' "$work/build.log") \
    || die "the cross build ran no test suite (see $work/build.log)"
  echo "   the test suite in the $host package build: $summary"
fi

arch=${host:-$(dpkg --print-architecture)} || die "dpkg --print-architecture failed"
multiarch=$(dpkg-architecture "${cross[@]}" -qDEB_HOST_MULTIARCH 2>/dev/null) || die "dpkg-architecture failed"
debs=()
for pkg in "${packages[@]}"; do debs+=("${pkg}_${version#*:}_$arch.deb"); done
changes=$work/${source}_${version#*:}_$arch.changes
for f in "$changes" "$work/${source}_${version#*:}.dsc" "${debs[@]/#/$work/}"; do
  [ -f "$f" ] || die "dpkg-buildpackage did not make $(basename "$f")"
done
runtime=$work/${debs[0]} dev=$work/${debs[1]} toolsdeb=$work/${debs[2]}
dbgsym=$work/${debs[3]} toolsdbg=$work/${debs[4]}

echo "== lintian -EvIL +pedantic $(basename "$changes") (log: $work/lintian.log)"
lintian -EvIL +pedantic --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1
lintian_rc=$?
grep -E '^[EWIPXO]: ' "$work/lintian.log" | sed 's/^/   /'
bad=$(grep -cE '^[EW]: ' "$work/lintian.log")
if [ "$lintian_rc" -ne 0 ] || [ "$bad" -ne 0 ]; then
  die "lintian: $bad error/warning tags, status $lintian_rc (see $work/lintian.log)"
fi

# Reproducibility: the same source built again elsewhere gives the same
# .debs.  Without the tests: they add nothing to the packages, and the first
# build ran them.
echo "== second build in $work/repro, DEB_BUILD_OPTIONS=nocheck (log: $work/repro.log)"
unpack "$work/repro/$source-$upstream"
(cd "$work/repro/$source-$upstream" \
  && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS-}" dpkg-buildpackage -us -uc -b -Pnocheck "${cross[@]}" -j"$jobs") \
  >"$work/repro.log" 2>&1 || die "the second dpkg-buildpackage failed (see $work/repro.log)"
differ=()
for deb in "${debs[@]}"; do
  [ -f "$work/repro/$deb" ] || die "the second build did not make $deb"
  cmp -s "$work/$deb" "$work/repro/$deb" || differ+=("$deb")
done
[ ${#differ[@]} -eq 0 ] \
  || die "not reproducible: ${differ[*]} of the two builds differ (diffoscope $work/${differ[0]} $work/repro/${differ[0]})"
for deb in "${debs[@]}"; do echo "   $deb: the same bytes, $(sha256sum <"$work/$deb" | cut -c1-16)..."; done

echo "== dpkg -x into $root"
for f in "$runtime" "$dev" "$toolsdeb" "$dbgsym" "$toolsdbg"; do
  dpkg -x "$f" "$root" || die "dpkg -x $(basename "$f") failed"
done
libdir=$root/usr/lib/$multiarch
for f in "$libdir/libormix_math_c99f.so.$upstream" "$libdir/libormix_math_c99f.so.1" \
         "$libdir/libormix_math_c99f.so" "$root/usr/include/ormix/math/tr1_c99f.h" \
         "$libdir/cmake/ormix_math_c99f/ormix_math_c99fConfig.cmake" \
         "$libdir/pkgconfig/ormix_math_c99f.pc"; do
  [ -e "$f" ] || die "the packages do not install ${f#"$root"}"
done
ls "$root"/usr/lib/debug/.build-id/*/*.debug >/dev/null 2>&1 \
  || die "the dbgsym package holds no detached debug file"
# Each file in the package it belongs to: the runtime has the library and
# its SONAME link only, the development package the rest, the documentation
# included.
dpkg-deb -c "$runtime" | grep -E '\.so$|/include/|/cmake/|/pkgconfig/' >/dev/null \
  && die "the runtime package holds development files"
dpkg-deb -c "$dev" | grep -E '^-.*\.so\.[0-9]' >/dev/null \
  && die "the development package holds the shared library itself"
dpkg-deb -c "$toolsdeb" | grep -E '/lib/|/include/|/man3/' >/dev/null \
  && die "the tools package holds files of the library's packages"
dpkg-deb -c "$runtime" | grep -E '/man/|/bin/' >/dev/null \
  && die "the runtime package holds manual pages or programs"
# The section-3 page of every committed page (man/man3), compressed, in the
# development package; the tools, their pages and data in ormix-math-tools.
# (Each listing is read whole first: grep -q would end the pipe early.)
man3=$root/usr/share/man/man3
dev_files=$(dpkg-deb -c "$dev" | sed 's/.* \.\//\//') || die "dpkg-deb -c $(basename "$dev") failed"
tools_files=$(dpkg-deb -c "$toolsdeb" | sed 's/.* \.\//\//') || die "dpkg-deb -c $(basename "$toolsdeb") failed"
tools_debug=$(dpkg-deb -c "$toolsdbg") || die "dpkg-deb -c $(basename "$toolsdbg") failed"
for page in man/man3/*.3; do
  grep -qxF "/usr/share/man/man3/$(basename "$page").gz" <<<"$dev_files" \
    || die "the development package does not install $page as /usr/share/man/man3/$(basename "$page").gz"
done
for tool in "${tools[@]}"; do
  for f in "/usr/bin/$tool" "/usr/share/man/man1/$tool.1.gz"; do
    grep -qxF "$f" <<<"$tools_files" || die "ormix-math-tools does not install $f"
  done
done
for f in bounds.txt strided.txt exhaustive.txt; do
  grep -qxF "/usr/share/ormix-math-tools/$f" <<<"$tools_files" \
    || die "ormix-math-tools does not install /usr/share/ormix-math-tools/$f"
done
[ "$(grep -c '\.debug$' <<<"$tools_debug")" -ge ${#tools[@]} ] \
  || die "the tools' dbgsym package does not hold a debug file for each tool"
# Every unpacked page through man, from the top of the manual hierarchy (where
# the .so requests of the section-3 pages lead).
mans=0
for page in "$man3"/*.3.gz "$root"/usr/share/man/man1/*.1.gz; do
  rel=${page#"$root/usr/share/man/"}
  warnings=$(cd "$root/usr/share/man" && LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$rel" 2>&1 >/dev/null) \
    || die "man --warnings -l /usr/share/man/$rel failed: $warnings"
  [ -z "$warnings" ] || die "man --warnings -l /usr/share/man/$rel: $(head -n1 <<<"$warnings")"
  mans=$((mans + 1))
done
echo "   $mans manual pages render without a warning"
docdir=$root/usr/share/doc/libormix-math-c99f-dev
for doc in README.md changelog docs/*.md; do
  name=$(basename "$doc")
  [ -e "$docdir/$name" ] || [ -e "$docdir/$name.gz" ] \
    || die "the development package does not install $doc in ${docdir#"$root"}"
done

if [ -n "$host" ]; then
  echo "Debian packages $version ($arch) cross-built, twice to the same bytes, lintian-clean,"
  echo "unpacked in $root, in $((SECONDS / 60)) min $((SECONDS % 60)) s (no consumers or autopkgtest for $arch):"
  for f in "$work/${source}_${version#*:}.dsc" "$runtime" "$dev" "$toolsdeb" "$dbgsym" "$toolsdbg"; do
    echo "   $(basename "$f")"
  done
  exit 0
fi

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
[ "$pc_version" = "$upstream" ] || die "pkg-config gives version $pc_version, the package is $upstream"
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

echo "== the unpacked tools"
for tool in "${tools[@]}"; do
  out=$(run_lib "$root/usr/bin/$tool" --version 2>&1) || die "the unpacked $tool --version failed: $out"
  [ "$out" = "$tool (libormix_math_c99f) $upstream" ] || die "the unpacked $tool --version printed: $out"
  echo "   $out"
done
loads_unpacked "$root/usr/bin/ormix-math" || die "the unpacked ormix-math does not load the unpacked library"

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


# debian/tests against the packages installed on this machine, on the null
# runner; what it installs is purged afterwards, even when a check fails.
installed() {
  dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}
before=$(installed) || die "dpkg-query failed"
cleanup() {
  local now added
  trap - EXIT
  now=$(installed) || { echo "check-debian-packages: dpkg-query failed: autopkgtest's packages may still be installed" >&2; exit 2; }
  added=$(comm -13 <(echo "$before") <(echo "$now") | paste -sd' ' -)
  [ -n "$added" ] || return 0
  echo "== purging what autopkgtest installed: $added"
  # shellcheck disable=SC2086  # the names are words
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $added >"$work/purge.log" 2>&1 \
    || { echo "check-debian-packages: apt-get purge $added failed (see $work/purge.log)" >&2; exit 2; }
}
trap cleanup EXIT
echo "== autopkgtest $(basename "$changes") -- null (log: $work/autopkgtest.log)"
autopkgtest --no-built-binaries --output-dir "$work/autopkgtest" "$changes" -- null \
  >"$work/autopkgtest.log" 2>&1
autopkgtest_rc=$?
cleanup
[ "$autopkgtest_rc" -eq 0 ] \
  || die "autopkgtest failed with status $autopkgtest_rc (see $work/autopkgtest.log)"
grep -E '^[a-z0-9-]+ +(PASS|FAIL|SKIP)' "$work/autopkgtest/summary" | sed 's/^/   /'
grep -q . "$work/autopkgtest/summary" && ! grep -qvE '^[^ ]+ +PASS' "$work/autopkgtest/summary" \
  || die "autopkgtest ran no test or not all passed (see $work/autopkgtest/summary)"

echo "Debian packages $version ($arch) built twice to the same bytes, lintian-clean, usable from $root and"
echo "passing autopkgtest, in $((SECONDS / 60)) min $((SECONDS % 60)) s:"
for f in "$work/${source}_${version#*:}.dsc" "$runtime" "$dev" "$toolsdeb" "$dbgsym" "$toolsdbg"; do
  echo "   $(basename "$f")"
done
