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

// Each shortcut with its export, the documented path (documented.hpp), the
// function in long double and the benchmark's range, in order of name.
const std::vector<shortcut_case>& shortcut_cases() {
  namespace s = ormix::math::shortcuts;
  namespace d = documented;
  static const std::vector<shortcut_case> cases = {
      make_case<s::acosh>("acoshf", ormix_acoshf, d::acoshf, acoshl, 1, 100),
      make_case<s::asinh>("asinhf", ormix_asinhf, d::asinhf, asinhl, -100, 100),
      make_case<s::atanh>("atanhf", ormix_atanhf, d::atanhf, atanhl, -0.99f, 0.99f),
      make_case<s::cbrt>("cbrtf", ormix_cbrtf, d::cbrtf, cbrtl, -1000, 1000),
      make_case<s::erfc>("erfcf", ormix_erfcf, d::erfcf, erfcl, -2, 10),
      make_case<s::erf>("erff", ormix_erff, d::erff, erfl, -4, 4),
      make_case<s::expm1>("expm1f", ormix_expm1f, d::expm1f, expm1l, -10, 10),
      make_case<s::lgamma>("lgammaf", ormix_lgammaf, d::lgammaf, lgammal, -10, 100),
      make_case<s::tgamma>("tgammaf", ormix_tgammaf, d::tgammaf, tgammal, -10, 34),
  };
  return cases;
}

}  // namespace ormix_test
