// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/next.hpp: adjacent representable values --===//
//
// float_next(x) is the smallest value above x, float_prior(x) the largest
// below it, both in x's own type: exact by construction.  The step is
// 2^(e - p) for x = f * 2^e; a normal x below min * 2^(p+1) is stepped at the
// scale 2^(2p), so that no subnormal step or sum is formed for it.  A NaN or
// an infinity stepping away from the finite range is a domain error, a step
// past the largest finite value an overflow error.  frexp and ldexp are the
// platform's, inline where they are exact exponent edits (tools/scale.hpp).
// nextafter and nexttoward pick the direction; nextafterf and nexttowardf
// are exact on every input.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_NEXT_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_NEXT_HPP

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/environment.hpp"
#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/promotion.hpp"
#include "ormix/math/tools/scale.hpp"
#include "ormix/math/tools/warm_up.hpp"

namespace ormix::math {

template <class T, class Policy>
typename tools::promote_args<T>::type float_next(const T& val, const Policy& pol);
template <class T, class Policy>
typename tools::promote_args<T>::type float_prior(const T& val, const Policy& pol);

namespace detail {

// The smallest positive step: denorm_min, or min when the calling thread
// flushes subnormals to zero or treats them as zero (MXCSR bits 15 and 6 on
// x86, FPCR.FZ on aarch64), read on every call.
template <class T>
inline T get_smallest_value() {
  static const T m = std::numeric_limits<T>::denorm_min();
#if defined(ORMIX_MATH_HAVE_FPCR)
  if (tools::read_fpcr() & tools::fpcr_fz) return tools::min_value<T>();
#elif defined(__SSE__) || defined(__x86_64__)
  if (_mm_getcsr() & 0x8040u) return tools::min_value<T>();
#endif
  return m;
}

// min * 2^(p+1): below it a normal value is stepped at a larger scale.  An
// exact exponent edit (tools/scale.hpp), no platform call.
template <class T>
inline T calc_min_shifted() {
  return tools::ldexp(tools::min_value<T>(), tools::digits<T>() + 1);
}

template <class T>
T get_min_shift_value();

// Load-time warm-up of the threshold cache.
template <class T>
struct min_shift_initializer {
  struct init {
    init() {
      const tools::warm_up_environment env;
      do_init();
    }
    static void do_init() { get_min_shift_value<T>(); }
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class T>
const typename min_shift_initializer<T>::init min_shift_initializer<T>::initializer;

template <class T>
inline T get_min_shift_value() {
  static const T val = calc_min_shifted<T>();
  min_shift_initializer<T>::force_instantiate();
  return val;
}

// The step functions pass their argument through here, as the design has
// it; in this build it returns the argument unchanged.
template <class T>
inline const T& normalize_value(const T& val) {
  return val;
}

// The argument is taken by value: the shifted step calls float_next again,
// and a call that is not inlined then passes the value in a register rather
// than the address of a temporary (which would give every call a
// stack-protector canary).
template <class T, class Policy>
T float_next_imp(T val, const Policy& pol) {
  static const char* const function = "float_next<%1%>(%1%)";
  const int fpclass = ormix::math::fpclassify(val);
  if (ORMIX_MATH_UNLIKELY(fpclass == FP_NAN || fpclass == FP_INFINITE)) {
    if (val < 0) return -tools::max_value<T>();  // -inf
    return policies::raise_domain_error<T>(function, "Argument must be finite, but got %1%", val,
                                           pol);
  }
  if (ORMIX_MATH_UNLIKELY(val >= tools::max_value<T>()))
    return policies::raise_overflow_error<T>(function, nullptr, pol);
  if (val == 0) return get_smallest_value<T>();

  constexpr int shift = 2 * tools::digits<T>();
  // -min is excluded: its neighbour above is subnormal, and step 2^(e-p)
  // below becomes the smallest value.
  if (fpclass != FP_SUBNORMAL && fpclass != FP_ZERO && get_min_shift_value<T>() > std::fabs(val) &&
      val != -tools::min_value<T>())
    return tools::ldexp(ormix::math::float_next(T(tools::ldexp(val, shift)), pol), -shift);

  // For a subnormal val frexp and ldexp are the platform's, and the step
  // underflows there: ldexp may report ERANGE (glibc's does when it gives
  // zero), which is no report of this call, so errno is kept around both.
  T step = tools::platform_call([val] {
    int e;
    const T f = tools::frexp(val, e);
    if (f == T(-0.5)) --e;  // above a negative power of two the spacing halves
    return tools::ldexp(T(1), e - tools::digits<T>());
  });
  if (step == 0) step = get_smallest_value<T>();
  return val + step;
}

template <class T, class Policy>
T float_prior_imp(T val, const Policy& pol) {
  static const char* const function = "float_prior<%1%>(%1%)";
  const int fpclass = ormix::math::fpclassify(val);
  if (ORMIX_MATH_UNLIKELY(fpclass == FP_NAN || fpclass == FP_INFINITE)) {
    if (val > 0) return tools::max_value<T>();  // +inf
    return policies::raise_domain_error<T>(function, "Argument must be finite, but got %1%", val,
                                           pol);
  }
  if (ORMIX_MATH_UNLIKELY(val <= -tools::max_value<T>()))
    return -policies::raise_overflow_error<T>(function, nullptr, pol);
  if (val == 0) return -get_smallest_value<T>();

  constexpr int shift = 2 * tools::digits<T>();
  if (fpclass != FP_SUBNORMAL && fpclass != FP_ZERO && get_min_shift_value<T>() > std::fabs(val) &&
      val != tools::min_value<T>())
    return tools::ldexp(ormix::math::float_prior(T(tools::ldexp(val, shift)), pol), -shift);

  // errno kept around the platform's frexp and ldexp, as in float_next_imp.
  T step = tools::platform_call([val] {
    int e;
    const T f = tools::frexp(val, e);
    if (f == T(0.5)) --e;  // below a positive power of two the spacing halves
    return tools::ldexp(T(1), e - tools::digits<T>());
  });
  if (step == 0) step = get_smallest_value<T>();
  return val - step;
}

}  // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type float_next(const T& val, const Policy& pol) {
  using result_type = typename tools::promote_args<T>::type;
  return detail::float_next_imp(detail::normalize_value(static_cast<result_type>(val)), pol);
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type float_prior(const T& val, const Policy& pol) {
  using result_type = typename tools::promote_args<T>::type;
  return detail::float_prior_imp(detail::normalize_value(static_cast<result_type>(val)), pol);
}

namespace detail {

// Whether the calling thread flushes subnormal results to zero or reads
// subnormal operands as zero, where the library knows how to ask (the bits
// get_smallest_value reads); true where it does not know, so that nothing
// is assumed of an unknown environment.
inline bool subnormals_flushed_or_unknown() noexcept {
#if defined(ORMIX_MATH_HAVE_FPCR)
  return (tools::read_fpcr() & tools::fpcr_fz) != 0;
#elif defined(__x86_64__)
  return (_mm_getcsr() & 0x8040u) != 0;
#else
  return true;
#endif
}

// The neighbour of val above it (up) or below it, where float_next and
// float_prior give the bit pattern one above or one below val's (the pattern
// moves up when the step moves away from zero); false elsewhere.  Their sum
// is exact in every rounding mode and FTZ/DAZ setting wherever
// min <= |val| < max and the neighbour is normal: from |val| = min toward
// zero it is subnormal.  For a subnormal val, or min toward zero, their step
// is the smallest value and the sum exact where the thread neither flushes
// nor reads subnormals as zero; the step to a zero is left to them, whose
// sign follows the rounding mode.  Zeros, max, infinities and NaNs are
// theirs too.
template <class T>
inline bool neighbour_by_bits(T val, bool up, T& out) noexcept {
  using traits = fp_traits<T>;
  using bits = typename traits::bits;
  constexpr bits lowest = traits::smallest_normal;  // the bits of min
  constexpr bits highest = traits::infinity - 1;    // the bits of max
  const bits a = bits_of(val);
  const bits magnitude = traits::magnitude(a);
  const bool away = up == ((a & traits::sign) == 0);
  if (ORMIX_MATH_LIKELY(magnitude - lowest < highest - lowest)) {
    if (ORMIX_MATH_LIKELY(away || magnitude != lowest)) {
      out = from_bits<T>(away ? a + 1 : a - 1);
      return true;
    }
  } else if (!traits::subnormal_magnitude(magnitude)) {
    return false;  // zero, max, infinity, NaN
  }
  // A subnormal val, or min toward zero.
  if (subnormals_flushed_or_unknown() || (magnitude == 1 && !away)) return false;
  out = from_bits<T>(away ? a + 1 : a - 1);
  return true;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORMIX_MATH_HAVE_VECTOR_NEIGHBOUR 1
// nextafter's neighbour of x toward d, for x and d ordered and unequal, where
// neighbour_by_bits steps for any direction (min < |x| < max), computed in
// the vector registers so that the result waits for no move to the integer
// unit and back: the mask of x < d (CMPLTSS, which raises nothing on ordered
// operands that the algorithm's comparison does not, and reads a subnormal d
// as that comparison does), XORed with x's sign spread over the lane, is all
// ones where the step moves away from zero; the bits are x - 1 - 2 * mask.
// False elsewhere.
inline bool neighbour_toward_by_bits(float x, float d, float& out) noexcept {
  using traits = fp_traits<float>;
  constexpr std::uint32_t lowest = traits::smallest_normal;  // the bits of min
  constexpr std::uint32_t highest = traits::infinity - 1;    // the bits of max
  const std::uint32_t magnitude = traits::magnitude(bits_of(x));
  if (ORMIX_MATH_UNLIKELY(magnitude - (lowest + 1) >= highest - (lowest + 1))) return false;
  // x is read first, before any operand is written: the compiler may give
  // it the register of r or away, which hold the same value on entry.
  float r = x, away = x, sign;
  __asm__(
      "movaps %[x], %[sign]\n\t"
      "cmpltss %[d], %[away]\n\t"  // all ones where x < d
      "psrad $31, %[sign]\n\t"     // all ones where x is negative
      "pxor %[sign], %[away]\n\t"
      "paddd %[away], %[away]\n\t"
      "pcmpeqd %[sign], %[sign]\n\t"
      "paddd %[sign], %[r]\n\t"  // x - 1
      "psubd %[away], %[r]"
      : [r] "+x"(r), [away] "+x"(away), [sign] "=&x"(sign)
      : [d] "x"(d), [x] "x"(x));
  out = r;
  return true;
}
#endif

// The neighbour of val above it (up) or below it, the step of nextafter and
// nexttoward once they have the direction: the bit step where it answers,
// float_next or float_prior everywhere else.
template <class T, class Policy>
inline T step_to_neighbour(T val, bool up, const Policy& pol) {
  T r;
  if (ORMIX_MATH_LIKELY(neighbour_by_bits(val, up, r))) return r;
  return up ? ormix::math::float_next(val, pol) : ormix::math::float_prior(val, pol);
}

}  // namespace detail

// The neighbour of val in the direction of `direction`; val itself when they
// are equal (so a zero keeps its own sign), float_prior's answer when either
// is a NaN.  The comparisons are quiet: a NaN direction is no invalid
// operation.
template <class T, class U, class Policy>
inline typename tools::promote_args<T, U>::type nextafter(const T& val, const U& direction,
                                                          const Policy& pol) {
  using result_type = typename tools::promote_args<T, U>::type;
  const result_type x = static_cast<result_type>(val);
  const result_type d = static_cast<result_type>(direction);
  if (ORMIX_MATH_LIKELY(x != d)) {
#ifdef ORMIX_MATH_HAVE_VECTOR_NEIGHBOUR
    if constexpr (std::is_same_v<result_type, float>) {
      result_type r;
      if (ORMIX_MATH_LIKELY(!std::isunordered(x, d) && detail::neighbour_toward_by_bits(x, d, r)))
        return r;
    }
#endif
    return detail::step_to_neighbour(x, std::isless(x, d), pol);
  }
  return x;
}

// The neighbour of val in the direction of a long double `direction`, in
// val's own type.  The direction is decided in long double (val widens
// exactly), so a direction closer to val than half a step of its type still
// decides it; the rest is nextafter's.  The branch on the direction comes
// first, so that the result does not wait for the long double comparison.
template <class T, class Policy>
inline typename tools::promote_args<T>::type nexttoward(const T& val, long double direction,
                                                        const Policy& pol) {
  using result_type = typename tools::promote_args<T>::type;
  const result_type x = static_cast<result_type>(val);
  // A NaN (told by its bits, raising nothing) compares unordered with every
  // direction: float_prior's answer, the domain error, without widening it
  // first (the x87 unit takes tens of nanoseconds to load a signalling NaN;
  // the invalid flag its load would raise, float_prior's comparison raises).
  if (ORMIX_MATH_UNLIKELY(detail::nan_bits(x))) return detail::step_to_neighbour(x, false, pol);
  const long double wide = x;
  if (std::isgreater(direction, wide)) return detail::step_to_neighbour(x, true, pol);
  if (wide == direction) return x;
  return detail::step_to_neighbour(x, false, pol);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_NEXT_HPP
