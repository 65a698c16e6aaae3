// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/big_constant.hpp: coefficients written in extended precision --===//
#ifndef ORMIX_MATH_TOOLS_BIG_CONSTANT_HPP
#define ORMIX_MATH_TOOLS_BIG_CONSTANT_HPP

#include <type_traits>

namespace ormix::math::tools {

// A coefficient written as a 64-bit-significand literal, rounded to T in the
// current rounding mode.  The decimal text (the digits the literal was written
// from) and the two tags are the tables' fixed way of writing a coefficient;
// for double only the literal's value is read.
template <class T>
inline T make_big_value(long double v, const char* /*text*/, const std::true_type&,
                        const std::false_type&) {
  return static_cast<T>(v);
}

}  // namespace ormix::math::tools

// A coefficient from its 64-bit-significand literal, rounded to T, with the
// literal's text beside it.
#define ORMIX_MATH_BIG(T, x) \
  ::ormix::math::tools::make_big_value<T>(x##L, #x, std::true_type(), std::false_type())

#endif  // ORMIX_MATH_TOOLS_BIG_CONSTANT_HPP
