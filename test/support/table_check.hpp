// SPDX-License-Identifier: MIT
//===-- test/support/table_check.hpp: calls checked for their result and errno --===//
//
// Every call is made with errno preset to errno_sentinel, so that a call
// that leaves errno alone is told apart from one that sets it.  A table test
// lists one row per call: the arguments, the expected result and the
// expected errno (0: left unchanged).
#ifndef ORMIX_TEST_SUPPORT_TABLE_CHECK_HPP
#define ORMIX_TEST_SUPPORT_TABLE_CHECK_HPP

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "float_bits.hpp"
#include "numbers.hpp"

namespace ormix_test {

inline constexpr int errno_sentinel = 4242;
// A row's errno that is not the library's to decide (a platform call may set it).
inline constexpr int errno_unchecked = -1;

// A call's result and the errno it left.
template <class R>
struct outcome {
  R value;
  int err;
};

// f(a...) with errno preset to the sentinel.
template <class F, class... A>
auto observe(F&& f, const A&... a) {
  errno = errno_sentinel;
  const auto value = f(a...);
  const int err = errno;
  return outcome<std::remove_const_t<decltype(value)>>{value, err};
}

// The same result (bit for bit for a floating-point one) and the same errno.
template <class R>
bool identical(const outcome<R>& a, const outcome<R>& b) {
  if constexpr (std::is_floating_point_v<R>)
    return bits(a.value) == bits(b.value) && a.err == b.err;
  else
    return a.value == b.value && a.err == b.err;
}

enum class match { value, encoding, reference };

// What a row expects of the result.  A floating-point result is compared by
// value (the same encoding, any NaN for a NaN), by `encoded` bits, or, in a
// `near` row, with the table's reference; any other result by value.
template <class R>
struct expected {
  constexpr expected(R v) : value(v) {}
  constexpr expected(encoded e) : value(e), how(match::encoding) {
    static_assert(std::is_same_v<R, float>, "an encoding names a float result");
  }
  static constexpr expected from_reference() {
    expected e{R()};
    e.how = match::reference;
    return e;
  }
  R value;
  match how = match::value;
};

template <class F>
struct row;
template <class R, class X>
struct row<R(X)> {
  X x;
  expected<R> result;
  int err = 0;  // 0: errno left unchanged
};
template <class R, class X, class Y>
struct row<R(X, Y)> {
  X x;
  Y y;
  expected<R> result;
  int err = 0;
};

// A row of a one-argument table whose result must lie within the table's
// tolerance of its reference.
struct near_row {
  long double x;
  int err;
  template <class R, class X>
  constexpr operator row<R(X)>() const {
    return {static_cast<X>(x), expected<R>::from_reference(), err};
  }
};
inline near_row near(long double x, int err = 0) { return {x, err}; }

// The rows of a table: a braced list, an array or a vector.
template <class F>
class table {
 public:
  table(std::initializer_list<row<F>> rows) : rows_(rows.begin(), rows.size()) {}
  table(const std::vector<row<F>>& rows) : rows_(rows) {}
  template <std::size_t N>
  table(const row<F> (&rows)[N]) : rows_(rows) {}
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::span<const row<F>> rows_;
};

// Distance of `got` from the long double reference in units of the last
// place of the reference rounded to T (the smallest subnormal below normal).
template <class T>
double ulps(T got, long double ref) {
  const T r = static_cast<T>(ref);
  int e;
  std::frexp(std::fabs(r), &e);
  const long double ulp = std::fabs(r) < std::numeric_limits<T>::min()
                              ? static_cast<long double>(std::numeric_limits<T>::denorm_min())
                              : std::ldexp(1.0L, e - std::numeric_limits<T>::digits);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / ulp);
}

namespace detail {

using reference_fn = long double (*)(long double);

template <class R>
std::string show(R v) {
  if constexpr (std::is_floating_point_v<R>)
    return describe(v);
  else if constexpr (std::is_same_v<R, bool>)
    return v ? "true" : "false";
  else
    return std::to_string(v);
}

// "unchanged" for the sentinel, else errno's name ("EDOM", "ERANGE", "other (12)").
inline std::string show_errno(int e) {
  if (e == errno_sentinel) return "unchanged";
  const std::string name = ormix_tools::errno_name(e);
  return name == "other" ? name + " (" + std::to_string(e) + ")" : name;
}

}  // namespace detail

