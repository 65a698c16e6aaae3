// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/erf.hpp: error function and its complement --===//
//
// One core for both functions, tuned for a 53-bit significand and evaluated
// in double for a float argument:
//   0 <= z < 1e-10     erf(z) = 2z/sqrt(pi): the next term, -2z^3/(3 sqrt(pi)),
//                      is below 2^-68 relative
//   1e-10 <= z < 0.5   erf(z) = z (Y + P(z^2)/Q(z^2))
//   0.5 <= z < L       erfc(z) = exp(-z^2)/z (Y + P(s)/Q(s)) on [0.5, 1.5),
//                      [1.5, 2.5), [2.5, 4.5) and [4.5, L), with s = z - 0.5,
//                      z - 1.5, z - 3.5 and 1/z
//   z >= L             erf(z) = 1, erfc(z) = 0
// and 1 minus the value where the other function was asked for; negative z by
// symmetry.  L is 5.80000019073486328125 for erf (from there erfc(z) is
// below 2.4e-16, a couple of ulps of 1 in double and far below float's) and 28
// for erfc (from 27.23 up erfc(z) is below half of double's smallest
// subnormal).  Below 0.5 erf is the smaller of the two, above it erfc, so
// the subtraction from 1 never cancels.
// Y of each interval is a short binary constant near the mean of the
// function there; P/Q a rational fit of the rest, good to 2^-52.6 to
// 2^-56.5 relative by interval (measured, at each table).
// Every digit of the coefficients is part of the results.
// Rounded once to float, erff is correctly rounded on all 2^32 inputs and
// erfcf on all but one (measured by ormix-math accuracy); their bounds are
// recorded in test/accuracy/bounds.txt.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_ERF_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_ERF_HPP

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "ormix/math/policies/call_path.hpp"
#include "ormix/math/policies/error_handling.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/fpclassify.hpp"
#include "ormix/math/tools/big_constant.hpp"
#include "ormix/math/tools/config.hpp"
#include "ormix/math/tools/float_layout.hpp"
#include "ormix/math/tools/platform_call.hpp"
#include "ormix/math/tools/polynomial.hpp"
#include "ormix/math/tools/promotion.hpp"
#include "ormix/math/tools/scale.hpp"
#include "ormix/math/tools/warm_up.hpp"

