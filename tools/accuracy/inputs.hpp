// SPDX-License-Identifier: MIT
//===-- tools/accuracy/inputs.hpp: what each function is measured on --===//
#ifndef ORMIX_TOOLS_ACCURACY_INPUTS_HPP
#define ORMIX_TOOLS_ACCURACY_INPUTS_HPP

#include <cfenv>
#include <cstdint>
#include <memory>
#include <vector>

#include "bounds.hpp"
#include "exports.hpp"
#include "options.hpp"
#include "reference.hpp"
#include "sweep.hpp"

namespace ormix_accuracy {

// The pairs of hypotf's ratio search: every pair x in [1, 2), 0 < y <= x,
// whose error can exceed a number of ULPs (see inputs.cpp for why).
class ratio_pairs {
 public:
  // Scans the ratios on `threads` threads, calling `hypotf` in the rounding
  // mode `rounding`.
  ratio_pairs(const ormix_tools::export_entry& hypotf, double ulp, int rounding, unsigned threads);

  std::uint64_t size() const { return size_; }
  args operator[](std::uint64_t i) const;

 private:
  // The x of one ratio r that can be off by more than the threshold, each
  // with the (at most two) y for which y/x rounds to r.
  struct window {
    std::uint64_t first;  // the index of its first pair
    double rho_lo;        // the smallest quotient that rounds to r
    std::uint32_t x_key;  // value key of its first x
  };
  std::vector<window> windows_;
  std::uint64_t size_ = 0;
};

// One function to measure and its inputs: the fixed points of the bounds
// file, then the sweep, then the pairs of the ratio search.
struct plan {
  const ormix_tools::export_entry* entry;
  const ref_function* ref;
  std::vector<args> points;
  ormix_tools::value_sweep inputs;
  std::shared_ptr<const ratio_pairs> ratio;
  int rounding = FE_TONEAREST;  // the mode the export is called in

  std::uint64_t size() const { return points.size() + inputs.size() + (ratio ? ratio->size() : 0); }
  args operator[](std::uint64_t i) const {
    if (i < points.size()) return points[i];
    i -= points.size();
    return i < inputs.size() ? inputs[i] : (*ratio)[i - inputs.size()];
  }
};

// One call of `e` in the rounding mode `rounding`; the calling thread's mode
// is round to nearest again afterwards, for the reference and the statistics.
inline ormix_tools::result call_rounding(const ormix_tools::export_entry& e, const args& a,
                                         int rounding) {
  if (rounding == FE_TONEAREST) return ormix_tools::call(e, a);
  std::fesetround(rounding);
  const ormix_tools::result r = ormix_tools::call(e, a);
  std::fesetround(FE_TONEAREST);
  return r;
}

// The plans of the functions `o` names, in order and each once, or of every
// function with a reference, with the points `b` lists for them.  `threads`
// scan the ratios of --ratio-search.  Returns -1, or the exit status after a
// usage message for a name that cannot be measured.
int make_plans(const options& o, const bounds& b, unsigned threads, std::vector<plan>& plans);

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_INPUTS_HPP
