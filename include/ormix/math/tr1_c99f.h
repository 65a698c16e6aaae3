/* SPDX-License-Identifier: MIT */
/* libormix_math_c99f: single-precision C99/TR1 mathematical functions.
 *
 * The C functions have C linkage and the names of their C99 counterparts
 * with the prefix "ormix_".  Failures are reported as the C library reports
 * them: errno is set to EDOM or ERANGE and a fallback value is returned.
 * errno is never cleared; set it to 0 before a call to detect an error.
 *
 * The classification functions live in namespace ormix::math::tr1 and are
 * available to C++ only.  This header compiles as C99 and as C++.
 */
#ifndef ORMIX_MATH_TR1_C99F_H
#define ORMIX_MATH_TR1_C99F_H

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

/* Inverse hyperbolic functions.  acosh: EDOM below 1; atanh: EDOM outside
 * [-1, 1], ERANGE and an infinity at +-1; asinh: EDOM for a NaN. */
ORMIX_MATH_API float ormix_acoshf(float x);
ORMIX_MATH_API float ormix_asinhf(float x);
ORMIX_MATH_API float ormix_atanhf(float x);

/* Real cube root; EDOM for a NaN. */
ORMIX_MATH_API float ormix_cbrtf(float x);

/* The error function and its complement.  A NaN argument sets ERANGE;
 * subnormal and underflowed results set ERANGE. */
ORMIX_MATH_API float ormix_erff(float x);
ORMIX_MATH_API float ormix_erfcf(float x);

/* The gamma function and log|gamma|.  EDOM at the poles (zero, the negative
 * integers, -inf); ERANGE on overflow, underflow and subnormal results. */
ORMIX_MATH_API float ormix_tgammaf(float x);
ORMIX_MATH_API float ormix_lgammaf(float x);

/* e^x - 1, accurate near 0; ERANGE on overflow. */
ORMIX_MATH_API float ormix_expm1f(float x);

/* ln(1 + x), accurate near 0; EDOM below -1, ERANGE and -inf at -1. */
ORMIX_MATH_API float ormix_log1pf(float x);

/* The float adjacent to x in the direction of y (nexttoward compares in long
 * double); EDOM for a NaN x, ERANGE and an infinity when stepping past the
 * largest finite value. */
ORMIX_MATH_API float ormix_nextafterf(float x, float y);
ORMIX_MATH_API float ormix_nexttowardf(float x, long double y);

/* Rounding to an integral value: half away from zero, and toward zero.  A
 * non-finite x sets ERANGE and gives +FLT_MAX (x > 0) or -FLT_MAX. */
ORMIX_MATH_API float ormix_roundf(float x);
ORMIX_MATH_API float ormix_truncf(float x);

/* Round half away from zero, to long / long long.  A result out of range
 * (NaN included) sets ERANGE and saturates by the sign of x. */
ORMIX_MATH_API long ormix_lroundf(float x);
ORMIX_MATH_API long long ormix_llroundf(float x);

/* sqrt(x*x + y*y) without undue overflow; ERANGE and +inf for an infinite argument. */
ORMIX_MATH_API float ormix_hypotf(float x, float y);

/* |x| with the sign bit of y; never sets errno. */
ORMIX_MATH_API float ormix_copysignf(float x, float y);

/* The larger / smaller argument; a NaN argument is ignored, a tie returns x. */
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
