// SPDX-License-Identifier: MIT
//===-- tools/common/exports.hpp: the one registry of the library's exports --===//
//
// Every tool and sweep that iterates over the exports uses this table: the
// command-line tool, the test sweeps and the comparisons of two builds.  A new
// export is added here once.
#ifndef ORMIX_TOOLS_COMMON_EXPORTS_HPP
#define ORMIX_TOOLS_COMMON_EXPORTS_HPP

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>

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

using any_fn = void (*)();

// Arguments of one evaluation; y is used by two-argument functions, and
// nexttoward's direction is yl.
struct args {
  float x = 0;
  float y = 0;
  long double yl = 0;
};

struct export_entry {
  std::string_view name;    // C99 name: "hypotf", or "isnan" for ormix::math::tr1::isnan
  std::string_view symbol;  // dynamic symbol in the shared library
  signature sig;
  any_fn fn;
  std::string_view prototype;
  std::span<const args> demo;  // a few telling arguments for the overview table
};

// One evaluation: the value in the field that matches the signature, and the
// errno the call left (errno is set to 0 before the call).
struct result {
  signature sig{};
  float f = 0;      // f_f, f_ff, f_fld
  long long i = 0;  // l_f, ll_f, b_f, i_f
  int err = 0;
};

inline result call(signature sig, any_fn fn, const args& a) {
  result r;
  r.sig = sig;
  errno = 0;
  switch (sig) {
    case signature::f_f:
      r.f = reinterpret_cast<float (*)(float)>(fn)(a.x);
      break;
    case signature::f_ff:
      r.f = reinterpret_cast<float (*)(float, float)>(fn)(a.x, a.y);
      break;
    case signature::f_fld:
      r.f = reinterpret_cast<float (*)(float, long double)>(fn)(a.x, a.yl);
      break;
    case signature::l_f:
      r.i = reinterpret_cast<long (*)(float)>(fn)(a.x);
      break;
    case signature::ll_f:
      r.i = reinterpret_cast<long long (*)(float)>(fn)(a.x);
      break;
    case signature::b_f:
      r.i = reinterpret_cast<bool (*)(float)>(fn)(a.x);
      break;
    case signature::i_f:
      r.i = reinterpret_cast<int (*)(float)>(fn)(a.x);
      break;
  }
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
#ifdef ORMIX_TOOLS_UNLINKED
#define ORMIX_TOOLS_FN(f) nullptr
#else
#define ORMIX_TOOLS_FN(f) erase(&f)
#endif

// In alphabetical order of the C99 names, the classification functions last.
inline const export_entry exports[] = {
    {"acoshf", "ormix_acoshf", signature::f_f, ORMIX_TOOLS_FN(ormix_acoshf),
     "float ormix_acoshf(float x)", demo::acosh},
    {"asinhf", "ormix_asinhf", signature::f_f, ORMIX_TOOLS_FN(ormix_asinhf),
     "float ormix_asinhf(float x)", demo::asinh},
    {"atanhf", "ormix_atanhf", signature::f_f, ORMIX_TOOLS_FN(ormix_atanhf),
     "float ormix_atanhf(float x)", demo::atanh},
    {"cbrtf", "ormix_cbrtf", signature::f_f, ORMIX_TOOLS_FN(ormix_cbrtf),
     "float ormix_cbrtf(float x)", demo::cbrt},
    {"copysignf", "ormix_copysignf", signature::f_ff, ORMIX_TOOLS_FN(ormix_copysignf),
     "float ormix_copysignf(float x, float y)", demo::copysign},
    {"erfcf", "ormix_erfcf", signature::f_f, ORMIX_TOOLS_FN(ormix_erfcf),
     "float ormix_erfcf(float x)", demo::erfc},
    {"erff", "ormix_erff", signature::f_f, ORMIX_TOOLS_FN(ormix_erff), "float ormix_erff(float x)",
     demo::erf},
    {"expm1f", "ormix_expm1f", signature::f_f, ORMIX_TOOLS_FN(ormix_expm1f),
     "float ormix_expm1f(float x)", demo::expm1},
    {"fmaxf", "ormix_fmaxf", signature::f_ff, ORMIX_TOOLS_FN(ormix_fmaxf),
     "float ormix_fmaxf(float x, float y)", demo::minmax},
    {"fminf", "ormix_fminf", signature::f_ff, ORMIX_TOOLS_FN(ormix_fminf),
     "float ormix_fminf(float x, float y)", demo::minmax},
    {"hypotf", "ormix_hypotf", signature::f_ff, ORMIX_TOOLS_FN(ormix_hypotf),
     "float ormix_hypotf(float x, float y)", demo::hypot},
    {"lgammaf", "ormix_lgammaf", signature::f_f, ORMIX_TOOLS_FN(ormix_lgammaf),
     "float ormix_lgammaf(float x)", demo::lgamma},
    {"llroundf", "ormix_llroundf", signature::ll_f, ORMIX_TOOLS_FN(ormix_llroundf),
     "long long ormix_llroundf(float x)", demo::lround},
    {"log1pf", "ormix_log1pf", signature::f_f, ORMIX_TOOLS_FN(ormix_log1pf),
     "float ormix_log1pf(float x)", demo::log1p},
    {"lroundf", "ormix_lroundf", signature::l_f, ORMIX_TOOLS_FN(ormix_lroundf),
     "long ormix_lroundf(float x)", demo::lround},
    {"nextafterf", "ormix_nextafterf", signature::f_ff, ORMIX_TOOLS_FN(ormix_nextafterf),
     "float ormix_nextafterf(float x, float y)", demo::nextafter},
    {"nexttowardf", "ormix_nexttowardf", signature::f_fld, ORMIX_TOOLS_FN(ormix_nexttowardf),
     "float ormix_nexttowardf(float x, long double y)", demo::nexttoward},
    {"roundf", "ormix_roundf", signature::f_f, ORMIX_TOOLS_FN(ormix_roundf),
     "float ormix_roundf(float x)", demo::round},
    {"tgammaf", "ormix_tgammaf", signature::f_f, ORMIX_TOOLS_FN(ormix_tgammaf),
     "float ormix_tgammaf(float x)", demo::tgamma},
    {"truncf", "ormix_truncf", signature::f_f, ORMIX_TOOLS_FN(ormix_truncf),
     "float ormix_truncf(float x)", demo::round},
    {"fpclassify", "_ZN5ormix4math3tr110fpclassifyIfEEiT_", signature::i_f,
     ORMIX_TOOLS_FN(ormix::math::tr1::fpclassify<float>),
     "int ormix::math::tr1::fpclassify(float x)", demo::classify},
    {"isfinite", "_ZN5ormix4math3tr18isfiniteIfEEbT_", signature::b_f,
     ORMIX_TOOLS_FN(ormix::math::tr1::isfinite<float>), "bool ormix::math::tr1::isfinite(float x)",
     demo::classify},
    {"isinf", "_ZN5ormix4math3tr15isinfIfEEbT_", signature::b_f,
     ORMIX_TOOLS_FN(ormix::math::tr1::isinf<float>), "bool ormix::math::tr1::isinf(float x)",
     demo::classify},
    {"isnan", "_ZN5ormix4math3tr15isnanIfEEbT_", signature::b_f,
     ORMIX_TOOLS_FN(ormix::math::tr1::isnan<float>), "bool ormix::math::tr1::isnan(float x)",
     demo::classify},
    {"isnormal", "_ZN5ormix4math3tr18isnormalIfEEbT_", signature::b_f,
     ORMIX_TOOLS_FN(ormix::math::tr1::isnormal<float>), "bool ormix::math::tr1::isnormal(float x)",
     demo::classify},
    {"signbit", "_ZN5ormix4math3tr17signbitIfEEbT_", signature::b_f,
     ORMIX_TOOLS_FN(ormix::math::tr1::signbit<float>), "bool ormix::math::tr1::signbit(float x)",
     demo::classify},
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
