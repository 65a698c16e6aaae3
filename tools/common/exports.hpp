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

#include <array>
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
// C++ type, and as text: the result type and the parameters of a prototype,
// and the result type's code in a mangled name (Itanium C++ ABI).  Calls and
// the registry's entries go through it, so a declaration that disagrees with
// its entry's signature does not compile.
template <signature S>
struct signature_traits;
template <>
struct signature_traits<signature::f_f> {
  using function = float(float);
  static constexpr std::string_view result = "float", parameters = "(float x)",
                                    mangled_result = "f";
};
template <>
struct signature_traits<signature::f_ff> {
  using function = float(float, float);
  static constexpr std::string_view result = "float", parameters = "(float x, float y)",
                                    mangled_result = "f";
};
template <>
struct signature_traits<signature::f_fld> {
  using function = float(float, long double);
  static constexpr std::string_view result = "float", parameters = "(float x, long double y)",
                                    mangled_result = "f";
};
template <>
struct signature_traits<signature::l_f> {
  using function = long(float);
  static constexpr std::string_view result = "long", parameters = "(float x)", mangled_result = "l";
};
template <>
struct signature_traits<signature::ll_f> {
  using function = long long(float);
  static constexpr std::string_view result = "long long", parameters = "(float x)",
                                    mangled_result = "x";
};
template <>
struct signature_traits<signature::b_f> {
  using function = bool(float);
  static constexpr std::string_view result = "bool", parameters = "(float x)", mangled_result = "b";
};
template <>
struct signature_traits<signature::i_f> {
  using function = int(float);
  static constexpr std::string_view result = "int", parameters = "(float x)", mangled_result = "i";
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

// Where an export lives: the C function ormix_<name>, or the template
// ormix::math::tr1::<name><float> of a classification function.
enum class linkage { c, tr1 };

inline constexpr std::string_view c_prefix = "ormix_";
inline constexpr std::string_view tr1_scope = "ormix::math::tr1::";

// A name as a template argument.
template <std::size_t N>
struct fixed_name {
  char chars[N]{};
  constexpr fixed_name(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

// Writes text to `out`, or only counts it while `out` is null, so that one
// function both sizes and fills a string built at compile time.
struct text_writer {
  char* out = nullptr;
  std::size_t size = 0;

  constexpr text_writer& operator<<(std::string_view s) {
    for (char c : s) {
      if (out) out[size] = c;
      ++size;
    }
    return *this;
  }
  constexpr text_writer& operator<<(std::size_t n) {  // in decimal
    char digits[20]{};
    int k = 0;
    do digits[k++] = static_cast<char>('0' + n % 10);
    while (n /= 10);
    while (k) *this << std::string_view(&digits[--k], 1);
    return *this;
  }
};

// The text that Write writes, in static storage.
template <void (*Write)(text_writer&)>
struct static_text {
  static constexpr std::size_t size = [] {
    text_writer w;
    Write(w);
    return w.size;
  }();
  static constexpr std::array<char, size> chars = [] {
    std::array<char, size> a{};
    text_writer w{a.data()};
    Write(w);
    return a;
  }();
  static constexpr std::string_view value{chars.data(), size};
};

// The dynamic symbol and the prototype of the export `Name` of shape S.
template <linkage L, signature S, fixed_name Name>
struct export_text {
  using traits = signature_traits<S>;

  static constexpr void symbol(text_writer& w) {
    if constexpr (L == linkage::c)
      w << c_prefix << Name.view();
    else  // the nested name ormix::math::tr1::<Name><float>, the result, the parameter T_
      w << "_ZN5ormix4math3tr1" << Name.view().size() << Name.view() << "IfEE"
        << traits::mangled_result << "T_";
  }
  static constexpr void prototype(text_writer& w) {
    w << traits::result << " " << (L == linkage::c ? c_prefix : tr1_scope) << Name.view()
      << traits::parameters;
  }
};

// An entry whose function must have the signature's type: a header
// declaration that disagrees with the registry fails to compile here.
template <linkage L, signature S, fixed_name Name>
export_entry entry(function_type<S>* fn, std::span<const args> demo) {
  using text = export_text<L, S, Name>;
  return {.name = Name.view(),
          .symbol = static_text<&text::symbol>::value,
          .sig = S,
          .fn = erase(fn),
          .prototype = static_text<&text::prototype>::value,
          .demo = demo};
}

// ORMIX_TOOLS_EXPORT(c, f_f, acoshf, demo::acosh) is the entry of
// ormix_acoshf, "float ormix_acoshf(float x)";
// ORMIX_TOOLS_EXPORT(tr1, b_f, isnan, demo::classify) that of
// ormix::math::tr1::isnan<float>, "bool ormix::math::tr1::isnan(float x)".
// Tools that load libraries by path define ORMIX_TOOLS_UNLINKED: the table
// then refers to no symbol of the library, and `fn` is null.
#define ORMIX_TOOLS_EXPORT(linkage_, sig, name, demo) \
  entry<linkage::linkage_, signature::sig, #name>(ORMIX_TOOLS_ADDRESS_##linkage_(name), demo)
#ifdef ORMIX_TOOLS_UNLINKED
#define ORMIX_TOOLS_ADDRESS_c(name) nullptr
#define ORMIX_TOOLS_ADDRESS_tr1(name) nullptr
#else
#define ORMIX_TOOLS_ADDRESS_c(name) (&ormix_##name)
#define ORMIX_TOOLS_ADDRESS_tr1(name) (&ormix::math::tr1::name<float>)
#endif

// In alphabetical order of the C99 names, the classification functions last.
inline const export_entry exports[] = {
    ORMIX_TOOLS_EXPORT(c, f_f, acoshf, demo::acosh),
    ORMIX_TOOLS_EXPORT(c, f_f, asinhf, demo::asinh),
    ORMIX_TOOLS_EXPORT(c, f_f, atanhf, demo::atanh),
    ORMIX_TOOLS_EXPORT(c, f_f, cbrtf, demo::cbrt),
    ORMIX_TOOLS_EXPORT(c, f_ff, copysignf, demo::copysign),
    ORMIX_TOOLS_EXPORT(c, f_f, erfcf, demo::erfc),
    ORMIX_TOOLS_EXPORT(c, f_f, erff, demo::erf),
    ORMIX_TOOLS_EXPORT(c, f_f, expm1f, demo::expm1),
    ORMIX_TOOLS_EXPORT(c, f_ff, fmaxf, demo::minmax),
    ORMIX_TOOLS_EXPORT(c, f_ff, fminf, demo::minmax),
    ORMIX_TOOLS_EXPORT(c, f_ff, hypotf, demo::hypot),
    ORMIX_TOOLS_EXPORT(c, f_f, lgammaf, demo::lgamma),
    ORMIX_TOOLS_EXPORT(c, ll_f, llroundf, demo::lround),
    ORMIX_TOOLS_EXPORT(c, f_f, log1pf, demo::log1p),
    ORMIX_TOOLS_EXPORT(c, l_f, lroundf, demo::lround),
    ORMIX_TOOLS_EXPORT(c, f_ff, nextafterf, demo::nextafter),
    ORMIX_TOOLS_EXPORT(c, f_fld, nexttowardf, demo::nexttoward),
    ORMIX_TOOLS_EXPORT(c, f_f, roundf, demo::round),
    ORMIX_TOOLS_EXPORT(c, f_f, tgammaf, demo::tgamma),
    ORMIX_TOOLS_EXPORT(c, f_f, truncf, demo::round),
    ORMIX_TOOLS_EXPORT(tr1, i_f, fpclassify, demo::classify),
    ORMIX_TOOLS_EXPORT(tr1, b_f, isfinite, demo::classify),
    ORMIX_TOOLS_EXPORT(tr1, b_f, isinf, demo::classify),
    ORMIX_TOOLS_EXPORT(tr1, b_f, isnan, demo::classify),
    ORMIX_TOOLS_EXPORT(tr1, b_f, isnormal, demo::classify),
    ORMIX_TOOLS_EXPORT(tr1, b_f, signbit, demo::classify),
};

// The entry whose C99 name, exported C name ("ormix_hypotf") or qualified
// name ("tr1::isnan", "ormix::math::tr1::isnan") is `name`, or nullptr.
inline const export_entry* find_export(std::string_view name) {
  for (std::string_view prefix : {tr1_scope, std::string_view("tr1::"), c_prefix}) {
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