namespace ormix::math {

template <class T, class Policy>
typename tools::promote_args<T>::type erf(T z, const Policy&);

namespace detail {

// The texts of the two functions' narrowings.
inline constexpr const char* erf_function = "ormix::math::erf<%1%>(%1%, %1%)";
inline constexpr const char* erfc_function = "ormix::math::erfc<%1%>(%1%, %1%)";

// exp(-z*z) for z > 0 without the rounding error of z*z in the exponent:
// z = h + l with h the leading 26 bits of z, so h*h and 2*h*l are exact and
// d = z*z - round(z*z) is recovered.  frexp and ldexp are exact exponent
// edits for every z here (tools/scale.hpp), no platform call.
// From z = 27.29713 up (below erfc's end at 28; from 26.62 where the thread
// flushes subnormals) exp(-z*z) is zero and erfc's 0 stands for an
// underflowed value: that is reported here, ERANGE.  Nothing the platform's
// exp says is kept (a libm may report ERANGE for its subnormal values too).
template <class T, class Policy>
inline T exp_minus_square(T z, const Policy& pol) {
  int e;
  const T m = tools::frexp(z, e);
  const T h = tools::ldexp(floor_bits(tools::ldexp(m, 26)), e - 26);
  const T l = z - h;
  const T q = z * z;
  const T d = ((h * h - q) + (2 * h) * l) + l * l;
  const T eq = tools::platform_call([q] { return std::exp(-q); });
  const T ed = tools::platform_call([d] { return std::exp(-d); });
  if (ORMIX_MATH_UNLIKELY(eq == 0)) policies::raise_underflow_error<T>(erfc_function, nullptr, pol);
  return eq * ed;
}

// Y + P(s)/Q(s): the quotient added to Y.
template <std::size_t NP, std::size_t NQ, class T>
inline T y_plus_ratio(double Y, const T (&P)[NP], const T (&Q)[NQ], T s) {
  return Y + tools::evaluate_polynomial(P, s) / tools::evaluate_polynomial(Q, s);
}

template <class T, class Policy>
T erf_imp(T z, bool invert, const Policy& pol, const precision_tag<53>& tag) {
  if (ORMIX_MATH_UNLIKELY(ormix::math::isnan(z)))
    return policies::raise_denorm_error<T>("ormix::math::erf<%1%>(%1%)",
                                           "Expected a finite argument but got %1%", z, pol);
  // erf is odd; erfc(z) = 2 - erfc(-z), or 1 + erf(-z) while -z < 0.5, where
  // erf is the smaller of the two.
  if (z < 0) {
    if (!invert) return -erf_imp(T(-z), invert, pol, tag);
    if (z < T(-0.5)) {
      // 2 - erfc(-z) lies in (1, 2]: never an error.  From -z = 27.2971 up
      // the exp(-z*z) inside erfc(-z) underflows to zero and erfc(-z)
      // reports ERANGE, which is not this call's report.  Below -26, a
      // little before exp(-z*z) can leave the normal range (at -26.62),
      // errno is kept as it was.
      if (ORMIX_MATH_UNLIKELY(z < T(-26)))
        return tools::without_platform_errno([&] { return 2 - erf_imp(T(-z), invert, pol, tag); });
      return 2 - erf_imp(T(-z), invert, pol, tag);
    }
    return 1 + erf_imp(T(-z), false, pol, tag);
  }

  // Whether the interval's value is of the function not asked for, so that 1
  // minus it is returned: the interval below 0.5 gives erf, the others erfc.
  bool take_complement;
  T result;
  if (z < T(0.5)) {
    take_complement = invert;
    // Below 1e-10 the cubic term of erf's series is below 2^-68 relative.
    if (z < T(1e-10)) {
      if (z == 0) {
        result = T(0);
      } else {
        // 2z/sqrt(pi) as 1.125 z + c z with c = 2/sqrt(pi) - 1.125: 1.125 z is
        // exact, so only the small product c z and the sum are rounded.
        // c is the double nearest 2/sqrt(pi) - 1.125; (1.125 + c) z is erf(z) to 2^-62.6 relative
        // below 1e-10, measured by scripts/table_provenance.py.
        static const T c = ORMIX_MATH_BIG(T, 0.003379167095512573896158903121545171688);
        result = static_cast<T>(T(1.125) * z + z * c);
      }
    } else {
      // erf(z) ~ z (Y + P(s)/Q(s)), s = z^2, 1e-10 <= z < 0.5; P degree 4, Q degree 4; max relative
      // error 2^-55.7 (2^-55.9 with the decimals as written), measured by
      // scripts/table_provenance.py.
      static constexpr double Y = 0x1.0b81cp+0;  // 1.044948577880859375
      static const T P[] = {ORMIX_MATH_BIG(T, 0.0834305892146531832907),
                            ORMIX_MATH_BIG(T, -0.338165134459360935041),
                            ORMIX_MATH_BIG(T, -0.0509990735146777432841),
                            ORMIX_MATH_BIG(T, -0.00772758345802133288487),
                            ORMIX_MATH_BIG(T, -0.000322780120964605683831)};
      static const T Q[] = {ORMIX_MATH_BIG(T, 1.0), ORMIX_MATH_BIG(T, 0.455004033050794024546),
                            ORMIX_MATH_BIG(T, 0.0875222600142252549554),
                            ORMIX_MATH_BIG(T, 0.00858571925074406212772),
                            ORMIX_MATH_BIG(T, 0.000370900071787748000569)};
      const T zz = z * z;
      result = z * y_plus_ratio(Y, P, Q, zz);
    }
  } else if (invert ? (z < 28) : (z < T(0x1.733334p+2))) {  // 5.80000019073486328125
    // erfc(z); the caller who asked for erf gets 1 minus it.
    take_complement = !invert;
    if (z < T(1.5)) {
      // erfc(z) ~ exp(-z^2)/z (Y + P(s)/Q(s)), s = z - 0.5, 0.5 <= z < 1.5; P degree 5, Q degree 6;
      // max relative error 2^-52.6, at z = 0.5 (2^-52.9 with the decimals as written), measured by
      // scripts/table_provenance.py.
      static constexpr double Y = 0x1.9fadap-2;  // 0.405935764312744140625
      static const T P[] = {ORMIX_MATH_BIG(T, -0.098090592216281240205),
                            ORMIX_MATH_BIG(T, 0.178114665841120341155),
                            ORMIX_MATH_BIG(T, 0.191003695796775433986),
                            ORMIX_MATH_BIG(T, 0.0888900368967884466578),
                            ORMIX_MATH_BIG(T, 0.0195049001251218801359),
                            ORMIX_MATH_BIG(T, 0.00180424538297014223957)};
      static const T Q[] = {ORMIX_MATH_BIG(T, 1.0),
                            ORMIX_MATH_BIG(T, 1.84759070983002217845),
                            ORMIX_MATH_BIG(T, 1.42628004845511324508),
                            ORMIX_MATH_BIG(T, 0.578052804889902404909),
                            ORMIX_MATH_BIG(T, 0.12385097467900864233),
                            ORMIX_MATH_BIG(T, 0.0113385233577001411017),
                            ORMIX_MATH_BIG(T, 0.337511472483094676155e-5)};
      const T s = z - T(0.5);
      const T r = y_plus_ratio(Y, P, Q, s);
      // z*z < 2.25 here: its rounding changes exp(-z*z) by at most 2^-52
      // relative.  From 1.5 up that error grows with z*z, and
      // exp_minus_square removes it.  Nothing is in error here, so errno is
      // kept around the platform's exp.
      result = (tools::platform_call([z] { return std::exp(-z * z); }) / z) * r;
    } else if (z < T(2.5)) {
      // erfc(z) ~ exp(-z^2)/z (Y + P(s)/Q(s)), s = z - 1.5, 1.5 <= z < 2.5; P degree 5, Q degree 5;
      // max relative error 2^-56.5 (2^-56.8 with the decimals as written), measured by
      // scripts/table_provenance.py.
      static constexpr double Y = 0x1.0371ep-1;  // 0.50672817230224609375
      static const T P[] = {ORMIX_MATH_BIG(T, -0.0243500476207698441272),
                            ORMIX_MATH_BIG(T, 0.0386540375035707201728),
                            ORMIX_MATH_BIG(T, 0.04394818964209516296),
                            ORMIX_MATH_BIG(T, 0.0175679436311802092299),
                            ORMIX_MATH_BIG(T, 0.00323962406290842133584),
                            ORMIX_MATH_BIG(T, 0.000235839115596880717416)};
      static const T Q[] = {ORMIX_MATH_BIG(T, 1.0),
                            ORMIX_MATH_BIG(T, 1.53991494948552447182),
                            ORMIX_MATH_BIG(T, 0.982403709157920235114),
                            ORMIX_MATH_BIG(T, 0.325732924782444448493),
                            ORMIX_MATH_BIG(T, 0.0563921837420478160373),
                            ORMIX_MATH_BIG(T, 0.00410369723978904575884)};
      const T s = z - T(1.5);
      const T r = y_plus_ratio(Y, P, Q, s);
      result = (exp_minus_square(z, pol) / z) * r;
    } else if (z < T(4.5)) {
      // erfc(z) ~ exp(-z^2)/z (Y + P(s)/Q(s)), s = z - 3.5, 2.5 <= z < 4.5; P degree 5, Q degree 5;
      // max relative error 2^-54.5 (2^-55.0 with the decimals as written), measured by
      // scripts/table_provenance.py.
      static constexpr double Y = 0x1.14c64p-1;  // 0.5405750274658203125
      static const T P[] = {ORMIX_MATH_BIG(T, 0.00295276716530971662634),
                            ORMIX_MATH_BIG(T, 0.0137384425896355332126),
                            ORMIX_MATH_BIG(T, 0.00840807615555585383007),
                            ORMIX_MATH_BIG(T, 0.00212825620914618649141),
                            ORMIX_MATH_BIG(T, 0.000250269961544794627958),
                            ORMIX_MATH_BIG(T, 0.113212406648847561139e-4)};
      static const T Q[] = {ORMIX_MATH_BIG(T, 1.0),
                            ORMIX_MATH_BIG(T, 1.04217814166938418171),
                            ORMIX_MATH_BIG(T, 0.442597659481563127003),
                            ORMIX_MATH_BIG(T, 0.0958492726301061423444),
                            ORMIX_MATH_BIG(T, 0.0105982906484876531489),
                            ORMIX_MATH_BIG(T, 0.000479411269521714493907)};
      const T s = z - T(3.5);
      const T r = y_plus_ratio(Y, P, Q, s);
      result = (exp_minus_square(z, pol) / z) * r;
    } else {
      // erfc(z) ~ exp(-z^2)/z (Y + P(s)/Q(s)), s = 1/z, 4.5 <= z < 28 (erf: up to 5.8); P degree 6,
      // Q degree 6; max relative error 2^-54.1 on all of it, as stored and with the decimals as
      // written, measured by scripts/table_provenance.py.
      static constexpr double Y = 0x1.1da64p-1;  // 0.5579090118408203125
      static const T P[] = {
          ORMIX_MATH_BIG(T, 0.00628057170626964891937), ORMIX_MATH_BIG(T, 0.0175389834052493308818),
          ORMIX_MATH_BIG(T, -0.212652252872804219852),  ORMIX_MATH_BIG(T, -0.687717681153649930619),
          ORMIX_MATH_BIG(T, -2.5518551727311523996),    ORMIX_MATH_BIG(T, -3.22729451764143718517),
          ORMIX_MATH_BIG(T, -2.8175401114513378771)};
      static const T Q[] = {ORMIX_MATH_BIG(T, 1.0),
                            ORMIX_MATH_BIG(T, 2.79257750980575282228),
                            ORMIX_MATH_BIG(T, 11.0567237927800161565),
                            ORMIX_MATH_BIG(T, 15.930646027911794143),
                            ORMIX_MATH_BIG(T, 22.9367376522880577224),
                            ORMIX_MATH_BIG(T, 13.5064170191802889145),
                            ORMIX_MATH_BIG(T, 5.48409182238641741584)};
      const T s = 1 / z;
      const T r = y_plus_ratio(Y, P, Q, s);
      result = (exp_minus_square(z, pol) / z) * r;
    }
  } else {
    // Beyond L (+inf included): erfc is 0, erf is 1.
    result = 0;
    take_complement = !invert;
  }

  if (take_complement) result = 1 - result;
  return result;
}

// Load-time warm-up: evaluates erf at one argument in each interval, so that
// every coefficient table is built before the library's functions can be
// called.
template <class T, class Policy, class Tag>
struct erf_initializer {
  struct init {
    init() {
      const tools::warm_up_environment env;
      do_init(Tag());
    }
    static void do_init(const precision_tag<53>&) {
      ormix::math::erf(static_cast<T>(1e-12), Policy());
      ormix::math::erf(static_cast<T>(0.25), Policy());
      ormix::math::erf(static_cast<T>(1.25), Policy());
      ormix::math::erf(static_cast<T>(2.25), Policy());
      ormix::math::erf(static_cast<T>(4.25), Policy());
      ormix::math::erf(static_cast<T>(5.25), Policy());
    }
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class T, class Policy, class Tag>
const typename erf_initializer<T, Policy, Tag>::init erf_initializer<T, Policy, Tag>::initializer;

template <class T, class Policy>
inline typename tools::promote_args<T>::type erf_or_erfc(T z, bool complement,
                                                         const char* function) {
  return policies::evaluate_narrowed<T, Policy>(z, function, [complement](auto v, const auto& pol) {
    using value_type = decltype(v);
    using tag = precision_tag<std::numeric_limits<value_type>::digits>;
    erf_initializer<value_type, std::decay_t<decltype(pol)>, tag>::force_instantiate();
    return erf_imp(v, complement, pol, tag());
  });
}

}  // namespace detail

template <class T, class Policy>
inline typename tools::promote_args<T>::type erf(T z, const Policy&) {
  return detail::erf_or_erfc<T, Policy>(z, false, detail::erf_function);
}

template <class T, class Policy>
inline typename tools::promote_args<T>::type erfc(T z, const Policy&) {
  return detail::erf_or_erfc<T, Policy>(z, true, detail::erfc_function);
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_ERF_HPP
