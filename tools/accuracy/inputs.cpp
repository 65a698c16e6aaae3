// SPDX-License-Identifier: MIT
//===-- tools/accuracy/inputs.cpp: what each function is measured on --===//
#include "inputs.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace ormix_accuracy {

namespace {

// One-argument functions: every float of the range, or every step-th.  Two
// arguments: the special pairs (but for --range), then a random sample of
// the range, 2^24 pairs for --all and range size / step (at least 4096)
// otherwise, unless --samples says.
plan plan_of(const options& o, const ref_function& f) {
  using ormix_tools::value_range;
  const ormix_tools::export_entry* e = ormix_tools::find_export(f.name);
  const value_range r = o.mode == options::range ? value_range::between(o.lo, o.hi) : value_range{};
  plan p{e, &f, {.sig = e->sig, .range = r}};
  if (f.arity == 1) {
    p.inputs.step = o.mode == options::all ? 1 : o.step;
  } else {
    p.inputs.specials = o.mode != options::range;
    p.inputs.samples = o.samples                ? o.samples
                       : o.mode == options::all ? std::uint64_t(1) << 24
                                                : std::max<std::uint64_t>(r.size() / o.step, 4096);
    p.inputs.seed = o.seed;
  }
  return p;
}

}  // namespace

int make_plans(const options& o, std::vector<plan>& plans) {
  if (o.functions.empty()) {
    for (const ref_function& f : ref_functions()) plans.push_back(plan_of(o, f));
    return -1;
  }
  // A function named more than once, in any spelling (erff, ormix_erff), is
  // merged into its first mention: measured once, one row, one plot.
  for (const std::string& name : o.functions) {
    const ormix_tools::export_entry* e = ormix_tools::find_export(name);
    const ref_function* f = find_ref_function(e ? e->name : std::string_view(name));
    if (!f && e) return usage("'" + name + "' has no real-valued result to measure");
    if (!f) return usage("unknown function '" + name + "' (ormix-math --list names the functions)");
    if (std::none_of(plans.begin(), plans.end(), [&](const plan& p) { return p.ref == f; }))
      plans.push_back(plan_of(o, *f));
  }
  return -1;
}

}  // namespace ormix_accuracy
