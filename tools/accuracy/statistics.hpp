// SPDX-License-Identifier: MIT
//===-- tools/accuracy/statistics.hpp: the errors of one function, accumulated --===//
#ifndef ORMIX_TOOLS_ACCURACY_STATISTICS_HPP
#define ORMIX_TOOLS_ACCURACY_STATISTICS_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reference.hpp"

namespace ormix_accuracy {

inline constexpr int plot_bins = 2048;  // of x in value order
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
// the inputs were shared out.
struct stats {
  std::uint64_t n = 0, correctly_rounded = 0, ge1 = 0, specials = 0, unintended = 0;
  double max_err = -1;  // -1: no result was a number on both sides
  std::uint64_t max_index = 0;
  args max_args;
  std::vector<special_record> first_specials, first_unintended;
  std::vector<double> bin_err = std::vector<double>(plot_bins, -1);
  std::vector<float> bin_x = std::vector<float>(plot_bins, 0);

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
