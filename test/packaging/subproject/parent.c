/* SPDX-License-Identifier: MIT */
#include <errno.h>
#include <stdio.h>

#include "ormix/math/tr1_c99f.h"

int main(void) {
  /* Cleared first, so that a nonzero value below comes from this call. */
  errno = 0;
  const float h = ormix_hypotf(3.0f, 4.0f);
  if (h != 5.0f || errno != 0) return 1;
  puts("parent: ok");
  return 0;
}
