// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/erf_pieces.hpp: piecewise tables for erf and erfc --===//
//
// Used by the shortcuts of erff (erf.hpp) and erfcf (erfc.hpp): the generated
// coefficient arrays, one per piece, gathered into one contiguous table per
// function so that a piece is one indexed load away; and the Estrin-form
// evaluation of a piece's polynomial.
#ifndef ORMIX_MATH_SHORTCUTS_ERF_PIECES_HPP
#define ORMIX_MATH_SHORTCUTS_ERF_PIECES_HPP

#include <cstddef>

namespace ormix::math::shortcuts::erf_detail {

template <std::size_t N>
struct piece {
  double c[N];
};

// The coefficients a, in ascending powers, placed from power Shift on.
template <std::size_t N, std::size_t Shift = 0, std::size_t M>
constexpr piece<N> make_piece(const double (&a)[M]) {
  static_assert(M + Shift <= N, "the piece has room for every coefficient");
  piece<N> p{};
  for (std::size_t i = 0; i < M; ++i) p.c[i + Shift] = a[i];
  return p;
}

// c[0] + c[1] t + ... + c[5] t^5
inline double estrin6(const double* c, double t) noexcept {
  const double t2 = t * t;
  const double t4 = t2 * t2;
  return (c[0] + c[1] * t) + t2 * (c[2] + c[3] * t) + t4 * (c[4] + c[5] * t);
}

// c[0] + c[1] t + ... + c[9] t^9
inline double estrin10(const double* c, double t) noexcept {
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double t8 = t4 * t4;
  const double low = (c[0] + c[1] * t) + t2 * (c[2] + c[3] * t);
  const double high = (c[4] + c[5] * t) + t2 * (c[6] + c[7] * t);
  return (low + t4 * high) + t8 * (c[8] + c[9] * t);
}

}  // namespace ormix::math::shortcuts::erf_detail

#endif  // ORMIX_MATH_SHORTCUTS_ERF_PIECES_HPP
