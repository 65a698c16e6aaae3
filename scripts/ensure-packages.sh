#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes sure the Debian packages a build needs are installed.
#   scripts/ensure-packages.sh PACKAGE|@SET...
#   scripts/ensure-packages.sh --list @SET...
# @SET stands for a set of scripts/packages.txt.  Installs the missing
# packages when run as root; otherwise prints the exact apt-get line and
# fails with status 1.  A PACKAGE:ARCH of a foreign architecture adds that
# architecture to dpkg, and comes with libc6:ARCH pinned to the host's
# installed libc6 version.  --list prints the packages, one a line, and
# installs nothing.  A set that is not in the file, or apt-get failing (its
# error is printed), fails with status 2 and one line on stderr.
set -euo pipefail

sets=$(dirname "$0")/packages.txt

# The packages of set $1, one a line, its @SETs expanded ($2: the sets that
# led here, against a set that takes in itself).
expand() {
  local line word
  [[ " $2 " != *" $1 "* ]] || { echo "ensure-packages: @$1 takes in itself in $sets" >&2; exit 2; }
  line=$(grep -E "^$1:" "$sets") || { echo "ensure-packages: no set $1 in $sets" >&2; exit 2; }
  for word in ${line#*:}; do
    if [[ $word == @* ]]; then expand "${word#@}" "$2 $1"; else echo "$word"; fi
  done
}

list=false
if [ "${1-}" = --list ]; then
  list=true
  shift
fi
packages=()  # each once
for arg in "$@"; do
  words=$arg
  [[ $arg != @* ]] || words=$(expand "${arg#@}" "")
  for word in $words; do
    [[ " ${packages[*]} " == *" $word "* ]] || packages+=("$word")
  done
done
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
set -- "${packages[@]}"

host_arch=$(dpkg --print-architecture) || { echo "ensure-packages: dpkg --print-architecture failed" >&2; exit 2; }

# libc6 is Multi-Arch: same: every architecture's libc6 must be the host's
# version.  The mirror may carry a newer libc6 for some architectures than
# for others, or than the one installed here, and apt then finds no way to
# install a foreign package.  pins_for PACKAGE... prints libc6:ARCH=VERSION,
# the host's installed version, for each foreign ARCH among them.
pins_for() {
  local pkg arch seen=" " version
  for pkg in "$@"; do
    [[ $pkg == *:* ]] || continue
    arch=${pkg##*:}
    case " $host_arch any native$seen" in *" $arch "*) continue ;; esac
    seen+="$arch "
    if ! version=$(dpkg-query -W -f='${Version}' "libc6:$host_arch" 2>/dev/null) || [ -z "$version" ]; then
      echo "ensure-packages: cannot read the version of libc6:$host_arch" >&2
      exit 2
    fi
    echo "libc6:$arch=$version"
  done
}

# A PACKAGE:ARCH of a foreign architecture (libgtest-dev:arm64) needs that
# architecture added to dpkg first.
foreign=()
for pkg in "$@"; do
  case "$pkg" in
    *:*)
      arch="${pkg##*:}"
      if [ "$arch" != "$host_arch" ] && [ "$arch" != any ] && [ "$arch" != native ] &&
         ! dpkg --print-foreign-architectures | grep -qx "$arch" &&
         [[ " ${foreign[*]} " != *" $arch "* ]]; then
        foreign+=("$arch")
      fi
      ;;
  esac
done
if [ ${#foreign[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    for arch in "${foreign[@]}"; do
      echo "Adding the $arch architecture" >&2
      dpkg --add-architecture "$arch"
    done
  else
    echo "Missing architectures and packages. Add and install them with:" >&2
    for arch in "${foreign[@]}"; do echo "  sudo dpkg --add-architecture $arch" >&2; done
    echo "  sudo apt-get update" >&2
    echo "  sudo apt-get install $* $(pins_for "$@" | paste -sd' ' -)" >&2
    exit 1
  fi
fi

# A PACKAGE without :ARCH is the host's (or an Architecture: all one): a
# foreign architecture's copy (libmpfr-dev:arm64) does not stand for it,
# though dpkg-query lists it under the bare name too.
installed() {
  local arch=$host_arch
  [[ $1 != *:* ]] || arch=${1##*:}
  dpkg-query -W -f='${Status} ${Architecture}\n' "$1" 2>/dev/null |
    grep -qE "^install ok installed ($arch|all)\$"
}
missing=()
for pkg in "$@"; do
  installed "$pkg" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
pins=$(pins_for "${missing[@]}") || exit 2
# shellcheck disable=SC2206  # the pins are words
pins=($pins)

# apt's own error when it fails (a lock held by another process, a package
# it does not know, no network), as one line, status 2.
# A pinned libc6 that the mirror does not have for an architecture is named.
apt_run() {
  local err
  if ! err=$(apt-get "$@" 2>&1 >/dev/null); then
    err=$(grep -E '^E: ' <<<"$err" | paste -sd' ' -) || err=$(tail -n1 <<<"$err")
    [ ${#pins[@]} -eq 0 ] || [ "$1" != install ] \
      || err+=" (libc6 of each architecture pinned to the host's: ${pins[*]})"
    echo "ensure-packages: apt-get $1 failed: ${err:-no message}" >&2
    exit 2
  fi
}
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${missing[*]}${pins[*]:+ (with ${pins[*]})}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt_run update -qq
  apt_run install -y -qq --no-install-recommends "${missing[@]}" "${pins[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}${pins[*]:+ ${pins[*]}}" >&2
  exit 1
fi
