// SPDX-License-Identifier: MIT
// A stand-in for the platform's libm, linked ahead of it: each function the
// library imports from libm returns the platform's value (the next definition
// of its name, dlsym(RTLD_NEXT)) and then, while the shim is armed, stores
// the armed value in errno, as C lets a libm do for a subnormal result or an
// underflow the caller expects.  Disarmed it passes the platform's errno
// through, so the same process can compute the reference.  Every call is
// counted.  The switch and the count belong to the calling thread, so that
// each thread of a sweep arms the shim for its own calls.
#define _GNU_SOURCE
#include "errno_shim.h"

#include <dlfcn.h>
#include <errno.h>
#include <fenv.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static __thread int armed;
static __thread unsigned long calls;

void ormix_errno_shim_arm(int code) { armed = code; }
unsigned long ormix_errno_shim_calls(void) { return calls; }

static void* next_definition(const char* name) {
  void* p = dlsym(RTLD_NEXT, name);
  if (!p) {
    fprintf(stderr, "errno_shim: no definition of %s after the shim\n", name);
    abort();
  }
  return p;
}

// Every libm function the library imports (the test checks the list against
// the library's dynamic symbol table): return type, name, parameters,
// arguments.
#define ORMIX_SHIM_FUNCTIONS(X)                 \
  X(double, exp, (double x), (x))               \
  X(double, log, (double x), (x))               \
  X(double, log1p, (double x), (x))             \
  X(float, log1pf, (float x), (x))              \
  X(double, pow, (double x, double y), (x, y))  \
  X(double, sin, (double x), (x))               \
  X(double, fmod, (double x, double y), (x, y)) \
  X(double, sqrt, (double x), (x))              \
  X(float, sqrtf, (float x), (x))               \
  X(double, frexp, (double x, int* e), (x, e))  \
  X(float, frexpf, (float x, int* e), (x, e))   \
  X(double, ldexp, (double x, int n), (x, n))   \
  X(float, ldexpf, (float x, int n), (x, n))    \
  X(int, fegetenv, (fenv_t * env), (env))       \
  X(int, fesetenv, (const fenv_t* env), (env))

#define ORMIX_SHIM_DEFINE(type, name, params, arguments)        \
  type name params {                                            \
    static type(*real) params;                                  \
    type(*f) params = __atomic_load_n(&real, __ATOMIC_RELAXED); \
    if (!f) {                                                   \
      void* p = next_definition(#name);                         \
      memcpy(&f, &p, sizeof p);                                 \
      __atomic_store_n(&real, f, __ATOMIC_RELAXED);             \
    }                                                           \
    ++calls;                                                    \
    const type r = f arguments;                                 \
    if (armed) errno = armed;                                   \
    return r;                                                   \
  }
ORMIX_SHIM_FUNCTIONS(ORMIX_SHIM_DEFINE)

#define ORMIX_SHIM_NAME(type, name, params, arguments) #name,
const char* const ormix_errno_shim_functions[] = {ORMIX_SHIM_FUNCTIONS(ORMIX_SHIM_NAME) NULL};
