#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every C and C++ file of the tree as .clang-format lays it out, checked with
# clang-format-14 (Debian's clang-format-14; installed when run as root), but
# the generated coefficient tables (libs/math/include/ormix/math/shortcuts/
# generated/), which keep scripts/shortcut_coefficients.py's layout: one row a
# line.  New files count before they are added; a tracked file deleted in the
# work tree is not there to check.  Exits with status 2 and one line on stderr
# naming the files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh clang-format-14
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.c' '*.h' '*.cpp' '*.hpp' \
  ':!:libs/math/include/ormix/math/shortcuts/generated/' | while read -r f; do
  if [ -e "$f" ]; then echo "$f"; fi
done)
if ! report=$(clang-format-14 --dry-run -Werror "${files[@]}" 2>&1); then
  differ=$(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | tr '\n' ' ')
  echo "check-format: ${differ:-clang-format-14 failed}differ from .clang-format (clang-format-14 -i fixes them)" >&2
  exit 2
fi
