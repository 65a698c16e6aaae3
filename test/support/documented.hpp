// SPDX-License-Identifier: MIT
//===-- test/support/documented.hpp: the documented path of every export --===//
//
// For each export of the registry, the computation its documentation
// defines, alone: the generic function with the export's policy, evaluated
// from the internal headers, without the shortcut in front of it and with
// the definitions that the export's faster forms replace (a comparison for a
// max/min instruction, the ceiling and the floor for the rounding on the
// bits, float_next and float_prior for the one-bit step).  Tests compare an
// export with it: its results, its errno, the exception flags it raises.
//
// Every function here has exactly the type of its export (path_of below), and
// documented_paths holds one entry per export of the registry (a test in
// flags_test.cpp checks both ways).  The functions are kept out of line, so
// that a call through a pointer is a call.
#ifndef ORMIX_TEST_SUPPORT_DOCUMENTED_HPP
#define ORMIX_TEST_SUPPORT_DOCUMENTED_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "exports.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/acosh.hpp"
#include "ormix/math/special_functions/asinh.hpp"
#include "ormix/math/special_functions/atanh.hpp"
#include "ormix/math/special_functions/cbrt.hpp"
#include "ormix/math/special_functions/erf.hpp"
#include "ormix/math/special_functions/expm1.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/special_functions/gamma/gamma.hpp"
#include "ormix/math/special_functions/gamma/lgamma.hpp"
#include "ormix/math/special_functions/log1p.hpp"
#include "ormix/math/special_functions/next.hpp"
#include "ormix/math/special_functions/round.hpp"
#include "ormix/math/special_functions/sign.hpp"
#include "ormix/math/special_functions/trunc.hpp"
#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/widen.hpp"
#include "ormix/math/tr1_c99f.h"

// Out of line, and opaque to interprocedural analysis where GCC offers it,
// so that nothing of the callee is folded into a caller.
#ifndef ORMIX_TEST_OPAQUE
#if defined(__GNUC__) && !defined(__clang__)
#define ORMIX_TEST_OPAQUE [[gnu::noinline, gnu::noipa]]
#else
#define ORMIX_TEST_OPAQUE [[gnu::noinline]]
#endif
#endif

namespace ormix_test::documented {

namespace om = ormix::math;
using policy = om::policies::c_call_policy;

// The nine exports with a shortcut: exactly the generic function, which the
// shortcut tests compare them with too (test/shortcut/shortcut_cases.cpp).
// log1pf has no other form.
ORMIX_TEST_OPAQUE inline float acoshf(float x) { return om::acosh(x, policy()); }
ORMIX_TEST_OPAQUE inline float asinhf(float x) { return om::asinh(x, policy()); }
ORMIX_TEST_OPAQUE inline float atanhf(float x) { return om::atanh(x, policy()); }
ORMIX_TEST_OPAQUE inline float cbrtf(float x) { return om::cbrt(x, policy()); }
ORMIX_TEST_OPAQUE inline float erff(float x) { return om::erf(x, policy()); }
ORMIX_TEST_OPAQUE inline float erfcf(float x) { return om::erfc(x, policy()); }
ORMIX_TEST_OPAQUE inline float expm1f(float x) { return om::expm1(x, policy()); }
ORMIX_TEST_OPAQUE inline float lgammaf(float x) { return om::lgamma(x, policy()); }
ORMIX_TEST_OPAQUE inline float tgammaf(float x) { return om::tgamma(x, policy()); }
ORMIX_TEST_OPAQUE inline float log1pf(float x) { return om::log1p(x, policy()); }

// One bit operation, the export's own.
ORMIX_TEST_OPAQUE inline float copysignf(float x, float y) { return om::copysign(x, y); }

// A NaN argument is ignored (two NaNs give y), told by the library's NaN
// test, x != x, which raises invalid for a signalling NaN and the denormal
// flag for a subnormal; otherwise an ordinary ordered comparison decides, a
// tie returning x.  The barriers keep each comparison where it is and keep
// the compiler from turning the choice into a max/min instruction.
ORMIX_TEST_OPAQUE inline float fmaxf(float x, float y) {
  if (om::tools::value_barrier(om::isnan(x))) return y;
  if (om::tools::value_barrier(om::isnan(y))) return x;
  return om::tools::value_barrier(x < y) ? y : x;
}
ORMIX_TEST_OPAQUE inline float fminf(float x, float y) {
  if (om::tools::value_barrier(om::isnan(x))) return y;
  if (om::tools::value_barrier(om::isnan(y))) return x;
  return om::tools::value_barrier(y < x) ? y : x;
}

// b, once the comparison that gives it has been made.  A compiler takes a
// comparison to raise nothing and may reorder two of them, or drop the one
// that a short circuit skips: through this, the first is always made, and
// first, as written.
inline bool made(bool b) {
#if defined(__GNUC__) || defined(__clang__)
  __asm__ __volatile__("" : "+r"(b));
#endif
  return b;
}

// x * sqrt(1 + (y/x)^2) with |x| >= |y|, in float, the order decided by the
// comparison that the max/min instructions replace.
ORMIX_TEST_OPAQUE inline float hypotf(float x, float y) {
  x = om::detail::abs_bits(x);
  y = om::detail::abs_bits(y);
  if (!om::detail::finite_bits(x) || !om::detail::finite_bits(y)) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (made(x == inf) || y == inf)
      return om::policies::raise_overflow_error<float>("hypot", nullptr, policy());
    return om::detail::quiet_nan_of(x != x ? x : y);
  }
  if (om::tools::value_barrier(y > x)) std::swap(x, y);
  if (y <= x * om::tools::epsilon<float>()) return x;
  const float rat = y / x;
  return x * std::sqrt(1 + rat * rat);
}

