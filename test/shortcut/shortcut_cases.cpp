// SPDX-License-Identifier: MIT
#include "shortcut_cases.hpp"

#include <cmath>

#include "documented.hpp"
#include "ormix/math/shortcuts/acosh.hpp"
#include "ormix/math/shortcuts/asinh.hpp"
#include "ormix/math/shortcuts/atanh.hpp"
#include "ormix/math/shortcuts/cbrt.hpp"
#include "ormix/math/shortcuts/erf.hpp"
#include "ormix/math/shortcuts/erfc.hpp"
#include "ormix/math/shortcuts/expm1.hpp"
#include "ormix/math/shortcuts/lgamma.hpp"
#include "ormix/math/shortcuts/tgamma.hpp"

namespace ormix_test {

namespace {

namespace om = ormix::math;

// The checked narrowing of an export, with its function's text.
template <const char* const* Function>
struct checked : om::shortcuts::checked_narrowing<om::policies::c_call_policy> {
  // Function points to the variable that holds the text, since a string literal cannot be a
  // template argument. It is dereferenced at each construction and must not be null. The default
  // constructor is required: variant_call and fused_call create the narrowing as Narrow{}.
  checked() : checked_narrowing{*Function} {}
};

}  // namespace

// Each shortcut with its export's narrowing, its documented path
// (documented.hpp), the export, the function in long double and the
// benchmark's range, in order of name.
const std::vector<shortcut_case>& shortcut_cases() {
  namespace s = om::shortcuts;
  namespace d = documented;
  namespace f = om::detail;
  using om::shortcuts::plain_narrowing;
  static const std::vector<shortcut_case> cases = {
      make_case<s::acosh, checked<&f::acosh_function>, d::acoshf>("acoshf", ormix_acoshf, acoshl, 1,
                                                                  100),
      make_case<s::asinh, checked<&f::asinh_function>, d::asinhf>("asinhf", ormix_asinhf, asinhl,
                                                                  -100, 100),
      make_case<s::atanh, checked<&f::atanh_function>, d::atanhf>("atanhf", ormix_atanhf, atanhl,
                                                                  -0.99f, 0.99f),
      make_case<s::cbrt, plain_narrowing, d::cbrtf>("cbrtf", ormix_cbrtf, cbrtl, -1000, 1000),
      make_case<s::erfc, checked<&f::erfc_function>, d::erfcf>("erfcf", ormix_erfcf, erfcl, -2, 10),
      make_case<s::erf, checked<&f::erf_function>, d::erff>("erff", ormix_erff, erfl, -4, 4),
      make_case<s::expm1, checked<&f::expm1_function>, d::expm1f>("expm1f", ormix_expm1f, expm1l,
                                                                  -10, 10),
      make_case<s::lgamma, checked<&f::lgamma_function>, d::lgammaf>("lgammaf", ormix_lgammaf,
                                                                     lgammal, -10, 100),
      make_case<s::tgamma, checked<&f::tgamma_function>, d::tgammaf>("tgammaf", ormix_tgammaf,
                                                                     tgammal, -10, 34),
  };
  return cases;
}

}  // namespace ormix_test
