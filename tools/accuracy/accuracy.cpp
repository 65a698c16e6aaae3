// SPDX-License-Identifier: MIT
//===-- tools/accuracy/accuracy.cpp: ormix-math accuracy, options to report --===//
#include "accuracy.hpp"

#include <cfenv>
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

  const std::vector<outcome> results =
      measure(plans, o.bounds_file.empty() ? nullptr : &b, threads);

  // stdout first (the table, then the verdicts on the bounds), then the
  // files; the first output that fails ends the run with status 2.  stdout
  // itself is checked when ormix-math exits.
  if (o.rounding != FE_TONEAREST)
    std::printf(
        "rounding %s: the errors are from the exact value, in ULPs of the result "
        "rounded to nearest\n",
        rounding_name(o.rounding));
  print_table(results);
  const int status = o.bounds_file.empty() ? 0 : check_bounds(b, o.bounds_file, results);
  if (!o.csv.empty())
    if (const int err = write_csv(o.csv, results))
      return ormix_tools::write_error(prefix, o.csv, err);
  if (!o.plot.empty())
    if (const int rc = write_plots(o.plot, gnuplot, results)) return rc;
  return status;
}

}  // namespace ormix_accuracy
