// SPDX-License-Identifier: MIT
//===-- tools/common/exports.hpp: the one registry of the library's exports --===//
//
// Every tool and sweep that iterates over the exports uses this table: the
// command-line tool, the test sweeps, the benchmark and the comparisons of two
// builds.  A new export is added here once; the test abi.exported_symbols
// checks the library's exported symbols, the public header, the library's
// sources and the Debian symbols file against it.
#ifndef ORMIX_TOOLS_COMMON_EXPORTS_HPP
#define ORMIX_TOOLS_COMMON_EXPORTS_HPP

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ormix/math/tr1_c99f.h"

namespace ormix_tools {

// The shapes of the exported functions.
enum class signature {
  f_f,    // float (float)
  f_ff,   // float (float, float)
  f_fld,  // float (float, long double)
  l_f,    // long (float)
  ll_f,   // long long (float)
  b_f,    // bool (float)
  i_f,    // int (float)
};

constexpr int arity(signature s) { return s == signature::f_ff || s == signature::f_fld ? 2 : 1; }

// The function type of each shape, the one place a signature is spelled as a
// C++ type.  Calls and the registry's entries go through it, so a declaration
// that disagrees with its entry's signature does not compile.
template <signature S>
struct signature_traits;
template <>
struct signature_traits<signature::f_f> {
  using function = float(float);
};
template <>
struct signature_traits<signature::f_ff> {
  using function = float(float, float);
};
template <>
struct signature_traits<signature::f_fld> {
  using function = float(float, long double);
};
template <>
struct signature_traits<signature::l_f> {
  using function = long(float);
};
template <>
struct signature_traits<signature::ll_f> {
  using function = long long(float);
};
template <>
struct signature_traits<signature::b_f> {
  using function = bool(float);
};
template <>
struct signature_traits<signature::i_f> {
  using function = int(float);
};

template <signature S>
using function_type = typename signature_traits<S>::function;

template <signature S>
using signature_tag = std::integral_constant<signature, S>;

inline constexpr signature signatures[] = {signature::f_f, signature::f_ff, signature::f_fld,
                                           signature::l_f, signature::ll_f, signature::b_f,
                                           signature::i_f};

// f(signature_tag<sig>{}): a run-time signature turned into a compile-time
// one.  Always inlined: call() runs in the sweeps' inner loops, and GCC leaves
// the visitor out of line otherwise (the comparison of two builds took a
// quarter longer).
template <class F, std::size_t... I>
[[gnu::always_inline]] inline void visit(signature sig, F&& f, std::index_sequence<I...>) {
  (..., (sig == signatures[I] ? f(signature_tag<signatures[I]>{}) : void()));
}
template <class F>
[[gnu::always_inline]] inline void visit(signature sig, F&& f) {
  visit(sig, f, std::make_index_sequence<std::size(signatures)>{});
}

// The signature whose function type is F; F that is none of them does not
// compile.
template <class F, std::size_t... I>
consteval signature signature_of(std::index_sequence<I...>) {
  signature found{};
  const bool any =
      ((std::is_same_v<F, function_type<signatures[I]>> ? (found = signatures[I], true) : false) ||
       ...);
  if (!any) throw "not the function type of any signature";
  return found;
}
template <class F>
inline constexpr signature signature_of_v =
    signature_of<F>(std::make_index_sequence<std::size(signatures)>{});

using any_fn = void (*)();

// Arguments of one evaluation; y is used by two-argument functions, and
// nexttoward's direction is yl.
struct args {
  float x = 0;
  float y = 0;
  long double yl = 0;
};

// A call through an erased pointer of shape S, with the arguments S takes.
template <signature S>
auto invoke(any_fn fn, const args& a) {
  const auto f = reinterpret_cast<function_type<S>*>(fn);
  if constexpr (S == signature::f_ff)
    return f(a.x, a.y);
  else if constexpr (S == signature::f_fld)
    return f(a.x, a.yl);
  else
    return f(a.x);
}

struct export_entry {
  std::string_view name;    // C99 name: "hypotf", or "isnan" for ormix::math::tr1::isnan
  std::string_view symbol;  // dynamic symbol in the shared library
  signature sig;
  any_fn fn;
  std::string_view prototype;
  std::span<const args> demo;  // a few telling arguments for the overview table
};

// One evaluation: the value in the field that matches the signature, and the
// errno the call left (errno is set before the call: to 0, or to the value
// the caller asks for).
struct result {
  signature sig{};
  float f = 0;      // f_f, f_ff, f_fld
  long long i = 0;  // l_f, ll_f, b_f, i_f
  int err = 0;
};

inline result call(signature sig, any_fn fn, const args& a, int errno_before = 0) {
  result r;
  r.sig = sig;
  errno = errno_before;
  visit(sig, [&](auto s) {
    const auto v = invoke<decltype(s)::value>(fn, a);
    if constexpr (std::is_same_v<decltype(v), const float>)
      r.f = v;
    else
      r.i = v;
  });
  r.err = errno;
  return r;
}

inline result call(const export_entry& e, const args& a) { return call(e.sig, e.fn, a); }

// Identical results: the same bits (NaN payloads and the sign of zero
// included) or the same integer, and the same errno.
inline bool same_result(const result& a, const result& b) {
  if (a.sig != b.sig || a.err != b.err || a.i != b.i) return false;
  std::uint32_t fa, fb;
  std::memcpy(&fa, &a.f, sizeof fa);
  std::memcpy(&fb, &b.f, sizeof fb);
  return fa == fb;
}

namespace demo {
inline constexpr float inf = std::numeric_limits<float>::infinity();
inline constexpr float nan = std::numeric_limits<float>::quiet_NaN();

inline constexpr args hypot[] = {{3, 4},           {-3, 4},        {0, 0},     {1, 0x1p-24f},
                                 {1e-30f, 1e-30f}, {3e38f, 3e38f}, {inf, nan}, {nan, 1}};
inline constexpr args copysign[] = {{3, -0.0f}, {-3, 0}, {-0.0f, 1}, {nan, -1}, {inf, -1}};
inline constexpr args minmax[] = {{nan, 2}, {2, nan}, {-0.0f, 0}, {0, -0.0f}, {-inf, 1}, {inf, 3}};
inline constexpr args acosh[] = {{1},           {1.00000012f}, {1.5f}, {67108864},
                                 {0.99999994f}, {inf},         {nan}};
inline constexpr args asinh[] = {{0.5f},  {-0.0f}, {0x1p-13f}, {-0x1p-13f},
                                 {1e20f}, {-inf},  {1e-40f},   {nan}};
inline constexpr args atanh[] = {{0.5f}, {-0.25f}, {0x1p-14f}, {1}, {-1}, {2}, {1e-40f}, {nan}};
inline constexpr args cbrt[] = {{27}, {-8}, {0.125f}, {0x1p-149f}, {-0.0f}, {inf}, {nan}};
inline constexpr args expm1[] = {{0.5f}, {0.50000006f}, {-0.0f},  {0x1p-60f}, {-200},
                                 {88},   {89},          {1e-40f}, {nan}};
inline constexpr args log1p[] = {{1},      {-0.99999994f}, {-1},   {-1.0000001f},
                                 {1e-40f}, {inf},          {-inf}, {nan}};
inline constexpr args erf[] = {{0.5f}, {-1}, {0x1p-140f}, {5.8f}, {-0.0f}, {inf}, {-inf}, {nan}};
inline constexpr args erfc[] = {{0.5f}, {-1}, {-0.25f}, {10}, {12}, {28}, {-inf}, {nan}};
inline constexpr args round[] = {{0.49999997f}, {0.5f},    {2.5f}, {-2.5f},
                                 {-0.3f},       {8388609}, {inf},  {nan}};
inline constexpr args lround[] = {{2.5f}, {-0.5f}, {9223371487098961920.0f}, {0x1p63f}, {-0x1p63f},
                                  {-inf}, {nan}};
inline constexpr args nextafter[] = {{1, 2},   {1, 0},   {0, -1},  {-0.0f, 0},
                                     {1, nan}, {nan, 1}, {inf, 0}, {0x1.fffffep127f, inf}};
inline constexpr args nexttoward[] = {{1, 0, 1 + 0x1p-30L}, {1, 0, 1 - 0x1p-40L},
                                      {0, 0, -0x1p-100L},   {-0.0f, 0, 0},
                                      {1, 0, nan},          {inf, 0, 0}};
inline constexpr args tgamma[] = {{5},      {0.5f}, {-1.5f}, {1e-39f}, {35}, {36},
                                  {-40.5f}, {-3},   {-0.0f}, {inf},    {nan}};
inline constexpr args lgamma[] = {{1},  {2.5f}, {-0.5f}, {1e-10f}, {100}, {1e30f},
                                  {-2}, {0},    {inf},   {-inf},   {nan}};
inline constexpr args classify[] = {{1},   {-0.0f}, {0x1p-149f}, {0x1p-126f},
                                    {inf}, {-inf},  {nan},       {-nan}};
}  // namespace demo

template <class F>
any_fn erase(F* f) {
  return reinterpret_cast<any_fn>(f);
}

// Tools that load libraries by path define ORMIX_TOOLS_UNLINKED: the table
// then refers to no symbol of the library, and `fn` is null.
// ORMIX_TOOLS_ADDRESS keeps the function's type, for entry below.
#ifdef ORMIX_TOOLS_UNLINKED
#define ORMIX_TOOLS_FN(f) nullptr
#define ORMIX_TOOLS_ADDRESS(f) nullptr
#else
#define ORMIX_TOOLS_FN(f) erase(&f)
#define ORMIX_TOOLS_ADDRESS(f) (&f)
#endif

// An entry whose function must have the signature's type: a header
// declaration that disagrees with the registry fails to compile here.
template <signature S>
export_entry entry(std::string_view name, std::string_view symbol, function_type<S>* fn,
                   std::string_view prototype, std::span<const args> demo) {
  return {name, symbol, S, erase(fn), prototype, demo};
}

// In alphabetical order of the C99 names, the classification functions last.
inline const export_entry exports[] = {
    entry<signature::f_f>("acoshf", "ormix_acoshf", ORMIX_TOOLS_ADDRESS(ormix_acoshf),
                          "float ormix_acoshf(float x)", demo::acosh),
    entry<signature::f_f>("asinhf", "ormix_asinhf", ORMIX_TOOLS_ADDRESS(ormix_asinhf),
                          "float ormix_asinhf(float x)", demo::asinh),
    entry<signature::f_f>("atanhf", "ormix_atanhf", ORMIX_TOOLS_ADDRESS(ormix_atanhf),
                          "float ormix_atanhf(float x)", demo::atanh),
    entry<signature::f_f>("cbrtf", "ormix_cbrtf", ORMIX_TOOLS_ADDRESS(ormix_cbrtf),
                          "float ormix_cbrtf(float x)", demo::cbrt),
    entry<signature::f_ff>("copysignf", "ormix_copysignf", ORMIX_TOOLS_ADDRESS(ormix_copysignf),
                           "float ormix_copysignf(float x, float y)", demo::copysign),
    entry<signature::f_f>("erfcf", "ormix_erfcf", ORMIX_TOOLS_ADDRESS(ormix_erfcf),
                          "float ormix_erfcf(float x)", demo::erfc),
    entry<signature::f_f>("erff", "ormix_erff", ORMIX_TOOLS_ADDRESS(ormix_erff),
                          "float ormix_erff(float x)", demo::erf),
    entry<signature::f_f>("expm1f", "ormix_expm1f", ORMIX_TOOLS_ADDRESS(ormix_expm1f),
                          "float ormix_expm1f(float x)", demo::expm1),
    entry<signature::f_ff>("fmaxf", "ormix_fmaxf", ORMIX_TOOLS_ADDRESS(ormix_fmaxf),
                           "float ormix_fmaxf(float x, float y)", demo::minmax),
    entry<signature::f_ff>("fminf", "ormix_fminf", ORMIX_TOOLS_ADDRESS(ormix_fminf),
                           "float ormix_fminf(float x, float y)", demo::minmax),
    entry<signature::f_ff>("hypotf", "ormix_hypotf", ORMIX_TOOLS_ADDRESS(ormix_hypotf),
                           "float ormix_hypotf(float x, float y)", demo::hypot),
    entry<signature::f_f>("lgammaf", "ormix_lgammaf", ORMIX_TOOLS_ADDRESS(ormix_lgammaf),
                          "float ormix_lgammaf(float x)", demo::lgamma),
    entry<signature::ll_f>("llroundf", "ormix_llroundf", ORMIX_TOOLS_ADDRESS(ormix_llroundf),
                           "long long ormix_llroundf(float x)", demo::lround),
    entry<signature::f_f>("log1pf", "ormix_log1pf", ORMIX_TOOLS_ADDRESS(ormix_log1pf),
                          "float ormix_log1pf(float x)", demo::log1p),
    entry<signature::l_f>("lroundf", "ormix_lroundf", ORMIX_TOOLS_ADDRESS(ormix_lroundf),
                          "long ormix_lroundf(float x)", demo::lround),
    entry<signature::f_ff>("nextafterf", "ormix_nextafterf", ORMIX_TOOLS_ADDRESS(ormix_nextafterf),
                           "float ormix_nextafterf(float x, float y)", demo::nextafter),
    entry<signature::f_fld>("nexttowardf", "ormix_nexttowardf",
                            ORMIX_TOOLS_ADDRESS(ormix_nexttowardf),
                            "float ormix_nexttowardf(float x, long double y)", demo::nexttoward),
    entry<signature::f_f>("roundf", "ormix_roundf", ORMIX_TOOLS_ADDRESS(ormix_roundf),
                          "float ormix_roundf(float x)", demo::round),
    entry<signature::f_f>("tgammaf", "ormix_tgammaf", ORMIX_TOOLS_ADDRESS(ormix_tgammaf),
                          "float ormix_tgammaf(float x)", demo::tgamma),
    entry<signature::f_f>("truncf", "ormix_truncf", ORMIX_TOOLS_ADDRESS(ormix_truncf),
                          "float ormix_truncf(float x)", demo::round),
    entry<signature::i_f>("fpclassify", "_ZN5ormix4math3tr110fpclassifyIfEEiT_",
                          ORMIX_TOOLS_ADDRESS(ormix::math::tr1::fpclassify<float>),
                          "int ormix::math::tr1::fpclassify(float x)", demo::classify),
    entry<signature::b_f>("isfinite", "_ZN5ormix4math3tr18isfiniteIfEEbT_",
                          ORMIX_TOOLS_ADDRESS(ormix::math::tr1::isfinite<float>),
                          "bool ormix::math::tr1::isfinite(float x)", demo::classify),
    entry<signature::b_f>("isinf", "_ZN5ormix4math3tr15isinfIfEEbT_",
                          ORMIX_TOOLS_ADDRESS(ormix::math::tr1::isinf<float>),
                          "bool ormix::math::tr1::isinf(float x)", demo::classify),
    entry<signature::b_f>("isnan", "_ZN5ormix4math3tr15isnanIfEEbT_",
                          ORMIX_TOOLS_ADDRESS(ormix::math::tr1::isnan<float>),
                          "bool ormix::math::tr1::isnan(float x)", demo::classify),
    entry<signature::b_f>("isnormal", "_ZN5ormix4math3tr18isnormalIfEEbT_",
                          ORMIX_TOOLS_ADDRESS(ormix::math::tr1::isnormal<float>),
                          "bool ormix::math::tr1::isnormal(float x)", demo::classify),
    entry<signature::b_f>("signbit", "_ZN5ormix4math3tr17signbitIfEEbT_",
                          ORMIX_TOOLS_ADDRESS(ormix::math::tr1::signbit<float>),
                          "bool ormix::math::tr1::signbit(float x)", demo::classify),
};

// The entry whose C99 name, exported C name ("ormix_hypotf") or qualified
// name ("tr1::isnan", "ormix::math::tr1::isnan") is `name`, or nullptr.
inline const export_entry* find_export(std::string_view name) {
  for (std::string_view prefix : {"ormix::math::tr1::", "tr1::", "ormix_"}) {
    if (name.starts_with(prefix)) {
      name.remove_prefix(prefix.size());
      break;
    }
  }
  for (const export_entry& e : exports)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_EXPORTS_HPP
