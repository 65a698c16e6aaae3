// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/gamma/lgamma.hpp: log|gamma| --===//
//
// log|gamma(z)|, evaluated in double for a float argument and narrowed.
// lgamma_imp picks by the argument:
//   a negative integer, -inf, a zero   pole error
//   z <= -2^-26                        reflection: log(pi) - lgamma(-z) - log|sinpx(z)|
//   |z| < 2^-26                        log|1/z - euler| (-log|z| where 1/z overflows)
//   2^-26 <= z < 15                    rational approximations near the zeros at
//                                      1 and 2 (lgamma_small_imp), with recurrence;
//                                      they keep the relative accuracy where
//                                      the result is near 0
//   15 <= z < 100                      log(gamma(z)): lgamma(15) = 25.19, so a
//                                      relative error e of gamma(z) is a
//                                      relative error below e/25 of the
//                                      logarithm, and gamma(100) = 9.3e155 is
//                                      far from overflow (from 171.62)
//   z >= 100 (NaN and +inf too)        (z - 0.5)(log(z + g - 0.5) - 1)
//                                      + log(lanczos_sum_expG_scaled(z)), which
//                                      never forms gamma(z)
// The sign of gamma(z) goes through an optional pointer, part of the generic
// function's interface; the export passes none (C99's lgammaf has no sign
// output), and the warm-up none either.  The rational approximations are
// minimax fits for a 64-bit significand (evaluated in double); the Lanczos
// sums are those of tgamma.
// The double result is rounded once to float: lgammaf is correctly rounded
// but for 3 of the 2^32 inputs, where that result lies within a hair of a
// midpoint.  ormix-math accuracy measures it; test/accuracy/bounds.txt
// records the bound.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_LGAMMA_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_LGAMMA_HPP

#include <cmath>
#include <type_traits>

#include "ormix/math/constants/constants.hpp"
#include "ormix/math/policies/call_path.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/gamma/gamma.hpp"
#include "ormix/math/special_functions/gamma/sinpx.hpp"
#include "ormix/math/special_functions/lanczos.hpp"
#include "ormix/math/tools/big_constant.hpp"
#include "ormix/math/tools/limits.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/polynomial.hpp"
#include "ormix/math/tools/promotion.hpp"
#include "ormix/math/tools/warm_up.hpp"

