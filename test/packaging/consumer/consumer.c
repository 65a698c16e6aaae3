/* SPDX-License-Identifier: MIT */
/* A C99 program built against the installed library: calls each C export,
 * checks the value (sign of zero included) and errno, prints one line with
 * the results and exits nonzero on any mismatch. */
#include <errno.h>
#include <math.h>
#include <ormix/math/tr1_c99f.h>
#include <stdio.h>

struct c_case {
  const char* name;
  float (*fn)(float, float);
  float x, y, want;
  int want_errno;
};

static const char* errno_name(int e) {
  return e == 0 ? "0" : e == ERANGE ? "ERANGE" : e == EDOM ? "EDOM" : "other";
}

int main(void) {
  const struct c_case cases[] = {
      {"hypotf", ormix_hypotf, 3.0f, 4.0f, 5.0f, 0},
      {"hypotf", ormix_hypotf, INFINITY, NAN, INFINITY, ERANGE},
      {"copysignf", ormix_copysignf, 3.0f, -0.0f, -3.0f, 0},
      {"fmaxf", ormix_fmaxf, NAN, 2.0f, 2.0f, 0},
      {"fmaxf", ormix_fmaxf, -0.0f, 0.0f, -0.0f, 0},
      {"fminf", ormix_fminf, 0.0f, -0.0f, 0.0f, 0},
  };
  int failures = 0;
  size_t i;
  printf("c:");
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const struct c_case* c = &cases[i];
    float got;
    int got_errno;
    errno = 0;
    got = c->fn(c->x, c->y);
    got_errno = errno;
    printf(" %s(%g,%g)=%g/%s", c->name, c->x, c->y, got, errno_name(got_errno));
    if (!(got == c->want) || !signbit(got) != !signbit(c->want) || got_errno != c->want_errno) {
      fprintf(stderr, "%s(%g, %g) = %g errno %d, want %g errno %d\n", c->name, c->x, c->y, got,
              got_errno, c->want, c->want_errno);
      ++failures;
    }
  }
  printf(" %s\n", failures == 0 ? "ok" : "FAILED");
  return failures == 0 ? 0 : 1;
}
