/* SPDX-License-Identifier: MIT */
/* Loading the library (its load-time warm-up included) leaves the calling
 * thread's errno and floating-point environment as they were: rounding mode,
 * exception flags (none raised, none cleared) and, on x86, the FTZ/DAZ bits
 * (on aarch64, FPCR.FZ).
 *   load_state LIBRARY default   load in the default environment
 *   load_state LIBRARY odd       load rounding upward, FE_DIVBYZERO raised,
 *                                FTZ and DAZ set */
#include <dlfcn.h>
#include <errno.h>
#include <fenv.h>
#include <stdio.h>
#include <string.h>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#define HAVE_MXCSR 1
#elif defined(__aarch64__)
#define HAVE_FPCR 1
static unsigned long read_fpcr(void) {
  unsigned long v;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
  return v;
}
#endif

static unsigned ftz_daz(void) {
#ifdef HAVE_MXCSR
  return _mm_getcsr() & 0x8040u;
#elif defined(HAVE_FPCR)
  return (unsigned)(read_fpcr() >> 24) & 1u;
#else
  return 0;
#endif
}

/* Whether this thread's exception flags can be cleared after an operation
 * raised one: not where an emulator drops the writes of the control and
 * status register (qemu-user's MIPS), which then cannot show what loading
 * did to them either. */
static int flags_can_be_cleared(void) {
  volatile float one = 1.0f, three = 3.0f;
  volatile float third = one / three; /* inexact */
  (void)third;
  feclearexcept(FE_ALL_EXCEPT);
  return fetestexcept(FE_ALL_EXCEPT) == 0;
}

int main(int argc, char** argv) {
  if (argc != 3 || (strcmp(argv[2], "default") != 0 && strcmp(argv[2], "odd") != 0)) {
    fprintf(stderr, "usage: load_state LIBRARY default|odd\n");
    return 2;
  }
  const int environment_checked = flags_can_be_cleared();
  feclearexcept(FE_ALL_EXCEPT);
  if (strcmp(argv[2], "odd") == 0) {
    fesetround(FE_UPWARD);
    feraiseexcept(FE_DIVBYZERO);
#ifdef HAVE_MXCSR
    _mm_setcsr(_mm_getcsr() | 0x8040u);
#elif defined(HAVE_FPCR)
    __asm__ __volatile__("msr fpcr, %0" : : "r"(read_fpcr() | 1ul << 24));
#endif
  }
  const int round_before = fegetround();
  const int flags_before = fetestexcept(FE_ALL_EXCEPT);
  const unsigned modes_before = ftz_daz();

  errno = 4242;
  void* h = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  const int err = errno;
  const int round_after = fegetround();
  const int flags_after = fetestexcept(FE_ALL_EXCEPT);
  const unsigned modes_after = ftz_daz();
  if (!h) {
    fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  int status = 0;
  if (err != 4242) {
    fprintf(stderr, "loading changed errno from 4242 to %d\n", err);
    status = 1;
  }
  if (!environment_checked) {
    /* errno was checked; the environment cannot be (status 77: skipped). */
    if (status != 0) return status;
    printf(
        "load_state (%s): errno unchanged; the exception flags cannot be cleared here "
        "(an emulator that drops the writes), so the environment is not checked\n",
        argv[2]);
    return 77;
  }
  if (flags_after != flags_before) {
    fprintf(stderr, "loading changed the exception flags from %#x to %#x\n", flags_before,
            flags_after);
    status = 1;
  }
  if (round_after != round_before || modes_after != modes_before) {
    fprintf(stderr, "loading changed the rounding mode or FTZ/DAZ\n");
    status = 1;
  }
  if (status == 0) printf("load_state (%s): errno and environment unchanged by loading\n", argv[2]);
  return status;
}
