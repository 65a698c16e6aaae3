// SPDX-License-Identifier: MIT
//===-- tools/accuracy/options.hpp: the command line of ormix-math accuracy --===//
#ifndef ORMIX_TOOLS_ACCURACY_OPTIONS_HPP
#define ORMIX_TOOLS_ACCURACY_OPTIONS_HPP

#include <cfenv>
#include <cstdint>
#include <string>
#include <vector>

namespace ormix_accuracy {

inline constexpr const char* prefix = "ormix-math accuracy";

struct options {
  std::vector<std::string> functions;  // as named, in order; empty: every one
  enum { all, stepped, range, ratio } mode = all;
  std::uint64_t step = 1;
  float lo = 0, hi = 0;
  unsigned threads = 0;  // 0: one per core
  std::string csv, plot, bounds_file;
  bool plot_data_only = false;  // --plot writes .dat and .gp, without running gnuplot
  std::uint64_t samples = 0;    // two-argument functions; 0: by mode
  std::uint64_t seed = 20261220;
  double ratio_ulp = 0;         // --ratio-search: the error the pairs can exceed
  int rounding = FE_TONEAREST;  // --rounding: the mode the exports are called in
};

// The --rounding name of a rounding mode: nearest, upward, downward, towardzero.
const char* rounding_name(int mode);

// Prints "ormix-math accuracy: <message>" on stderr; returns the usage
// error's exit status.
int usage(const std::string& message);

// Reads argv (the words after "accuracy").  Returns -1 when the sweep should
// run, otherwise the exit status: 0 after --help or --version, that of usage() after a
// message.
int parse_options(int argc, char** argv, options& o);

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_OPTIONS_HPP
