// SPDX-License-Identifier: MIT
//===-- tools/accuracy/reference.cpp: correctly rounded reference results on MPFR --===//
#include "reference.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ormix_accuracy {

namespace {

// MPFR evaluations: the float arguments are exact at 24 bits.
#define ORMIX_REF_UNARY(name, call)     \
  int name(mpfr_ptr r, const args& a) { \
    MPFR_DECL_INIT(x, 24);              \
    mpfr_set_flt(x, a.x, MPFR_RNDN);    \
    return call;                        \
  }
#define ORMIX_REF_BINARY(name, call)    \
  int name(mpfr_ptr r, const args& a) { \
    MPFR_DECL_INIT(x, 24);              \
    MPFR_DECL_INIT(y, 24);              \
    mpfr_set_flt(x, a.x, MPFR_RNDN);    \
    mpfr_set_flt(y, a.y, MPFR_RNDN);    \
    return call;                        \
  }

ORMIX_REF_UNARY(m_erf, mpfr_erf(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_erfc, mpfr_erfc(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_tgamma, mpfr_gamma(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_expm1, mpfr_expm1(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_log1p, mpfr_log1p(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_acosh, mpfr_acosh(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_asinh, mpfr_asinh(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_atanh, mpfr_atanh(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_cbrt, mpfr_cbrt(r, x, MPFR_RNDN))
ORMIX_REF_UNARY(m_round, mpfr_round(r, x))
ORMIX_REF_UNARY(m_trunc, mpfr_trunc(r, x))
ORMIX_REF_BINARY(m_hypot, mpfr_hypot(r, x, y, MPFR_RNDN))
ORMIX_REF_BINARY(m_fmax, mpfr_max(r, x, y, MPFR_RNDN))
ORMIX_REF_BINARY(m_fmin, mpfr_min(r, x, y, MPFR_RNDN))
#undef ORMIX_REF_UNARY
#undef ORMIX_REF_BINARY

// log|gamma(x)|: +inf at the poles.
int m_lgamma(mpfr_ptr r, const args& a) {
  MPFR_DECL_INIT(x, 24);
  mpfr_set_flt(x, a.x, MPFR_RNDN);
  int sign = 0;
  return mpfr_lgamma(r, &sign, x, MPFR_RNDN);
}

// Bit-exact functions.
float e_copysign(const args& a) {
  const std::uint32_t x = std::bit_cast<std::uint32_t>(a.x), y = std::bit_cast<std::uint32_t>(a.y);
  return std::bit_cast<float>((x & 0x7fffffffu) | (y & 0x80000000u));
}

// One step from x in the direction `up`, x finite or infinite, not NaN.
float step(float x, bool up) {
  if (x == 0)
    return up ? std::numeric_limits<float>::denorm_min()
              : -std::numeric_limits<float>::denorm_min();
  std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  // Away from zero increments the magnitude bits, toward zero decrements them.
  b += (up == (x > 0)) ? 1 : -1;
  return std::bit_cast<float>(b);
}

float e_nextafter(const args& a) {
  if (std::isnan(a.x) || std::isnan(a.y)) return std::numeric_limits<float>::quiet_NaN();
  if (a.x == a.y) return a.y;
  return step(a.x, a.y > a.x);
}

float e_nexttoward(const args& a) {
  if (std::isnan(a.x) || std::isnan(a.yl)) return std::numeric_limits<float>::quiet_NaN();
  const long double x = a.x;
  if (x == a.yl) return static_cast<float>(a.yl);
  return step(a.x, a.yl > x);
}

// Screening references in double.
double s_erf(const args& a) { return std::erf(double(a.x)); }
double s_erfc(const args& a) { return std::erfc(double(a.x)); }
double s_tgamma(const args& a) { return std::tgamma(double(a.x)); }
double s_lgamma(const args& a) {
  int sign;
  return ::lgamma_r(double(a.x), &sign);  // lgamma writes the global signgam
}
double s_expm1(const args& a) { return std::expm1(double(a.x)); }
double s_log1p(const args& a) { return std::log1p(double(a.x)); }
double s_acosh(const args& a) { return std::acosh(double(a.x)); }
double s_asinh(const args& a) { return std::asinh(double(a.x)); }
double s_atanh(const args& a) { return std::atanh(double(a.x)); }
double s_cbrt(const args& a) { return std::cbrt(double(a.x)); }
double s_hypot(const args& a) { return std::hypot(double(a.x), double(a.y)); }

constexpr long long lmin = std::numeric_limits<long>::min(),
                    lmax = std::numeric_limits<long>::max();
constexpr long long llmin = std::numeric_limits<long long>::min();
constexpr long long llmax = std::numeric_limits<long long>::max();

constexpr result_kind R = result_kind::real, I = result_kind::integer;

const ref_function table[] = {
    {"acoshf", 1, R, m_acosh, nullptr, s_acosh, 0, 0},
    {"asinhf", 1, R, m_asinh, nullptr, s_asinh, 0, 0},
    {"atanhf", 1, R, m_atanh, nullptr, s_atanh, 0, 0},
    {"cbrtf", 1, R, m_cbrt, nullptr, s_cbrt, 0, 0},
    {"copysignf", 2, R, nullptr, e_copysign, nullptr, 0, 0},
    {"erfcf", 1, R, m_erfc, nullptr, s_erfc, 0, 0},
    {"erff", 1, R, m_erf, nullptr, s_erf, 0, 0},
    {"expm1f", 1, R, m_expm1, nullptr, s_expm1, 0, 0},
    {"fmaxf", 2, R, m_fmax, nullptr, nullptr, 0, 0},
    {"fminf", 2, R, m_fmin, nullptr, nullptr, 0, 0},
    {"hypotf", 2, R, m_hypot, nullptr, s_hypot, 0, 0},
    {"lgammaf", 1, R, m_lgamma, nullptr, s_lgamma, 0, 0},
    {"llroundf", 1, I, m_round, nullptr, nullptr, llmin, llmax},
    {"log1pf", 1, R, m_log1p, nullptr, s_log1p, 0, 0},
    {"lroundf", 1, I, m_round, nullptr, nullptr, lmin, lmax},
    {"nextafterf", 2, R, nullptr, e_nextafter, nullptr, 0, 0},
    {"nexttowardf", 2, R, nullptr, e_nexttoward, nullptr, 0, 0},
    {"roundf", 1, R, m_round, nullptr, nullptr, 0, 0},
    {"tgammaf", 1, R, m_tgamma, nullptr, s_tgamma, 0, 0},
    {"truncf", 1, R, m_trunc, nullptr, nullptr, 0, 0},
};

}  // namespace

std::span<const ref_function> ref_functions() { return table; }

const ref_function* find_ref_function(std::string_view name) {
  for (const ref_function& f : table)
    if (f.name == name) return &f;
  return nullptr;
}

const char* special_name(special_kind k) {
  switch (k) {
    case special_kind::none:
      return "none";
    case special_kind::nan_vs_number:
      return "nan-vs-number";
    case special_kind::inf_vs_finite:
      return "inf-vs-finite";
    case special_kind::zero_sign:
      return "zero-sign";
  }
  return "?";
}

double ulp_of(float correct) {
  const float a = std::fabs(correct);
  if (a < std::numeric_limits<float>::min()) return 0x1p-149;
  int e;
  std::frexp(a, &e);  // a = m * 2^e, 0.5 <= m < 1
  return std::ldexp(1.0, e - 24);
}

special_kind classify_pair(float got, float correct) {
  if (std::isnan(got) != std::isnan(correct)) return special_kind::nan_vs_number;
  if (std::isnan(got)) return special_kind::none;
  if ((std::isinf(got) || std::isinf(correct)) && got != correct)
    return special_kind::inf_vs_finite;
  if (got == 0 && correct == 0 && std::signbit(got) != std::signbit(correct))
    return special_kind::zero_sign;
  return special_kind::none;
}

reference::reference() {
  mpfr_init2(value_, 64);
  mpfr_init2(diff_, 64);
}

reference::~reference() {
  mpfr_clear(value_);
  mpfr_clear(diff_);
  // MPFR keeps constants (log 2, pi, ...) in caches local to the thread;
  // without this a worker thread's caches leak when it ends.
  mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
}

float reference::correct(const ref_function& f, const args& a, long max_precision) {
  if (f.exact) {
    value_exact_ = true;
    exact_value_ = f.exact(a);
    last_prec_ = 24;
    return exact_value_;
  }
  value_exact_ = false;
  // Ziv's strategy.  A result correctly rounded to p bits is within half an
  // ulp of p bits of the exact value, so the exact value lies strictly
  // between the two p-bit neighbours of the result.  Rounding to float is
  // monotone, so when both neighbours round to the same float (subnormals and
  // overflow included), the exact value does too.
  for (long p = 64;; p *= 2) {
    mpfr_set_prec(value_, p);
    const int ternary = f.eval(value_, a);
    last_prec_ = p;
    // An exact result, a NaN or infinity, or an underflow inside MPFR (whose
    // exponent range reaches far below float's) is final.
    if (ternary == 0 || !mpfr_number_p(value_) || mpfr_zero_p(value_) || p >= max_precision) break;
    mpfr_set_prec(diff_, p);
    mpfr_set(diff_, value_, MPFR_RNDN);
    mpfr_nextbelow(diff_);
    const float below = mpfr_get_flt(diff_, MPFR_RNDN);
    mpfr_set(diff_, value_, MPFR_RNDN);
    mpfr_nextabove(diff_);
    const float above = mpfr_get_flt(diff_, MPFR_RNDN);
    if (std::bit_cast<std::uint32_t>(below) == std::bit_cast<std::uint32_t>(above)) break;
  }
  return mpfr_get_flt(value_, MPFR_RNDN);
}

double reference::ulp_error(float got, float correct) {
  const double ulp = ulp_of(correct);
  if (value_exact_) return std::fabs(double(got) - double(exact_value_)) / ulp;
  // |got - value| with enough bits for the difference to be exact or nearly
  // so, then scaled by the power of two 1/ulp (exact).
  mpfr_set_prec(diff_, mpfr_get_prec(value_) + 300);
  mpfr_set_flt(diff_, got, MPFR_RNDN);
  mpfr_sub(diff_, diff_, value_, MPFR_RNDN);
  mpfr_abs(diff_, diff_, MPFR_RNDN);
  int e;
  std::frexp(ulp, &e);
  mpfr_mul_2si(diff_, diff_, -(e - 1), MPFR_RNDN);
  return mpfr_get_d(diff_, MPFR_RNDN);
}

verdict reference::judge(const ref_function& f, const args& a, float got) {
  verdict v;
  v.correct = correct(f, a);
  v.special = classify_pair(got, v.correct);
  if (v.special != special_kind::none) return v;
  v.correctly_rounded =
      std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(v.correct) ||
      (std::isnan(got) && std::isnan(v.correct));
  if (!std::isfinite(got)) return v;  // equal infinities or NaNs
  v.ulp_error = ulp_error(got, v.correct);
  return v;
}

verdict reference::judge_integer(const ref_function& f, const args& a, long long got) {
  verdict v;
  mpfr_set_prec(value_, 64);
  f.eval(value_, a);  // rounding a float to an integer is exact at 64 bits
  // The limits through intmax_t: long may be 32 bits and long long 64.
  MPFR_DECL_INIT(lo, 64);
  MPFR_DECL_INIT(hi, 64);
  mpfr_set_sj(lo, f.int_min, MPFR_RNDN);
  mpfr_set_sj(hi, f.int_max, MPFR_RNDN);
  v.in_range = mpfr_number_p(value_) && mpfr_cmp(value_, lo) >= 0 && mpfr_cmp(value_, hi) <= 0;
  if (!v.in_range) {
    // The value is unspecified: any result conforms.
    v.correctly_rounded = true;
    return v;
  }
  v.correct_i = static_cast<long long>(mpfr_get_sj(value_, MPFR_RNDN));
  v.correctly_rounded = got == v.correct_i;
  // |got - correct| without overflow of the difference.
  v.ulp_error = std::fabs(static_cast<double>(got) - static_cast<double>(v.correct_i));
  if (!v.correctly_rounded && v.ulp_error == 0) v.ulp_error = 1;
  return v;
}

}  // namespace ormix_accuracy
