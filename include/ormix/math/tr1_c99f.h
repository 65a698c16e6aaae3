/* SPDX-License-Identifier: MIT */
/* libormix_math_c99f: single-precision C99/TR1 mathematical functions.
 *
 * The C functions have C linkage and the names of their C99 counterparts
 * with the prefix "ormix_".  Failures are reported through errno, which is
 * set to EDOM or ERANGE, and a fallback value is returned.  Which arguments
 * are errors, and the fallback values, are this library's own and differ
 * from the platform's libm in places (listed below, and in the README's
 * "Where it differs from the C library").  errno is never cleared; set it to
 * 0 before a call to detect an error.
 * Each function's errors are listed below as "cases: errno" or "cases:
 * errno, result", clauses separated by ';' (as in the README's Errors column).
 *
 * The classification functions live in namespace ormix::math::tr1 and are
 * available to C++ only.  This header needs C99 or later in C (long long)
 * and C++11 or later in C++ (static_assert); an older C++ stops here with
 * an #error.
 */
#ifndef ORMIX_MATH_TR1_C99F_H
#define ORMIX_MATH_TR1_C99F_H

#if defined(__cplusplus) && __cplusplus < 201103L
#error "<ormix/math/tr1_c99f.h> needs C++11 or later (-std=c++11)"
#endif

#define ORMIX_MATH_C99F_VERSION_MAJOR 1
#define ORMIX_MATH_C99F_VERSION_MINOR 0
#define ORMIX_MATH_C99F_VERSION_PATCH 0

#if defined(__GNUC__) || defined(__clang__)
#define ORMIX_MATH_API __attribute__((visibility("default")))
#else
#define ORMIX_MATH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Inverse hyperbolic functions.  Errors:
 *   ormix_acoshf   x < 1, NaN: EDOM; +inf: ERANGE
 *   ormix_asinhf   NaN: EDOM; +-inf: ERANGE; subnormal result: ERANGE
 *   ormix_atanhf   |x| > 1, NaN: EDOM; +-1: ERANGE, +-inf; subnormal result: ERANGE */
ORMIX_MATH_API float ormix_acoshf(float x);
ORMIX_MATH_API float ormix_asinhf(float x);
ORMIX_MATH_API float ormix_atanhf(float x);

/* Real cube root.  Errors:
 *   ormix_cbrtf   NaN: EDOM */
ORMIX_MATH_API float ormix_cbrtf(float x);

/* The error function and its complement.  Errors:
 *   ormix_erff    NaN: ERANGE; subnormal or underflowed result: ERANGE
 *   ormix_erfcf   NaN: ERANGE; subnormal result: ERANGE; +0 from about 10.05 to 28,
 *                 but for 27.24 to 27.30: ERANGE */
ORMIX_MATH_API float ormix_erff(float x);
ORMIX_MATH_API float ormix_erfcf(float x);

/* The gamma function and log|gamma|; zero, the negative integers and -inf are
 * poles.  Errors:
 *   ormix_tgammaf   0, negative integers, -inf: EDOM, NaN; overflow (+inf
 *                   included): ERANGE, +inf; underflowed or subnormal result: ERANGE
 *   ormix_lgammaf   0, negative integers, -inf: EDOM, NaN; overflow (+inf
 *                   included): ERANGE, +inf */
ORMIX_MATH_API float ormix_tgammaf(float x);
ORMIX_MATH_API float ormix_lgammaf(float x);

/* e^x - 1, accurate near 0.  Errors:
 *   ormix_expm1f   overflow (x >= 89): ERANGE, +inf; subnormal result: ERANGE */
ORMIX_MATH_API float ormix_expm1f(float x);

/* ln(1 + x), accurate near 0; the platform's log1pf behind the argument
 * checks, so its results are the C library's.  Errors:
 *   ormix_log1pf   x < -1: EDOM; -1: ERANGE, -inf */
ORMIX_MATH_API float ormix_log1pf(float x);

/* The float adjacent to x in the direction of y (nexttoward compares in long
 * double).  Errors:
 *   ormix_nextafterf    NaN x: EDOM; past +-FLT_MAX: ERANGE, +-inf
 *   ormix_nexttowardf   the same */
ORMIX_MATH_API float ormix_nextafterf(float x, float y);
ORMIX_MATH_API float ormix_nexttowardf(float x, long double y);

/* Rounding to an integral value: half away from zero, and toward zero.
 * Errors:
 *   ormix_roundf   +-inf, NaN: ERANGE, +-FLT_MAX (NaN: -FLT_MAX)
 *   ormix_truncf   the same */
ORMIX_MATH_API float ormix_roundf(float x);
ORMIX_MATH_API float ormix_truncf(float x);

/* Round half away from zero, to long / long long, saturating.  Errors:
 *   ormix_lroundf    out of range, NaN: ERANGE, LONG_MAX/LONG_MIN by the sign of x
 *                    (NaN: LONG_MIN)
 *   ormix_llroundf   out of range, NaN: ERANGE, LLONG_MAX/LLONG_MIN by the sign of x
 *                    (NaN: LLONG_MIN) */
ORMIX_MATH_API long ormix_lroundf(float x);
ORMIX_MATH_API long long ormix_llroundf(float x);

/* sqrt(x*x + y*y) without undue overflow.  Errors:
 *   ormix_hypotf   infinite argument: ERANGE, +inf */
ORMIX_MATH_API float ormix_hypotf(float x, float y);

/* |x| with the sign bit of y.  Errors:
 *   ormix_copysignf   none */
ORMIX_MATH_API float ormix_copysignf(float x, float y);

/* The larger / smaller argument; a NaN argument is ignored, a tie returns x.
 * Errors:
 *   ormix_fmaxf   none
 *   ormix_fminf   none */
ORMIX_MATH_API float ormix_fmaxf(float x, float y);
ORMIX_MATH_API float ormix_fminf(float x, float y);

#ifdef __cplusplus
} /* extern "C" */

/* Classification of a float.  Only the float functions exist: the templates
 * are defined here only to stop a call with any other type at compile time,
 * and the float versions are explicit specializations in the library. */
namespace ormix {
namespace math {
namespace tr1 {

#define ORMIX_MATH_TR1_FLOAT_ONLY(result, name)                                                 \
  template <class T>                                                                            \
  inline result name(T) {                                                                       \
    static_assert(sizeof(T) == 0, "ormix::math::tr1::" #name                                    \
                                  " is defined for float only: convert the argument to float"); \
    return result();                                                                            \
  }                                                                                             \
  template <>                                                                                   \
  ORMIX_MATH_API result name<float>(float x);

ORMIX_MATH_TR1_FLOAT_ONLY(bool, signbit)
ORMIX_MATH_TR1_FLOAT_ONLY(int, fpclassify)
ORMIX_MATH_TR1_FLOAT_ONLY(bool, isfinite)
ORMIX_MATH_TR1_FLOAT_ONLY(bool, isinf)
ORMIX_MATH_TR1_FLOAT_ONLY(bool, isnan)
ORMIX_MATH_TR1_FLOAT_ONLY(bool, isnormal)

#undef ORMIX_MATH_TR1_FLOAT_ONLY

} /* namespace tr1 */
} /* namespace math */
} /* namespace ormix */
#endif /* __cplusplus */

#endif /* ORMIX_MATH_TR1_C99F_H */
