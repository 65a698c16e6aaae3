// SPDX-License-Identifier: MIT
//===-- tools/accuracy/reference.hpp: correctly rounded reference results on MPFR --===//
//
// For every real-valued export, the correctly rounded float (round to nearest)
// of the mathematical function, and the exact error of a float result in
// units of the last place of that correct result.  Test and tool code only;
// the library never links MPFR.
#ifndef ORMIX_TOOLS_ACCURACY_REFERENCE_HPP
#define ORMIX_TOOLS_ACCURACY_REFERENCE_HPP

#include <cstdint>
// mpfr.h declares its intmax_t functions only after <cstdint> (this comment
// keeps the two in that order).
#include <mpfr.h>

#include <span>
#include <string_view>

#include "exports.hpp"

namespace ormix_accuracy {

using ormix_tools::args;

enum class result_kind {
  real,     // a float result
  integer,  // lround, llround: an integer, unspecified when out of range
};

// The mathematical function behind one export.
struct ref_function {
  std::string_view name;  // the export's C99 name, as in the registry
  int arity;
  result_kind kind;
  // f(a) rounded to the precision of rop in round-to-nearest; returns the
  // ternary value (0: exact).  Null for the functions computed bit-exactly.
  int (*eval)(mpfr_ptr rop, const args& a);
  // Exact reference without MPFR (copysign, nextafter, nexttoward), or null.
  float (*exact)(const args& a);
  // A fast reference in double, far more accurate than float, used to screen
  // inputs; null where there is none (the exact functions).
  double (*screen)(const args& a);
  // Integer range of lround / llround.
  long long int_min, int_max;
};

std::span<const ref_function> ref_functions();
const ref_function* find_ref_function(std::string_view name);

// Classes of disagreement that are not a number of ULPs.
enum class special_kind {
  none,
  nan_vs_number,  // one result is NaN, the other is not
  inf_vs_finite,  // one result is infinite, the other finite
  zero_sign,      // zeros of different signs
};
const char* special_name(special_kind k);

// One evaluation settled against the reference.
struct verdict {
  float correct = 0;        // real: the correctly rounded result
  long long correct_i = 0;  // integer: the correct result (when in range)
  bool in_range = true;     // integer: false when the correct value does not fit
                            // (the result is then unspecified and any value conforms)
  bool correctly_rounded = false;
  double ulp_error = 0;  // exact, in ULPs of the correct result
  special_kind special = special_kind::none;
};

// Units of the last place of a finite float: 2^(e-23) for a normal value of
// exponent e, 2^-149 for zero and subnormals.
double ulp_of(float correct);

// A per-thread MPFR workspace.
class reference {
 public:
  reference();
  ~reference();
  reference(const reference&) = delete;
  reference& operator=(const reference&) = delete;

  // The correctly rounded float of f(a), raising the working precision until
  // the rounding is certain (from 64 bits up to `max_precision`).  Keeps the
  // high-precision value for ulp_error.  Real-valued functions only.
  float correct(const ref_function& f, const args& a, long max_precision = 1 << 14);

  // The exact error of `got` against the value of the last correct() call, in
  // ULPs of `correct` (finite got and correct only).
  double ulp_error(float got, float correct);

  // The working precision the last correct() call needed.
  long last_precision() const { return last_prec_; }

  // A complete verdict on a real result.
  verdict judge(const ref_function& f, const args& a, float got);
  // ... and on an integer result.
  verdict judge_integer(const ref_function& f, const args& a, long long got);

 private:
  mpfr_t value_, diff_;
  long last_prec_ = 0;
  bool value_exact_ = false;  // last correct() came from an exact function
  float exact_value_ = 0;
};

// The special-value class of a real result against the correct one, or none
// when both are numbers that can be compared in ULPs.
special_kind classify_pair(float got, float correct);

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_REFERENCE_HPP
