// SPDX-License-Identifier: MIT
//===-- tools/accuracy/statistics.cpp: the errors of one function, accumulated --===//
#include "statistics.hpp"

#include <algorithm>

#include "sweep.hpp"

namespace ormix_accuracy {

namespace {

// Keeps the `specials_kept` records of lowest index.
void keep(std::vector<special_record>& list, const special_record& r) {
  list.push_back(r);
  std::sort(list.begin(), list.end(),
            [](const special_record& a, const special_record& b) { return a.index < b.index; });
  if (list.size() > specials_kept) list.pop_back();
}

}  // namespace

void stats::offer_max(double err, std::uint64_t i, const args& a) {
  if (err > max_err || (err == max_err && i < max_index)) {
    max_err = err;
    max_index = i;
    max_args = a;
  }
}

// A tie goes to the smaller x in value order, so that a bin does not depend
// on which thread saw its inputs first.
void stats::offer_bin(int bin, double err, float x) {
  if (err > bin_err[bin] || (err == bin_err[bin] && err >= 0 &&
                             ormix_tools::value_key(x) < ormix_tools::value_key(bin_x[bin]))) {
    bin_err[bin] = err;
    bin_x[bin] = x;
  }
}

void stats::add(std::uint64_t i, const args& a, double err, bool cr) {
  ++n;
  if (cr) ++correctly_rounded;
  if (err >= 1) ++ge1;
  offer_max(err, i, a);
  if (x_range.holds(a.x)) {
    const std::uint64_t offset = ormix_tools::value_key(a.x) - x_range.lo;
    offer_bin(static_cast<int>(offset * std::uint64_t(bins()) / x_range.size()), err, a.x);
  }
}

void stats::add_special(const special_record& r) {
  ++n;
  ++specials;
  keep(first_specials, r);
  if (!r.intended) {
    ++unintended;
    keep(first_unintended, r);
  }
}

void stats::merge(const stats& o) {
  n += o.n;
  correctly_rounded += o.correctly_rounded;
  ge1 += o.ge1;
  specials += o.specials;
  unintended += o.unintended;
  offer_max(o.max_err, o.max_index, o.max_args);
  for (const auto& r : o.first_specials) keep(first_specials, r);
  for (const auto& r : o.first_unintended) keep(first_unintended, r);
  for (int b = 0; b < plot_bins; ++b) offer_bin(b, o.bin_err[b], o.bin_x[b]);
}

}  // namespace ormix_accuracy
