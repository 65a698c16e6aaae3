// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/shortcut.hpp: verified shortcuts in front of a documented path --===//
//
// A shortcut S answers f(x) in double through S::approx(x, y):
//   refused      outside S's region (specials, subnormal arguments, arguments
//                where the documented computation reports an error or
//                returns a special value, or where S is not accurate enough);
//   approximate  y is within a relative 2^-S::bound_bits of the exact value;
//   settled      y lies in the same rounding interval as the documented
//                path's own double value (defined below), in every rounding
//                mode: for example x itself where the documented path returns
//                x, or a value the thread rounds the same way it rounds the
//                documented path's last operation;
//   domain_error the documented path reports a domain error for x (or a
//                pole, which it reports as one) before it computes anything:
//                the report's quiet NaN, narrowed as it narrows it, with
//                EDOM.  The comparisons of that narrowing raise invalid on
//                the NaN, as the documented path's do; nothing else is
//                raised.
//
// No environment is asked.  The narrowing of a double v to float, and every
// check the documented narrowing makes (overflow past FLT_MAX, a result that
// becomes zero, a subnormal result, flush-to-zero in either definition of
// tininess), depends only on the rounding direction and on which open
// interval between neighbouring boundaries v lies in, the boundaries being
// the points k 2^(e-24) (every float at 24-bit precision with an unbounded
// exponent, and every midpoint between two, 2^e <= |v| < 2^(e+1)).  They
// include the subnormal floats and their midpoints, 2^-126, FLT_MAX and
// FLT_MAX plus half an ulp.  An approximate y that lies farther than its
// bound from every boundary lies in the interval of the exact value; the
// documented path's value, whose own error is far smaller, lies in it too (the
// exhaustive equality test in each rounding mode holds the two together).
// The call then hands y to the narrowing the documented path uses: the
// result, the errno of a subnormal, zero or overflowing result and the flags
// of the conversion are the documented path's, in any rounding mode and with
// flush-to-zero or denormals-are-zero set or not.
//
// A shortcut's arithmetic never reads a subnormal operand and never forms a
// subnormal or overflowing intermediate: it raises inexact and nothing else,
// and denormals-are-zero and flush-to-zero cannot touch it.  The one
// exception is a subnormal argument it settles from: widened to double as
// the documented path widens it (tools::widen), read as a zero under DAZ and
// raising the denormal flag as that conversion does.  Its specials are
// sorted out by integer tests on the bits before any arithmetic; an infinity
// or a NaN it settles is a constant or the argument itself, widened, whose
// conversion and narrowing raise what the documented path's raise.
#ifndef ORMIX_MATH_SHORTCUTS_SHORTCUT_HPP
#define ORMIX_MATH_SHORTCUTS_SHORTCUT_HPP

#include <cstdint>
#include <limits>

#include "ormix/math/policies/call_path.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/shortcuts/arithmetic.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/cpu.hpp"
#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/widen.hpp"

