// SPDX-License-Identifier: MIT
//===-- tools/accuracy/accuracy.cpp: ormix-math accuracy, options to report --===//
#include "accuracy.hpp"

#include <cfenv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bounds.hpp"
#include "inputs.hpp"
#include "measure.hpp"
#include "options.hpp"
#include "output.hpp"
#include "report.hpp"
#include "thread_pool.hpp"

namespace ormix_accuracy {

int run_accuracy(int argc, char** argv) {
  options o;
  if (const int rc = parse_options(argc, argv, o); rc >= 0) return rc;
  bounds b;
  if (std::string why; !o.bounds_file.empty() && !b.load(o.bounds_file, why)) return usage(why);
  const unsigned threads = o.threads ? o.threads : ormix_tools::default_threads();
  std::vector<plan> plans;
  if (const int rc = make_plans(o, b, threads, plans); rc >= 0) return rc;
  std::string gnuplot;
  if (const int rc = check_outputs(o, plans, gnuplot); rc >= 0) return rc;

  bool interrupted = false;
  const std::vector<outcome> results =
      measure(plans, o.bounds_file.empty() ? nullptr : &b, threads, interrupted);

  // Interrupted by SIGINT, the run still writes what it measured: the table,
  // the CSV and the plots of the functions begun, each with the inputs it
  // measured, which the head of the table and a last line on stderr call
  // partial.  A part has no verdict on the bounds (the rest could fail
  // them).  The status is 130, a shell's for a command SIGINT ended.
  constexpr int status_interrupted = 128 + SIGINT;
  std::uint64_t measured = 0, total = 0;
  for (const outcome& r : results) measured += r.st.n;
  for (const plan& p : plans) total += p.size();
  const std::string part =
      "interrupted after " + std::to_string(measured) + " of " + std::to_string(total) + " inputs";

  // stdout first (the table, then the verdicts on the bounds), then the
  // files; the first output that fails ends the run with status 2.  stdout
  // itself is checked when ormix-math exits.
  if (interrupted) std::printf("partial results: %s\n", part.c_str());
  if (o.rounding != FE_TONEAREST)
    std::printf(
        "rounding %s: the errors are from the exact value, in ULPs of the result "
        "rounded to nearest\n",
        rounding_name(o.rounding));
  print_table(results);
  const int status = interrupted             ? status_interrupted
                     : o.bounds_file.empty() ? 0
                                             : check_bounds(b, o.bounds_file, results);
  if (!o.csv.empty())
    if (const int err = write_csv(o.csv, results))
      return ormix_tools::write_error(prefix, o.csv, err);
  if (!o.plot.empty())
    if (const int rc = write_plots(o.plot, gnuplot, results)) return rc;
  if (interrupted) std::fprintf(stderr, "%s: %s: the results are partial\n", prefix, part.c_str());
  return status;
}

}  // namespace ormix_accuracy
