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
dir=${1:-$(mktemp -d)}
mkdir -p "$dir"
rm -f "$dir"/*_coefficients.hpp
scripts/shortcut_coefficients.py --out "$dir"
checked_in=libs/math/include/ormix/math/shortcuts/generated
if ! report=$(diff -rq "$checked_in" "$dir"); then
  differ=$(sed -e 's/^Files \(.*\) and .* differ$/\1/' -e 's/^Only in \(.*\): /\1\//' <<<"$report" |
    tr '\n' ' ')
  echo "check-shortcut-coefficients: ${differ}differ from what scripts/shortcut_coefficients.py writes" >&2
  exit 2
fi
