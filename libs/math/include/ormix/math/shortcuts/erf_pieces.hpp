// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/erf_pieces.hpp: piecewise tables for erf and erfc --===//
//
// Used by the shortcuts of erff (erf.hpp) and erfcf (erfc.hpp): the generated
// coefficient arrays, one per piece, gathered into one contiguous table per
// function so that a piece is one indexed load away.  A piece's polynomial is
// evaluated by polynomial.hpp.
#ifndef ORMIX_MATH_SHORTCUTS_ERF_PIECES_HPP
#define ORMIX_MATH_SHORTCUTS_ERF_PIECES_HPP

#include <cstddef>

#include "ormix/math/shortcuts/polynomial.hpp"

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

}  // namespace ormix::math::shortcuts::erf_detail

#endif  // ORMIX_MATH_SHORTCUTS_ERF_PIECES_HPP
