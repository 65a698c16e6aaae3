#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes sure the Debian packages a build needs are installed.
#   scripts/ensure-packages.sh PACKAGE|@SET...
#   scripts/ensure-packages.sh --list @SET...
# @SET stands for a set of scripts/packages.txt.  Installs the missing
# packages when run as root; otherwise prints the exact apt-get line and
# fails with status 1.  --list prints the packages, one a line, and installs
# nothing.  A set that is not in the file, or apt-get failing (its error is
# printed), fails with status 2 and one line on stderr.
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

# A PACKAGE:ARCH of a foreign architecture (libgtest-dev:arm64) needs that
# architecture added to dpkg first.
foreign=()
for pkg in "$@"; do
  case "$pkg" in
    *:*)
      arch="${pkg##*:}"
      if [ "$arch" != "$(dpkg --print-architecture)" ] &&
         ! dpkg --print-foreign-architectures | grep -qx "$arch" &&
         [[ ! " ${foreign[*]} " =~ " $arch " ]]; then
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
    echo "  sudo apt-get install $*" >&2
    exit 1
  fi
fi

missing=()
for pkg in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# apt's own error when it fails (a lock held by another process, a package
# it does not know, no network), as one line, status 2.
apt_run() {
  local err
  if ! err=$(apt-get "$@" 2>&1 >/dev/null); then
    err=$(grep -E '^E: ' <<<"$err" | paste -sd' ' -) || err=$(tail -n1 <<<"$err")
    echo "ensure-packages: apt-get $1 failed: ${err:-no message}" >&2
    exit 2
  fi
}
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt_run update -qq
  apt_run install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