// Halves away from zero by the distance to the ceiling (above zero) or the
// floor (below), (-1/2, 1/2) to +0; the IEEE ceiling and floor, which the
// rounding on the bits replaces.  A non-finite argument is a rounding error.
ORMIX_TEST_OPAQUE inline float roundf(float x) {
  if (!om::detail::finite_bits(x))
    return om::policies::raise_rounding_error<float, float>("round", nullptr, x, x, policy());
  const float c = std::ceil(x), f = std::floor(x);
  if (-0.5f < x && x < 0.5f) return 0.0f;
  if (x > 0) return c - x > 0.5f ? c - 1 : c;
  return x - f > 0.5f ? 1 + f : f;
}

ORMIX_TEST_OPAQUE inline float truncf(float x) {
  if (!om::detail::finite_bits(x))
    return om::policies::raise_rounding_error<float, float>("trunc", nullptr, x, x, policy());
  return x >= 0 ? std::floor(x) : std::ceil(x);
}

// round, then the conversion with its range check.
ORMIX_TEST_OPAQUE inline long lroundf(float x) {
  return om::detail::checked_integer<long>(x, documented::roundf(x), "lround", policy());
}
ORMIX_TEST_OPAQUE inline long long llroundf(float x) {
  return om::detail::checked_integer<long long>(x, documented::roundf(x), "llround", policy());
}

// The direction by quiet comparisons, the step by float_next or float_prior.
ORMIX_TEST_OPAQUE inline float nextafterf(float x, float y) {
  if (std::isless(x, y)) return om::float_next(x, policy());
  if (x == y) return x;
  return om::float_prior(x, policy());
}
ORMIX_TEST_OPAQUE inline float nexttowardf(float x, long double y) {
  const long double wide = x;
  if (std::isgreater(y, wide)) return om::float_next(x, policy());
  if (wide == y) return x;
  return om::float_prior(x, policy());
}

// The classification: the generic functions, which the exports are.
ORMIX_TEST_OPAQUE inline bool signbit(float x) { return om::signbit(x) != 0; }
ORMIX_TEST_OPAQUE inline int fpclassify(float x) { return om::fpclassify(x); }
ORMIX_TEST_OPAQUE inline bool isfinite(float x) { return om::isfinite(x); }
ORMIX_TEST_OPAQUE inline bool isinf(float x) { return om::isinf(x); }
ORMIX_TEST_OPAQUE inline bool isnan(float x) { return om::isnan(x); }
ORMIX_TEST_OPAQUE inline bool isnormal(float x) { return om::isnormal(x); }

}  // namespace ormix_test::documented

namespace ormix_test {

struct documented_path {
  std::string_view name;  // the export's C99 name in the registry
  ormix_tools::signature sig;
  ormix_tools::any_fn fn;
};

// The entry of `documented`, which must have exactly the type of `exported`
// (the declaration in the public header): one of another type does not
// compile.
template <class F>
documented_path path_of(std::string_view name, F*, std::type_identity_t<F>* documented) {
  return {name, ormix_tools::signature_of_v<F>, ormix_tools::erase(documented)};
}

inline const documented_path documented_paths[] = {
    path_of("acoshf", ormix_acoshf, documented::acoshf),
    path_of("asinhf", ormix_asinhf, documented::asinhf),
    path_of("atanhf", ormix_atanhf, documented::atanhf),
    path_of("cbrtf", ormix_cbrtf, documented::cbrtf),
    path_of("copysignf", ormix_copysignf, documented::copysignf),
    path_of("erfcf", ormix_erfcf, documented::erfcf),
    path_of("erff", ormix_erff, documented::erff),
    path_of("expm1f", ormix_expm1f, documented::expm1f),
    path_of("fmaxf", ormix_fmaxf, documented::fmaxf),
    path_of("fminf", ormix_fminf, documented::fminf),
    path_of("hypotf", ormix_hypotf, documented::hypotf),
    path_of("lgammaf", ormix_lgammaf, documented::lgammaf),
    path_of("llroundf", ormix_llroundf, documented::llroundf),
    path_of("log1pf", ormix_log1pf, documented::log1pf),
    path_of("lroundf", ormix_lroundf, documented::lroundf),
    path_of("nextafterf", ormix_nextafterf, documented::nextafterf),
    path_of("nexttowardf", ormix_nexttowardf, documented::nexttowardf),
    path_of("roundf", ormix_roundf, documented::roundf),
    path_of("tgammaf", ormix_tgammaf, documented::tgammaf),
    path_of("truncf", ormix_truncf, documented::truncf),
    path_of("fpclassify", &ormix::math::tr1::fpclassify<float>, documented::fpclassify),
    path_of("isfinite", &ormix::math::tr1::isfinite<float>, documented::isfinite),
    path_of("isinf", &ormix::math::tr1::isinf<float>, documented::isinf),
    path_of("isnan", &ormix::math::tr1::isnan<float>, documented::isnan),
    path_of("isnormal", &ormix::math::tr1::isnormal<float>, documented::isnormal),
    path_of("signbit", &ormix::math::tr1::signbit<float>, documented::signbit),
};

// The documented path of the export named `name` (its C99 name), or nullptr.
inline const documented_path* find_documented(std::string_view name) {
  for (const documented_path& d : documented_paths)
    if (d.name == name) return &d;
  return nullptr;
}

// The documented path of `name` as a function of signature S, or nullptr
// when there is none of that signature.
template <ormix_tools::signature S>
ormix_tools::function_type<S>* documented_function(std::string_view name) {
  const documented_path* d = find_documented(name);
  if (d == nullptr || d->sig != S) return nullptr;
  return reinterpret_cast<ormix_tools::function_type<S>*>(d->fn);
}

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_DOCUMENTED_HPP
