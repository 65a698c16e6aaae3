// SPDX-License-Identifier: MIT
//===-- tools/accuracy/accuracy.hpp: the accuracy sweep of ormix-math --===//
#ifndef ORMIX_TOOLS_ACCURACY_ACCURACY_HPP
#define ORMIX_TOOLS_ACCURACY_ACCURACY_HPP

namespace ormix_accuracy {

// `ormix-math accuracy [FUNC...] [options]`; argv holds the words after
// "accuracy".  Returns the exit status: 0, 1 when a checked bound or
// deviation list is violated, 2 on bad usage or an output file (CSV, plot
// data, script or PNG) that cannot be written, 130 when a SIGINT stopped the
// sweep (what was measured is still written, called partial).  stdout is
// left for the caller to flush and check.
int run_accuracy(int argc, char** argv);

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_ACCURACY_HPP
