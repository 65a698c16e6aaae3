// SPDX-License-Identifier: MIT
//===-- tools/accuracy/report.cpp: the table, the bounds check and CSV --===//
#include "report.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "numbers.hpp"
#include "output.hpp"

namespace ormix_accuracy {

namespace {

using ormix_tools::signature;

std::string hex(float v) { return ormix_tools::hexfloat(v); }

std::string name_of(const plan& p) { return std::string(p.ref->name); }

// The second argument: nexttoward's is a long double.
std::string y_text(const plan& p, const args& a) {
  // The signature decides which field holds the second argument. Only f_fld reads yl, so its extra
  // long double digits reach the report instead of a float.
  return p.entry->sig == signature::f_fld ? ormix_tools::hexfloat(a.yl) : hex(a.y);
}

std::string args_text(const plan& p, const args& a) {
  return p.ref->arity == 1 ? hex(a.x) : hex(a.x) + ", " + y_text(p, a);
}

// With mark_intended false the tag is left out, which suits check_bounds, whose list holds only
// unintended records.
void print_special(const plan& p, const special_record& r, bool mark_intended) {
  std::printf("  %s(%s) = %s, correct %s  [%s]%s\n", name_of(p).c_str(), args_text(p, r.a).c_str(),
              hex(r.got).c_str(), hex(r.correct).c_str(), special_name(r.kind),
              mark_intended && r.intended ? " intended" : "");
}

}  // namespace

// Prerequisites come first: gnuplot, then the directory, then the files inside it. The return
// value -1 means carry on, and gnuplot is assigned only when plots are to be drawn.
int check_outputs(const options& o, const std::vector<plan>& plans, std::string& gnuplot) {
  std::vector<std::string> outputs;
  if (!o.csv.empty()) outputs.push_back(o.csv);
  if (!o.plot.empty()) {
    if (!o.plot_data_only) {
      gnuplot = find_gnuplot();
      if (gnuplot.empty())
        return usage(
            "--plot needs gnuplot, which is not in PATH (Debian: gnuplot-nox); "
            "--plot-data-only writes the data and scripts without it");
    }
    struct stat sb;
    // mkdir makes one level only, so the parent must already exist. An existing path of any type
    // skips it, which is why the next test asks for a directory.
    if (stat(o.plot.c_str(), &sb) != 0 && mkdir(o.plot.c_str(), 0777) != 0)
      return usage("cannot create directory " + o.plot + ": " + std::strerror(errno));
    if (stat(o.plot.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode))
      return usage(o.plot + " is not a directory");
    for (const plan& p : plans) {
      outputs.push_back(plot_file(o.plot, p, ".dat"));
      outputs.push_back(plot_file(o.plot, p, ".gp"));
      // Probing creates a missing PNG with size 0, so run_gnuplot later has to test its size and
      // not just that it exists.
      if (!o.plot_data_only) outputs.push_back(plot_file(o.plot, p, ".png"));
    }
  }
  for (const std::string& path : outputs)
    if (const int err = ormix_tools::check_writable(path))
      return ormix_tools::write_error(prefix, path, err);
  return -1;
}

void print_table(const std::vector<outcome>& out) {
  std::printf("%-12s %12s %9s  %-36s %12s %10s %10s %8s\n", "function", "inputs", "max ulp", "at",
              "CR share", "not CR", ">=1 ulp", "special");
  for (const outcome& o : out) {
    const stats& s = o.st;
    // A negative max_err means no ULP error was recorded, so max_args has no meaning; the row
    // shows "-" and an error of 0.
    const std::string at = s.max_err >= 0 ? args_text(*o.p, s.max_args) : "-";
    // cr_share() is a fraction: 0.25 prints as 25.0000000%, while the CSV keeps 0.25.
    std::printf("%-12s %12llu %9.6f  %-36s %11.7f%% %10llu %10llu %8llu\n", name_of(*o.p).c_str(),
                static_cast<unsigned long long>(s.n), std::max(s.max_err, 0.0), at.c_str(),
                100 * s.cr_share(), static_cast<unsigned long long>(s.not_cr()),
                static_cast<unsigned long long>(s.ge1),
                static_cast<unsigned long long>(s.specials));
  }
  for (const outcome& o : out) {
    // The list is capped at specials_kept records of lowest index, so its size can be below the
    // total count.
    if (o.st.first_specials.empty()) continue;
    std::printf("\nspecial-value disagreements of %s (first %zu of %llu):\n", name_of(*o.p).c_str(),
                o.st.first_specials.size(), static_cast<unsigned long long>(o.st.specials));
    for (const auto& r : o.st.first_specials) print_special(*o.p, r, true);
  }
}

// The loop runs on after a failure, so one run reports every failing function, and one function
// can fail on both its bound and its special values.
int check_bounds(const bounds& b, const std::string& file, const std::vector<outcome>& out) {
  int status = 0;
  for (const outcome& r : out) {
    const std::string name = name_of(*r.p);
    const auto it = b.max_ulp.find(name);
    if (it == b.max_ulp.end()) {
      std::printf("FAIL %s: no bound recorded in %s\n", name.c_str(), file.c_str());
      // A function without a recorded bound fails instead of being skipped.
      status = 1;
    } else if (r.st.max_err > it->second) {
      // An error equal to the bound passes. The comparison uses full doubles, so 0.7500000001
      // against 0.75 fails though both print as 0.750000000.
      std::printf("FAIL %s: max error %.9f ulp at %s exceeds the bound %.9f\n", name.c_str(),
                  r.st.max_err, args_text(*r.p, r.st.max_args).c_str(), it->second);
      status = 1;
    }
    // Special-value disagreements never enter max_err, so the bound alone would not catch them.
    if (r.st.unintended) {
      std::printf("FAIL %s: %llu special-value disagreements not listed as intended, first:\n",
                  name.c_str(), static_cast<unsigned long long>(r.st.unintended));
      for (const auto& s : r.st.first_unintended) print_special(*r.p, s, false);
      status = 1;
    }
  }
  if (status == 0) std::printf("all bounds and deviations hold\n");
  return status;
}

// No step is checked here: checked_file remembers a failed open or write, skips later writes and
// reports it from close().
int write_csv(const std::string& path, const std::vector<outcome>& out) {
  ormix_tools::checked_file f(path);
  f.put(
      "function,inputs,max_ulp,x_at_max,y_at_max,correctly_rounded_share,not_correctly_rounded,"
      "off_by_1ulp_or_more,special\n");
  for (const outcome& o : out) {
    const stats& s = o.st;
    // One-argument functions leave this column empty, which keeps nine fields in every row.
    const std::string y = o.p->ref->arity == 2 ? y_text(*o.p, s.max_args) : std::string();
    f.print("%s,%llu,%.6f,%s,%s,%.10f,%llu,%llu,%llu\n", name_of(*o.p).c_str(),
            static_cast<unsigned long long>(s.n), std::max(s.max_err, 0.0),
            hex(s.max_args.x).c_str(), y.c_str(), s.cr_share(),
            static_cast<unsigned long long>(s.not_cr()), static_cast<unsigned long long>(s.ge1),
            static_cast<unsigned long long>(s.specials));
  }
  return f.close();
}

}  // namespace ormix_accuracy
