// SPDX-License-Identifier: MIT
//===-- tools/accuracy/inputs.hpp: what each function is measured on --===//
#ifndef ORMIX_TOOLS_ACCURACY_INPUTS_HPP
#define ORMIX_TOOLS_ACCURACY_INPUTS_HPP

#include <vector>

#include "exports.hpp"
#include "options.hpp"
#include "reference.hpp"
#include "sweep.hpp"

namespace ormix_accuracy {

// One function to measure and its inputs.
struct plan {
  const ormix_tools::export_entry* entry;
  const ref_function* ref;
  ormix_tools::value_sweep inputs;
};

// The plans of the functions `o` names, in order and each once, or of every
// function with a reference.  Returns -1, or the exit status after a usage
// message for a name that cannot be measured.
int make_plans(const options& o, std::vector<plan>& plans);

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_INPUTS_HPP
