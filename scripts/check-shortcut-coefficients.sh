#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checked-in shortcut coefficient headers
# (libs/math/include/ormix/math/shortcuts/generated/) are what
# scripts/shortcut_coefficients.py writes, byte for byte: it regenerates them
# into DIR (a temporary directory by default) and compares.
#   scripts/check-shortcut-coefficients.sh [DIR]
# Exits with status 77 where python3-mpmath is missing (a skip for CTest), and
# with status 2 and one line on stderr when the generator fails or a header
# differs.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! python3 -c 'import mpmath' 2>/dev/null; then
  echo "check-shortcut-coefficients: skipped, needs python3-mpmath" >&2
  exit 77
fi
if [[ $# -ge 1 ]]; then
  dir=$1
else
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
mkdir -p "$dir"
rm -f "$dir"/*_coefficients.hpp
scripts/shortcut_coefficients.py --out "$dir"
checked_in=libs/math/include/ormix/math/shortcuts/generated
if ! report=$(diff -rq "$checked_in" "$dir"); then
  what=$(sed -e "s|^Files $checked_in/\(.*\) and .* differ\$|\1 differs|" \
    -e "s|^Only in $checked_in: \(.*\)\$|\1 is checked in but no longer generated|" \
    -e "s|^Only in $dir: \(.*\)\$|\1 is generated but not checked in|" <<<"$report" |
    paste -sd ';' | sed 's/;/; /g')
  echo "check-shortcut-coefficients: in $checked_in, $what (scripts/shortcut_coefficients.py rewrites them)" >&2
  exit 2
fi
