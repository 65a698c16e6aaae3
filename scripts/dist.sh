#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the release tarball of the commit HEAD and its SHA-256.
#   scripts/dist.sh [--allow-dirty | --worktree] [OUT_DIR]     (default build/dist)
# OUT_DIR/libormix_math_c99f-VERSION.tar.gz holds one directory,
# libormix_math_c99f-VERSION/, with the files of HEAD but debian/ as git
# archive writes them (each dated by the commit's time, modes 644 and 755, the
# commit id in the pax header), compressed by gzip -n (no file name or time in
# the gzip header): the same commit gives the same bytes.  debian/ is the
# Debian packaging's, which its source package carries itself.  Beside it,
# libormix_math_c99f-VERSION.tar.gz.sha256 in the format of sha256sum.
# VERSION is project()'s, read as CMakeLists.txt reads it: from the public
# header (HEAD's).
# A tree with uncommitted changes (tracked files changed, untracked files not
# ignored) is refused, since the tarball would not hold them.  --allow-dirty
# archives HEAD all the same and says what was left out.  --worktree archives
# the working tree as it is instead (the files git tracks or would track,
# no directory entries, each dated by HEAD's commit time, owner and group 0
# with no names, modes 755 where the file is executable and 644 otherwise,
# whatever umask checked it out): a snapshot for make deb's checks of
# uncommitted work, not a release.
# Prints the tarball's path.  Fails with status 2 and one line on stderr.
set -uo pipefail

die() { echo "dist: $*" >&2; exit 2; }

mode=release
case "${1-}" in
  --allow-dirty) mode=allow-dirty; shift ;;
  --worktree) mode=worktree; shift ;;
  -*) die "unknown option $1 (usage: scripts/dist.sh [--allow-dirty | --worktree] [OUT_DIR])" ;;
esac
[ $# -le 1 ] || die "too many arguments (usage: scripts/dist.sh [--allow-dirty | --worktree] [OUT_DIR])"
out=${1:-build/dist}

top=$(cd "$(dirname "$0")/.." && pwd -P) || die "cannot find the source tree"
cd "$top" || die "cannot enter $top"
command -v git >/dev/null || die "git is not installed (scripts/ensure-packages.sh @dist)"
# The source tree itself must be the checkout: an unpacked tarball inside
# another repository is not.
git_top=$(git rev-parse --show-toplevel 2>/dev/null) || die "$top is not a git checkout"
[ "$(cd "$git_top" && pwd -P)" = "$top" ] || die "$top is not a git checkout (it lies inside $git_top)"
commit=$(git rev-parse --verify -q 'HEAD^{commit}') || die "the checkout has no commit"
epoch=$(git log -1 --format=%ct "$commit") || die "cannot read the time of $commit"

# Uncommitted work: tracked files changed (staged or not) and untracked files
# that are not ignored.
changes=$(git status --porcelain --untracked-files=normal) || die "git status failed"
if [ -n "$changes" ] && [ "$mode" = release ]; then
  die "$(wc -l <<<"$changes") uncommitted changes (git status), which the tarball of HEAD would not hold: commit them, or pass --allow-dirty (HEAD without them) or --worktree (a snapshot, not a release)"
fi

if [ "$mode" = worktree ]; then
  header=$(cat include/ormix/math/tr1_c99f.h) || die "cannot read include/ormix/math/tr1_c99f.h"
else
  header=$(git show "$commit:include/ormix/math/tr1_c99f.h" 2>/dev/null) \
    || die "HEAD has no include/ormix/math/tr1_c99f.h"
fi
version=
for part in MAJOR MINOR PATCH; do
  n=$(sed -nE "s/^#define ORMIX_MATH_C99F_VERSION_$part ([0-9]+)$/\1/p" <<<"$header")
  [[ $n =~ ^[0-9]+$ ]] || die "the public header has no ORMIX_MATH_C99F_VERSION_$part"
  version=${version:+$version.}$n
done
name=libormix_math_c99f-$version
tarball=$name.tar.gz

mkdir -p "$out" || die "cannot create $out"
out=$(cd "$out" && pwd -P) || die "cannot enter $out"
tmp=$(mktemp "$out/.$tarball.XXXXXX") || die "cannot write in $out"
trap 'rm -f "$tmp"' EXIT

# Settings that would change the bytes are fixed: the modes (tar.umask), line
# endings and a user's attributes file.
git_fixed=(git -c tar.umask=0022 -c core.autocrlf=false -c core.eol=lf
           -c core.attributesFile=/dev/null)
if [ "$mode" = worktree ]; then
  # The files that exist (a deleted tracked file is left out), sorted, with
  # the owner, group and time of no one machine, and modes of no one umask
  # (a=rX,u+w: 755 if any execute bit is set, else 644).
  git ls-files -z --cached --others --exclude-standard --deduplicate \
    | while IFS= read -r -d '' f; do
        if [[ $f != debian/* ]] && { [ -e "$f" ] || [ -L "$f" ]; }; then printf '%s\0' "$f"; fi
      done \
    | tar --null -T - --sort=name --format=gnu --mtime="@$epoch" --owner=0 --group=0 \
          --numeric-owner --mode=a=rX,u+w --transform="s,^,$name/,SH" -cf - \
    | gzip -9n >"$tmp" || die "archiving the working tree into $tmp failed"
else
  "${git_fixed[@]}" archive --format=tar --prefix="$name/" "$commit" -- . ':(exclude)debian' \
    | gzip -9n >"$tmp" || die "git archive of $commit into $tmp failed"
fi
gzip -t "$tmp" 2>/dev/null || die "$tmp is not a valid gzip file"
chmod 0644 "$tmp" || die "cannot set the mode of $tmp"  # mktemp's is 0600

mv -f "$tmp" "$out/$tarball" || die "cannot write $out/$tarball"
trap - EXIT
sum=$(cd "$out" && sha256sum "$tarball") || die "sha256sum of $out/$tarball failed"
printf '%s\n' "$sum" >"$out/$tarball.sha256.tmp" && mv -f "$out/$tarball.sha256.tmp" "$out/$tarball.sha256" \
  || die "cannot write $out/$tarball.sha256"

if [ "$mode" = allow-dirty ] && [ -n "$changes" ]; then
  echo "dist: note: $(wc -l <<<"$changes") uncommitted changes are not in the tarball (it holds HEAD, ${commit:0:12})" >&2
elif [ "$mode" = worktree ]; then
  echo "dist: note: $tarball is a snapshot of the working tree (on ${commit:0:12}), not a release" >&2
fi
echo "$out/$tarball"