// A call's outcome: "0x1p+0 [0x3f800000], errno unchanged".
template <class R>
std::string describe(const outcome<R>& o) {
  return detail::show(o.value) + ", errno " + detail::show_errno(o.err);
}

namespace detail {

template <class R, class X>
std::string call_text(const char* name, const row<R(X)>& c) {
  return std::string(name) + "(" + show(c.x) + ")";
}
template <class R, class X, class Y>
std::string call_text(const char* name, const row<R(X, Y)>& c) {
  return std::string(name) + "(" + show(c.x) + ", " + show(c.y) + ")";
}

template <class R, class X>
outcome<R> run(R (*f)(X), const row<R(X)>& c) {
  return observe(f, c.x);
}
template <class R, class X, class Y>
outcome<R> run(R (*f)(X, Y), const row<R(X, Y)>& c) {
  return observe(f, c.x, c.y);
}

// Empty if `got` is what `want` asks for, else what differs.
template <class R, class F>
std::string result_mismatch(const expected<R>& want, R got, const row<F>& c, reference_fn ref,
                            double tolerance) {
  if constexpr (std::is_floating_point_v<R>) {
    switch (want.how) {
      case match::value:
        if (same_value(want.value, got)) return {};
        break;
      case match::encoding:
        if (bits(want.value) == bits(got)) return {};
        break;
      case match::reference: {
        if (ref == nullptr) return ", but the table has no reference";
        const long double r = ref(static_cast<long double>(c.x));
        const double d = ulps(got, r);
        if (d <= tolerance) return {};
        char buf[160];
        std::snprintf(buf, sizeof buf, ", %.3g ulps from the reference %s (tolerance %g)", d,
                      describe(r).c_str(), tolerance);
        return buf;
      }
    }
  } else if (want.value == got) {
    return {};
  }
  return ", expected " + show(want.value);
}

template <class R, class... A>
void check_rows(const char* name, R (*f)(A...), reference_fn ref, double tolerance,
                const table<R(A...)>& rows, const char* file, int line) {
  for (const row<R(A...)>& c : rows) {
    const outcome<R> got = run(f, c);
    const std::string wrong = result_mismatch(c.result, got.value, c, ref, tolerance);
    if (!wrong.empty())
      ADD_FAILURE_AT(file, line) << call_text(name, c) << " = " << show(got.value) << wrong;
    const int want_err = c.err ? c.err : errno_sentinel;
    if (c.err != errno_unchecked && got.err != want_err)
      ADD_FAILURE_AT(file, line) << call_text(name, c) << ": errno " << show_errno(got.err)
                                 << ", expected " << show_errno(want_err);
  }
}

}  // namespace detail

// Every row of `rows` through f: its result and its errno.  A failure names
// the function, the arguments and the line of the call.
template <class R, class... A>
void check(const char* name, R (*f)(A...), std::type_identity_t<table<R(A...)>> rows,
           const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  detail::check_rows(name, f, nullptr, 0, rows, file, line);
}

// The same where `near` rows ask for a result within `tolerance` ulps of
// ref(x).
template <class R, class X>
void check(const char* name, R (*f)(X), detail::reference_fn ref, double tolerance,
           std::type_identity_t<table<R(X)>> rows, const char* file = __builtin_FILE(),
           int line = __builtin_LINE()) {
  detail::check_rows(name, f, ref, tolerance, rows, file, line);
}

// One function of a table with a column per function: its argument from
// the member `arg`, its expected result from the member `result`, errno left
// unchanged.
template <class R, class X, class Cases, class C, class A, class M>
void check_column(const char* name, R (*f)(X), const Cases& cases, A C::*arg, M C::*result,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  std::vector<row<R(X)>> rows;
  for (const C& c : cases) rows.push_back({static_cast<X>(c.*arg), static_cast<R>(c.*result)});
  check(name, f, rows, file, line);
}

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_TABLE_CHECK_HPP
