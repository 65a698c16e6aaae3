/* SPDX-License-Identifier: MIT */
/* A C99 program using the public header: it must compile with -std=c99
 * -pedantic and link against the shared library. */
#include <errno.h>
#include <math.h>
#include <stdio.h>

#include "ormix/math/tr1_c99f.h"

static int failures = 0;

static void expect(int ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

int main(void) {
  errno = 0;
  expect(ormix_hypotf(3.0f, 4.0f) == 5.0f, "hypotf(3, 4) == 5");
  expect(errno == 0, "hypotf(3, 4) leaves errno");
  expect(ormix_hypotf(INFINITY, NAN) == INFINITY && errno == ERANGE, "hypotf(inf, nan)");
  expect(ormix_copysignf(3.0f, -0.0f) == -3.0f, "copysignf(3, -0)");
  expect(ormix_fmaxf(NAN, 2.0f) == 2.0f, "fmaxf(nan, 2)");
  expect(ormix_fminf(1.0f, -1.0f) == -1.0f, "fminf(1, -1)");
  expect(ormix_llroundf(-2.5f) == -3LL && ormix_lroundf(2.5f) == 3L, "l(l)roundf halves away");
  expect(ormix_nexttowardf(1.0f, 2.0L) > 1.0f, "nexttowardf takes a long double");
  errno = 0;
  expect(ormix_log1pf(-1.0f) == -INFINITY && errno == ERANGE, "log1pf(-1)");
  expect(ormix_erff(0.0f) == 0.0f && ormix_cbrtf(27.0f) == 3.0f, "erff, cbrtf");
  errno = 0;
  expect(ormix_tgammaf(5.0f) == 24.0f && ormix_lgammaf(1.0f) == 0.0f && errno == 0,
         "tgammaf, lgammaf");
  if (failures == 0) printf("c_consumer: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
