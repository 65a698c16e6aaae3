// SPDX-License-Identifier: MIT
//===-- ormix::math::tr1 classification of float, C++ exports --===//
#include "ormix/math/tr1_c99f.h"
#include "ormix/math/special_functions/fpclassify.hpp"

namespace ormix::math::tr1 {

template <class T>
bool signbit(T x) {
  return ormix::math::signbit(x) != 0;
}
template <class T>
int fpclassify(T x) {
  return ormix::math::fpclassify(x);
}
template <class T>
bool isfinite(T x) {
  return ormix::math::isfinite(x);
}
template <class T>
bool isinf(T x) {
  return ormix::math::isinf(x);
}
template <class T>
bool isnan(T x) {
  return ormix::math::isnan(x);
}
template <class T>
bool isnormal(T x) {
  return ormix::math::isnormal(x);
}

template ORMIX_MATH_API bool signbit<float>(float);
template ORMIX_MATH_API int fpclassify<float>(float);
template ORMIX_MATH_API bool isfinite<float>(float);
template ORMIX_MATH_API bool isinf<float>(float);
template ORMIX_MATH_API bool isnan<float>(float);
template ORMIX_MATH_API bool isnormal<float>(float);

}  // namespace ormix::math::tr1