namespace ormix::math {

template <class T, class Policy>
typename tools::promote_args<T>::type lgamma(T z, int* sign, const Policy&);

namespace detail {

// The text of the function's reports, and of its narrowing.
inline constexpr const char* lgamma_function = "ormix::math::lgamma<%1%>(%1%)";

// The platform's log(v), errno kept: every logarithm lgamma takes is of a
// positive value (+inf and NaN included) and never in error, whatever a libm
// stores in errno.
template <class T>
inline T lgamma_log(T v) {
  return tools::platform_call([v] { return std::log(v); });
}

// log(gamma(z)) for z from 2^-26 up to 15, given z1 = z - 1 and z2 = z - 2
// as computed by the caller.  Rational approximations Y + P(t)/Q(t), scaled
// by the factors that vanish at 1 and 2:
//   [2, 3]     t = z - 2,  z2 (z + 1) (Y + R(t))
//   [1, 1.5]   t = z - 1,  z1 z2 (Y + R(t))
//   (1.5, 2]   t = 2 - z,  z2 z1 (Y + R(t))
// Above 3 the recurrence peels factors off gamma, below 1 it adds one.
// Tuned for a 64-bit significand; evaluated in T.
template <class T>
T lgamma_small_imp(T z, T z1, T z2, const precision_tag<64>&) {
  T result = 0;
  // Below epsilon lgamma(z) = -log(z) to double precision.  The step keeps
  // the function right for every z > 0 on its own; lgamma_imp, its one
  // caller, hands it z >= 2^-26 only.
  if (z < tools::epsilon<T>()) return -lgamma_log(z);
  if (z1 == 0 || z2 == 0) return 0;  // log gamma(1) = log gamma(2) = 0 exactly

  if (z > 2) {
    if (z >= 3) {
      do {
        z -= 1;
        z2 -= 1;
        result += lgamma_log(z);
      } while (z >= 3);
      z2 = z - 2;
    }
    // lgamma(z) ~ (z - 2)(z + 1)(Y + P(t)/Q(t)), t = z - 2, 2 < z < 3; P degree 6, Q degree 7; max
    // relative error 2^-56.2, set by the rounding to double (2^-68.3 with the decimals as
    // written), measured by scripts/table_provenance.py.
    static const T P[] = {ORMIX_MATH_BIG(T, -0.180355685678449379109e-1),
                          ORMIX_MATH_BIG(T, 0.25126649619989678683e-1),
                          ORMIX_MATH_BIG(T, 0.494103151567532234274e-1),
                          ORMIX_MATH_BIG(T, 0.172491608709613993966e-1),
                          ORMIX_MATH_BIG(T, -0.259453563205438108893e-3),
                          ORMIX_MATH_BIG(T, -0.541009869215204396339e-3),
                          ORMIX_MATH_BIG(T, -0.324588649825948492091e-4)};
    static const T Q[] = {ORMIX_MATH_BIG(T, 0.1e1),
                          ORMIX_MATH_BIG(T, 0.196202987197795200688e1),
                          ORMIX_MATH_BIG(T, 0.148019669424231326694e1),
                          ORMIX_MATH_BIG(T, 0.541391432071720958364e0),
                          ORMIX_MATH_BIG(T, 0.988504251128010129477e-1),
                          ORMIX_MATH_BIG(T, 0.82130967464889339326e-2),
                          ORMIX_MATH_BIG(T, 0.224936291922115757597e-3),
                          ORMIX_MATH_BIG(T, -0.223352763208617092964e-6)};
    static constexpr float Y = 0x1.458ecp-3f;  // 0.158963680267333984375
    const T r = z2 * (z + 1);
    const T R = tools::evaluate_polynomial(P, z2) / tools::evaluate_polynomial(Q, z2);
    return (T(Y) * r + r * R) + result;
  }

  if (z < 1) {
    // gamma(z) = gamma(z + 1) / z; the shifted z1 and z2 are the old z and
    // z1, so no rounding of z + 1 - 1 enters.
    result += -lgamma_log(z);
    z2 = z1;
    z1 = z;
    z += 1;
  }
  if (z <= T(1.5)) {
    // lgamma(z) ~ (z - 1)(z - 2)(Y + P(t)/Q(t)), t = z - 1, 1 < z <= 1.5; P degree 6, Q degree 6;
    // max relative error 2^-58.0, set by the rounding to double (2^-67.1 with the decimals as
    // written), measured by scripts/table_provenance.py.
    static const T P[] = {ORMIX_MATH_BIG(T, 0.490622454069039543534e-1),
                          ORMIX_MATH_BIG(T, -0.969117530159521214579e-1),
                          ORMIX_MATH_BIG(T, -0.414983358359495381969e0),
                          ORMIX_MATH_BIG(T, -0.406567124211938417342e0),
                          ORMIX_MATH_BIG(T, -0.158413586390692192217e0),
                          ORMIX_MATH_BIG(T, -0.240149820648571559892e-1),
                          ORMIX_MATH_BIG(T, -0.100346687696279557415e-2)};
    static const T Q[] = {ORMIX_MATH_BIG(T, 0.1e1),
                          ORMIX_MATH_BIG(T, 0.302349829846463038743e1),
                          ORMIX_MATH_BIG(T, 0.348739585360723852576e1),
                          ORMIX_MATH_BIG(T, 0.191415588274426679201e1),
                          ORMIX_MATH_BIG(T, 0.507137738614363510846e0),
                          ORMIX_MATH_BIG(T, 0.577039722690451849648e-1),
                          ORMIX_MATH_BIG(T, 0.195768102601107189171e-2)};
    static constexpr float Y = 0x1.0e6a2p-1f;  // 0.52815341949462890625
    const T R = tools::evaluate_polynomial(P, z1) / tools::evaluate_polynomial(Q, z1);
    const T p = z1 * z2;
    return (T(Y) * p + p * R) + result;
  }
  // lgamma(z) ~ (z - 2)(z - 1)(Y + P(t)/Q(t)), t = 2 - z, 1.5 < z < 2; P degree 5, Q degree 6; max
  // relative error 2^-55.2, set by the rounding to double (2^-67.3 with the decimals as
  // written), measured by scripts/table_provenance.py.
  static const T P[] = {ORMIX_MATH_BIG(T, -0.292329721830270012337e-1),
                        ORMIX_MATH_BIG(T, 0.144216267757192309184e0),
                        ORMIX_MATH_BIG(T, -0.142440390738631274135e0),
                        ORMIX_MATH_BIG(T, 0.542809694055053558157e-1),
                        ORMIX_MATH_BIG(T, -0.850535976868336437746e-2),
                        ORMIX_MATH_BIG(T, 0.431171342679297331241e-3)};
  static const T Q[] = {ORMIX_MATH_BIG(T, 0.1e1),
                        ORMIX_MATH_BIG(T, -0.150169356054485044494e1),
                        ORMIX_MATH_BIG(T, 0.846973248876495016101e0),
                        ORMIX_MATH_BIG(T, -0.220095151814995745555e0),
                        ORMIX_MATH_BIG(T, 0.25582797155975869989e-1),
                        ORMIX_MATH_BIG(T, -0.100666795539143372762e-2),
                        ORMIX_MATH_BIG(T, -0.827193521891290553639e-6)};
  static constexpr float Y = 0x1.cedda0p-2f;  // 0.452017307281494140625
  const T r = z2 * z1;
  const T R = tools::evaluate_polynomial(P, T(-z2)) / tools::evaluate_polynomial(Q, T(-z2));
  return (T(Y) * r + r * R) + result;
}

// Arguments from about 4.874084e25 up (and +inf) leave the unscaled sums of
// the Lanczos approximation; lanczos_sum_expG_scaled then evaluates them
// divided by z^12 and stays finite and positive, so step z >= 100 gives the
// finite log|gamma(z)| there, and +inf for +inf.  Smaller arguments keep the
// unscaled sums.
template <class T, class Policy, class Lanczos>
T lgamma_imp(T z, const Policy& pol, const Lanczos& l, int* sign = nullptr) {
  static const char* const function = lgamma_function;
  T result = 0;
  int sresult = 1;

  if (z <= -tools::root_epsilon<T>()) {
    if (floor_bits(z) == z)
      return policies::raise_pole_error<T>(
          function, "Evaluation of lgamma at a negative integer %1%.", z, pol);
    // log|gamma(z)| = log(pi) - log|gamma(-z)| - log|z sin(pi z)|
    T t = sinpx(z);
    z = -z;
    if (t < 0)
      t = -t;
    else
      sresult = -sresult;
    // log(pi) is the constant, in every build: GCC folds the platform's log
    // of a constant as if rounding to nearest, where a call at run time
    // (Clang, -O0) rounds as the thread does.
    result = (constants::ln_pi<T>() - lgamma_imp(z, pol, l)) - lgamma_log(t);
  } else if (z < tools::root_epsilon<T>()) {
    if (z == 0)
      return policies::raise_pole_error<T>(function, "Evaluation of lgamma at %1%.", z, pol);
    // A constant: divided at run time (Clang, -O0) it raised underflow.
    constexpr T smallest_invertible = 1 / tools::max_value<T>();
    if (std::fabs(z) < smallest_invertible)
      result = -lgamma_log(std::fabs(z));
    else
      result = lgamma_log(std::fabs(1 / z - constants::euler<T>()));
    if (z < 0) sresult = -1;
  } else if (z < 15) {
    result = lgamma_small_imp(z, T(z - 1), T(z - 2), precision_tag<64>());
  } else if (z < 100) {
    result = lgamma_log(gamma_imp(z, pol, l));
  } else {
    result = lgamma_log(z + T(l.g()) - constants::half<T>()) - 1;
    result *= z - T(0.5);
    result = lgamma_log(l.lanczos_sum_expG_scaled(z)) + result;
  }
  if (sign) *sign = sresult;
  return result;
}

// Load-time warm-up: one evaluation in each interval of lgamma_small_imp,
// so that its coefficient tables are built before the library's functions
// can be called.
template <class T, class Policy>
struct lgamma_initializer {
  struct init {
    init() {
      const tools::warm_up_environment env;
      do_init(precision_tag<64>());
    }
    static void do_init(const precision_tag<64>&) {
      ormix::math::lgamma(static_cast<T>(2.5), nullptr, Policy());
      ormix::math::lgamma(static_cast<T>(1.25), nullptr, Policy());
      ormix::math::lgamma(static_cast<T>(1.75), nullptr, Policy());
    }
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class T, class Policy>
const typename lgamma_initializer<T, Policy>::init lgamma_initializer<T, Policy>::initializer;

}  // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type lgamma(T z, int* sign, const Policy&) {
  return policies::evaluate_narrowed<T, Policy>(
      z, detail::lgamma_function, [sign](auto v, const auto& pol) {
        detail::lgamma_initializer<decltype(v), std::decay_t<decltype(pol)>>::force_instantiate();
        return detail::lgamma_imp(v, pol, lanczos::lanczos13m53(), sign);
      });
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type lgamma(T z, const Policy& pol) {
  return ormix::math::lgamma(z, static_cast<int*>(nullptr), pol);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_LGAMMA_HPP
