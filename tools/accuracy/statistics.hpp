// SPDX-License-Identifier: MIT
//===-- tools/accuracy/statistics.hpp: the errors of one function, accumulated --===//
#ifndef ORMIX_TOOLS_ACCURACY_STATISTICS_HPP
#define ORMIX_TOOLS_ACCURACY_STATISTICS_HPP

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "reference.hpp"
#include "sweep.hpp"

namespace ormix_accuracy {

inline constexpr int plot_bins = 2048;  // of x in value order, at most
inline constexpr std::size_t specials_kept = 5;

struct special_record {
  std::uint64_t index;
  args a;
  float got;
  float correct;
  special_kind kind;
  bool intended;
};

// A worker thread fills one per function, and merge() joins them.  Among
// equal largest errors the input of lowest index is kept, the lists keep the
// lowest indices and a plot bin the smallest x, so none of them depends on how
// the inputs were shared out.  The plot bins cut x_range, the x measured,
// into equal runs of floats in value order (one float a bin when it holds
// fewer than plot_bins); an x outside it (a point of the bounds file) has no
// bin.  Stats that are merged have the same x_range.
struct stats {
  std::uint64_t n = 0, correctly_rounded = 0, ge1 = 0, specials = 0, unintended = 0;
  double max_err = -1;  // -1: no result was a number on both sides
  std::uint64_t max_index = 0;
  args max_args;
  std::vector<special_record> first_specials, first_unintended;
  std::vector<double> bin_err = std::vector<double>(plot_bins, -1);
  std::vector<float> bin_x = std::vector<float>(plot_bins, 0);
  ormix_tools::value_range x_range;

  int bins() const { return static_cast<int>(std::min<std::uint64_t>(plot_bins, x_range.size())); }
  // The value key of the first float of bin b; of bin bins(), the key past
  // the range.
  std::uint64_t bin_start(int b) const {
    return x_range.lo + (std::uint64_t(b) * x_range.size() + bins() - 1) / bins();
  }

  std::uint64_t not_cr() const { return n - specials - correctly_rounded; }

  // Correctly rounded share of the results that are numbers on both sides.
  double cr_share() const {
    const std::uint64_t numbers = n - specials;
    return numbers ? double(correctly_rounded) / double(numbers) : 1.0;
  }

  // Input i, whose result is off by `err` ULPs (correctly rounded: `cr`).
  void add(std::uint64_t i, const args& a, double err, bool cr);
  // Input i, whose result and the correct one are not both numbers.
  void add_special(const special_record& r);
  void merge(const stats& o);

 private:
  void offer_max(double err, std::uint64_t i, const args& a);
  void offer_bin(int bin, double err, float x);
};

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_STATISTICS_HPP
