// SPDX-License-Identifier: MIT
//===-- ormix/math/shortcuts/piece.hpp: a row of a generated polynomial table --===//
//
// scripts/shortcut_coefficients.py writes every polynomial of the shortcuts
// (generated/) as a piece: the interval [lo, hi] it was fitted on, the centre
// its variable is measured from, and its N coefficients in ascending powers,
// evaluated by estrin.hpp.  A piecewise approximation is a constexpr array of
// pieces, one a row, which a shortcut indexes by its argument's bits or by a
// product; the checks below tie that indexing to the rows' intervals at
// compile time.
#ifndef ORMIX_MATH_SHORTCUTS_PIECE_HPP
#define ORMIX_MATH_SHORTCUTS_PIECE_HPP

#include <array>
#include <cstddef>
#include <cstdint>

#include "ormix/math/tools/float_layout.hpp"

namespace ormix::math::shortcuts {

template <int N>
struct piece {
  double lo, hi;
  double centre;
  double c[N];
};

// What the evaluation reads of a piece: its coefficients, then its centre.
// A table of these is the generated table without the intervals, which only
// the compile-time checks read: a cell of 7 coefficients is then 64 bytes,
// and a row's offset a shift.
template <int N>
struct centred_piece {
  double c[N];
  double centre;
};

template <int N, std::size_t M>
constexpr std::array<centred_piece<N>, M> centred(const piece<N> (&rows)[M]) {
  std::array<centred_piece<N>, M> out{};
  for (std::size_t k = 0; k < M; ++k) {
    for (int i = 0; i < N; ++i) out[k].c[i] = rows[k].c[i];
    out[k].centre = rows[k].centre;
  }
  return out;
}

// Whether row k of rows is [first + k step, first + (k + 1) step]: the row of
// x is then floor((x - first) / step).
template <class Rows>
constexpr bool evenly_spaced(const Rows& rows, double first, double step) {
  std::size_t k = 0;
  for (const auto& row : rows) {
    if (row.lo != first + static_cast<double>(k) * step || row.hi != row.lo + step) return false;
    ++k;
  }
  return true;
}

// Whether row k of rows starts at the float whose bits are first + (k << shift):
// the row of a float x with bits b >= first is then (b - first) >> shift.
template <class Rows>
constexpr bool float_cells(const Rows& rows, std::uint32_t first, int shift) {
  std::uint32_t k = 0;
  for (const auto& row : rows) {
    if (math::detail::bits_of(static_cast<float>(row.lo)) != first + (k << shift)) return false;
    ++k;
  }
  return true;
}

// Whether index[s] is a row of rows that holds [first + s step, first + (s + 1) step],
// for every s: the row of x is then index[floor((x - first) / step)].
template <class Rows, class Index>
constexpr bool indexed_by_steps(const Rows& rows, const Index& index, double first, double step) {
  std::size_t s = 0;
  for (const auto k : index) {
    const double lo = first + static_cast<double>(s) * step;
    if (!(rows[k].lo <= lo && lo + step <= rows[k].hi)) return false;
    ++s;
  }
  return true;
}

}  // namespace ormix::math::shortcuts

#endif  // ORMIX_MATH_SHORTCUTS_PIECE_HPP
