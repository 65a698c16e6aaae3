#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What loading the library adds to a program's start: an empty C program
# linked with libm alone and the same program linked with libm and the
# library, each started RUNS times, the two interleaved, and the time from
# spawning to reaping each one, in ms per start, with the difference.
#   scripts/startup-cost.sh [--runs N] [LIBRARY]
# LIBRARY is a built libormix_math_c99f.so.1; without it the library alone is
# built in build/startup-cost (Release; needs only a compiler and CMake).
# CC picks the C compiler (default cc).  Exits with status 2 and one line on
# stderr when something fails.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "startup-cost: $*" >&2
  exit 2
}

runs=500
library=
while [ $# -gt 0 ]; do
  case $1 in
    --runs)
      [ $# -ge 2 ] || fail "--runs needs a number"
      runs=$2
      shift 2
      ;;
    --runs=*)
      runs=${1#--runs=}
      shift
      ;;
    -h | --help)
      sed -n '3,11p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    -*) fail "unknown option $1 (usage: scripts/startup-cost.sh [--runs N] [LIBRARY])" ;;
    *)
      [ -z "$library" ] || fail "more than one library given"
      library=$1
      shift
      ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "--runs wants a positive number, not '$runs'"
cc=${CC:-cc}
command -v "$cc" >/dev/null || fail "no C compiler '$cc'"
command -v readelf >/dev/null || fail "no readelf (binutils)"

if [ -z "$library" ]; then
  dir=build/startup-cost
  mkdir -p "$dir" || fail "cannot create $dir"
  log=$dir/build.log
  { cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DORMIX_MATH_BUILD_TESTS=OFF \
      -DORMIX_MATH_BUILD_TOOLS=OFF -DORMIX_MATH_BUILD_BENCH=OFF -DBUILD_TESTING=OFF &&
    cmake --build "$dir" --target ormix_math_c99f -j "$(nproc 2>/dev/null || echo 2)"; } \
    >"$log" 2>&1 || fail "building the library failed (see $log)"
  library=$dir/libs/math/libormix_math_c99f.so.1
fi
[ -f "$library" ] || fail "no library $library"
library=$(realpath "$library") || fail "cannot resolve $library"
libdir=$(dirname "$library")
soname=$(LC_ALL=C readelf -d -W "$library" 2>/dev/null | sed -n 's/.*(SONAME) *Library soname: \[\(.*\)\]$/\1/p') ||
  fail "readelf $library failed"
[ -n "$soname" ] || fail "$library has no SONAME"

work=$(mktemp -d) || fail "cannot create a temporary directory"
trap 'rm -rf "$work"' EXIT

printf 'int main(void) { return 0; }\n' >"$work/empty.c" || fail "cannot write $work/empty.c"
# Spawns each program in turn, RUNS rounds, the order swapped every round,
# after a few untimed rounds that bring the files into the page cache.
cat >"$work/runner.c" <<'EOF' || fail "cannot write $work/runner.c"
#define _POSIX_C_SOURCE 200809L
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

static void fail(const char* what, const char* program) {
  fprintf(stderr, "startup-cost: %s %s\n", what, program);
  exit(2);
}

static double start_ms(const char* program) {
  struct timespec t0, t1;
  char* argv[] = {(char*)program, NULL};
  pid_t pid;
  int status;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  if (posix_spawn(&pid, program, NULL, NULL, argv, environ) != 0) fail("cannot start", program);
  if (waitpid(pid, &status, 0) != pid) fail("cannot wait for", program);
  clock_gettime(CLOCK_MONOTONIC, &t1);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("failed:", program);
  return (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) * 1e-6;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc != 4 || atoi(argv[1]) < 1) fail("bad use of", argv[0]);
  const int runs = atoi(argv[1]);
  double* t[2] = {malloc(runs * sizeof(double)), malloc(runs * sizeof(double))};
  if (!t[0] || !t[1]) fail("out of memory in", argv[0]);
  for (int i = 0; i < 20; ++i) start_ms(argv[2 + i % 2]);
  for (int i = 0; i < runs; ++i)
    for (int k = 0; k < 2; ++k) {
      const int p = (i + k) % 2;
      t[p][i] = start_ms(argv[2 + p]);
    }
  double mean[2], median[2];
  for (int p = 0; p < 2; ++p) {
    double sum = 0;
    for (int i = 0; i < runs; ++i) sum += t[p][i];
    mean[p] = sum / runs;
    qsort(t[p], runs, sizeof(double), by_value);
    median[p] = runs % 2 ? t[p][runs / 2] : (t[p][runs / 2 - 1] + t[p][runs / 2]) / 2;
  }
  if (printf("%.3f %.3f %.3f %.3f\n", mean[0], median[0], mean[1], median[1]) < 0 ||
      fflush(stdout) != 0)
    fail("cannot write", "the figures");
  return 0;
}
EOF

compile() {
  "$cc" -O2 "$@" >>"$work/cc.log" 2>&1 || fail "$cc $* failed: $(head -n 1 "$work/cc.log")"
}
compile -o "$work/runner" "$work/runner.c"
# --no-as-needed: the empty program refers to nothing, and each library must
# still be loaded.
compile -o "$work/libm-alone" "$work/empty.c" -Wl,--no-as-needed -lm
compile -o "$work/with-library" "$work/empty.c" -Wl,--no-as-needed "$library" -lm \
  -Wl,-rpath,"$libdir"

# The program must load this very file.
loaded=$(LD_TRACE_LOADED_OBJECTS=1 "$work/with-library" 2>/dev/null) || fail "cannot list what the program loads"
grep -q "^[[:space:]]*$soname => $libdir/$soname " <<<"$loaded" ||
  fail "the program does not load $libdir/$soname"

read -r mean_m median_m mean_l median_l < <("$work/runner" "$runs" "$work/libm-alone" \
  "$work/with-library" || echo FAILED) || fail "no figures from the runner"
[ "$mean_m" != FAILED ] || exit 2  # the runner said why

needed=$(LC_ALL=C readelf -d -W "$library" 2>/dev/null |
  sed -n 's/.*(NEEDED) *Shared library: \[\(.*\)\]$/\1/p' | paste -sd ' ' -) ||
  fail "readelf $library failed"
awk -v runs="$runs" -v lib="$soname" -v needed="$needed" -v mm="$mean_m" -v dm="$median_m" \
  -v ml="$mean_l" -v dl="$median_l" 'BEGIN {
  printf "Start-up of an empty C program, %d runs each, interleaved (ms per start)\n", runs
  printf "  %-36s %8s %8s\n", "", "mean", "median"
  printf "  %-36s %8.3f %8.3f\n", "libm alone", mm, dm
  printf "  %-36s %8.3f %8.3f\n", "libm and " lib, ml, dl
  printf "  %-36s %+8.3f %+8.3f\n", "difference", ml - mm, dl - dm
  printf "%s needs: %s\n", lib, needed
}' || fail "cannot write the figures"
