// SPDX-License-Identifier: MIT
//===-- tools/accuracy/measure.hpp: every input of every plan, against the reference --===//
#ifndef ORMIX_TOOLS_ACCURACY_MEASURE_HPP
#define ORMIX_TOOLS_ACCURACY_MEASURE_HPP

#include <vector>

#include "bounds.hpp"
#include "inputs.hpp"
#include "statistics.hpp"

namespace ormix_accuracy {

struct outcome {
  const plan* p;
  stats st;
};

// Measures the plans one after the other, each on `threads` threads, with
// the progress on stderr when it is a terminal (a bar, or plain lines on a
// dumb one).  `b` (or null) tells which
// special-value disagreements are intended.  A SIGINT meanwhile stops the
// work: `interrupted` is then true, the outcomes are those of the plans
// begun, of the inputs measured, and a bar's line is ended.
std::vector<outcome> measure(const std::vector<plan>& plans, const bounds* b, unsigned threads,
                             bool& interrupted);

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_MEASURE_HPP