namespace ormix::math::shortcuts {

// The float layout (tools/float_layout.hpp), as the shortcuts' tests read it.
using float_traits = math::detail::fp_traits<float>;
using double_traits = math::detail::fp_traits<double>;
using math::detail::bits_of;
using math::detail::from_bits;

// Whether a shortcut may settle a NaN argument as the NaN itself, widened to
// double (the narrowing quiets it and keeps its sign and payload, and raises
// invalid): where the documented path's arithmetic does the same to it, as
// x86-64's does, an operation on one NaN giving that NaN quieted.  The
// exhaustive tests hold every NaN to it; elsewhere NaNs take the documented
// path.
#if defined(__x86_64__)
inline constexpr bool nan_settles_as_itself = true;
#else
inline constexpr bool nan_settles_as_itself = false;
#endif

// The argument's bits, as every shortcut's approx() reads them first.
struct argument {
  std::uint32_t bits;       // of x
  std::uint32_t magnitude;  // of |x|
  explicit constexpr argument(float x) noexcept
      : bits(bits_of(x)), magnitude(float_traits::magnitude(bits)) {}
  constexpr bool negative() const noexcept { return (bits & float_traits::sign) != 0; }
  // Whether x is normal: zeros, subnormals, infinities and NaNs are not.
  constexpr bool normal() const noexcept { return float_traits::normal_magnitude(magnitude); }
  constexpr bool subnormal() const noexcept { return float_traits::subnormal_magnitude(magnitude); }
  constexpr bool infinite() const noexcept { return magnitude == float_traits::infinity; }
  constexpr bool nan() const noexcept { return magnitude > float_traits::infinity; }
};

enum class shortcut_answer { refused, approximate, settled, domain_error };

// Whether y, within a relative 2^-(BoundBits - 1) of the exact value, lies in
// the exact value's rounding interval: farther than that from every boundary
// k 2^(e-24).  The boundaries are where the 29 low bits of y's significand,
// the ones the narrowing drops, are 0 or 2^28; the distance is taken modulo
// 2^28 in units of y's last place, and the relative distance 2^-(BoundBits - 1)
// is below 2^(54 - BoundBits) of them.  y is a normal double (a zero is
// refused: its low bits are a boundary).
template <int BoundBits>
inline bool clear_of_rounding_boundaries(double y) noexcept {
  static_assert(BoundBits >= 30 && BoundBits <= 53, "the margin must fit the dropped bits");
  constexpr std::uint32_t margin = 1u << (54 - BoundBits);
  // 2^28 - 1, from the 29 bits dropped: the low bits modulo 2^28
  constexpr int dropped = double_traits::fraction_width - float_traits::fraction_width;
  constexpr std::uint32_t half_spacing = (std::uint32_t(1) << (dropped - 1)) - 1;
  const auto low = static_cast<std::uint32_t>(bits_of(y));
  return ((low + margin) & half_spacing) > 2 * margin;
}

// y narrowed to float as the documented path narrows its own value: with
// Narrow, the documented path's narrowing.  Inside the normal range,
// [2^-126, FLT_MAX], no check of the documented narrowing can fire and the
// conversion alone gives its result; outside it the narrowing itself runs.
template <class Narrow>
inline float narrow_as_documented(double y, Narrow narrow) {
  constexpr std::uint64_t lowest = 0x3810'0000'0000'0000u;   // 2^-126
  constexpr std::uint64_t highest = 0x47ef'ffff'e000'0000u;  // FLT_MAX
  const std::uint64_t magnitude = double_traits::magnitude(bits_of(y));
  if (ORMIX_MATH_LIKELY(magnitude - lowest <= highest - lowest)) return static_cast<float>(y);
  return narrow(y);
}

// Whether every approximate y that S answers lies in [2^-126, FLT_MAX] in
// magnitude, as S declares with `static constexpr bool normal_approximations
// = true`: the conversion alone then narrows it as the documented narrowing
// does, and the range test of narrow_as_documented is left out.  Settled
// values take the range test.  The exhaustive equality tests hold S to it.
template <class S>
inline constexpr bool has_normal_approximations = requires {
  requires S::normal_approximations;
};

// Whether the shortcut S, evaluated with the arithmetic Arith
// (arithmetic.hpp), settles f(x), with the result narrowed by
// Narrow in *out.
template <class S, class Arith = separate, class Narrow>
ORMIX_MATH_SHORTCUT_INLINE bool shortcut_settles(float x, float& out, Narrow narrow) {
  double y;
  const shortcut_answer a = S::template approx<Arith>(x, y);
  if (a == shortcut_answer::refused) return false;
  if (a == shortcut_answer::domain_error) {
    out = narrow.domain_error();
    return true;
  }
  if (a == shortcut_answer::approximate) {
    if (!clear_of_rounding_boundaries<S::bound_bits>(y)) return false;
    if constexpr (has_normal_approximations<S>) {
      out = static_cast<float>(tools::value_barrier(y));
      return true;
    }
  }
  // Opaque, so that a settled constant is narrowed by the processor in the
  // thread's rounding mode, not folded by the compiler in its own.
  out = narrow_as_documented(tools::value_barrier(y), narrow);
  return true;
}

// The documented path, out of line: its frame (the registers it saves around
// the platform's calls, a stack protector) stays off the shortcut's path.
template <class Documented>
ORMIX_MATH_COLD float documented_out_of_line(float x, Documented documented) {
  return documented(x);
}

// f(x) with the arithmetic Arith: S's result where it settles it, the
// documented path otherwise.
template <class S, class Arith, class Narrow, class Documented>
ORMIX_MATH_SHORTCUT_INLINE float shortcut_or_with(float x, Narrow narrow, Documented documented) {
  float r;
  if (ORMIX_MATH_LIKELY((shortcut_settles<S, Arith>(x, r, narrow)))) return r;
  return documented_out_of_line(x, documented);
}

#ifdef ORMIX_MATH_HAVE_FUSED_VARIANT
// The fused variant, compiled for FMA with the whole shortcut inlined
// (flatten), so that every fused mul_add is one instruction; the documented
// path stays out of line and is compiled for the baseline.
template <class S, class Narrow, class Documented>
[[gnu::target("fma"), gnu::flatten]] float fused_shortcut_or(float x, Narrow narrow,
                                                             Documented documented) {
  return shortcut_or_with<S, fused>(x, narrow, documented);
}
#endif

// f(x): S's result where it settles it, the documented path otherwise.  The
// fused variant where the processor has FMA (found once at load, cpu.hpp),
// the separate one otherwise; the two may differ in y, never in the result.
template <class S, class Narrow, class Documented>
inline float shortcut_or(float x, Narrow narrow, Documented documented) {
#ifdef ORMIX_MATH_HAVE_FUSED_VARIANT
  if (ORMIX_MATH_LIKELY(tools::has_fma)) return fused_shortcut_or<S>(x, narrow, documented);
#endif
  return shortcut_or_with<S, separate>(x, narrow, documented);
}

// The documented narrowings: checked (overflow, underflow and subnormal
// results reported with the function's text), and the plain conversion of the
// exports whose documented path converts without checks.
// domain_error() gives what the documented path gives where it reports a
// domain error: the report's NaN in double, narrowed.
template <class Policy>
struct checked_narrowing {
  const char* function;
  float operator()(double y) const { return policies::narrow_checked<float, Policy>(y, function); }
  ORMIX_MATH_COLD float domain_error() const {
    const double nan = policies::raise_domain_error<double>(
        function, nullptr, std::numeric_limits<double>::quiet_NaN(),
        policies::inner_policy_t<Policy>());
    return (*this)(tools::value_barrier(nan));
  }
};

struct plain_narrowing {
  float operator()(double y) const { return static_cast<float>(y); }
  float domain_error() const { return std::numeric_limits<float>::quiet_NaN(); }
};

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_SHORTCUT_HPP
