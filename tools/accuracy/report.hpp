// SPDX-License-Identifier: MIT
//===-- tools/accuracy/report.hpp: the table, the bounds check, CSV and plots --===//
#ifndef ORMIX_TOOLS_ACCURACY_REPORT_HPP
#define ORMIX_TOOLS_ACCURACY_REPORT_HPP

#include <string>
#include <vector>

#include "bounds.hpp"
#include "inputs.hpp"
#include "measure.hpp"
#include "options.hpp"

namespace ormix_accuracy {

// Checks before the sweep that every output can be written, so that a bad
// path fails at once rather than after hours of work: the CSV file, the plot
// directory (created when missing) and its files, and gnuplot unless
// --plot-data-only.  Returns -1, or the exit status after a message on
// stderr.  `gnuplot` is then the program that draws the plots, or empty.
int check_outputs(const options& o, const std::vector<plan>& plans, std::string& gnuplot);

// The summary table, then the first special-value disagreements of each
// function, on stdout.
void print_table(const std::vector<outcome>& out);

// The verdicts against the bounds read from `file`, on stdout; 1 when one
// fails, else 0.
int check_bounds(const bounds& b, const std::string& file, const std::vector<outcome>& out);

// The summary as CSV; 0 or the errno of the first failed write.
int write_csv(const std::string& path, const std::vector<outcome>& out);

// DIR/FUNC.dat and DIR/FUNC.gp of each function, and FUNC.png drawn by
// `gnuplot` unless it is empty.  Returns 0, or the exit status after a
// message on stderr.
int write_plots(const std::string& dir, const std::string& gnuplot,
                const std::vector<outcome>& out);

// DIR/FUNC<ext>, the plot files of one function.
std::string plot_file(const std::string& dir, const plan& p, const char* ext);

// The gnuplot that execvp would run, as an absolute path, or empty.
std::string find_gnuplot();

}  // namespace ormix_accuracy

#endif  // ORMIX_TOOLS_ACCURACY_REPORT_HPP
