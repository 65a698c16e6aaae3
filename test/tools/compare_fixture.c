// SPDX-License-Identifier: MIT
// A library for ormix-compare's own test: copysignf with the library's
// result and errno, which also computes on a vector register it was not
// given.  From registers ormix-compare poisons with subnormals that raises
// the denormal and underflow flags; elsewhere it raises inexact.  Compared
// with the library, only the flags differ.
#include <fenv.h>
#include <stdint.h>
#include <string.h>

float ormix_copysignf(float x, float y) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__ __volatile__("mulps %%xmm2, %%xmm2" ::: "xmm2");
#else
  feraiseexcept(FE_INEXACT);
#endif
  uint32_t xb, yb;
  memcpy(&xb, &x, sizeof xb);
  memcpy(&yb, &y, sizeof yb);
  xb = (xb & 0x7fffffffu) | (yb & 0x80000000u);
  memcpy(&x, &xb, sizeof x);
  return x;
}
