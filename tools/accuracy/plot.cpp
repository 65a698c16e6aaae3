// SPDX-License-Identifier: MIT
//===-- tools/accuracy/plot.cpp: plots of the ULP error against x --===//
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "output.hpp"
#include "report.hpp"
#include "sweep.hpp"

namespace ormix_accuracy {

namespace {

// FUNC.dat and FUNC.gp; `failed` names the file a failure is about.  Returns
// 0 or the errno of the first failed write.
int write_plot_data(const std::string& dir, const outcome& o, std::string& failed) {
  const std::string name(o.p->ref->name);
  {
    ormix_tools::checked_file dat(plot_file(dir, *o.p, ".dat"));
    dat.put("# bin  x  max_ulp_error (bins in value order of x)\n");
    for (int b = 0; b < plot_bins; ++b)
      if (o.st.bin_err[b] >= 0)
        dat.print("%d %a %.6g\n", b, double(o.st.bin_x[b]), o.st.bin_err[b]);
    failed = dat.path();
    if (const int err = dat.close()) return err;
  }
  std::ostringstream gp;
  gp << "set terminal pngcairo size 1200,500\n"
     << "set output '" << name << ".png'\n"
     << "set title 'ormix_" << name << ": max ULP error per bin of x (" << o.st.n
     << " inputs)' noenhanced\n"
     << "set xlabel 'x (value order)'\nset ylabel 'ULP error'\nset grid\nunset key\n"
     << "set xrange [0:" << plot_bins << "]\nset yrange [0:" << std::max(1.0, o.st.max_err * 1.05)
     << "]\n";
  // tics at telling values, placed by their position in value order
  const std::pair<const char*, float> tics[] = {
      {"-inf", -INFINITY}, {"-1e30", -1e30f}, {"-1", -1.0f},   {"-1e-30", -1e-30f}, {"0", 0.0f},
      {"1e-30", 1e-30f},   {"1", 1.0f},       {"1e30", 1e30f}, {"inf", INFINITY}};
  gp << "set xtics (";
  for (std::size_t t = 0; t < std::size(tics); ++t) {
    const double pos = double(ormix_tools::value_key(tics[t].second)) * plot_bins / 4294967296.0;
    gp << (t ? ", " : "") << '"' << tics[t].first << "\" " << pos;
  }
  gp << ")\nplot '" << name << ".dat' using 1:3 with impulses lw 1 lc rgb '#1f77b4'\n";
  ormix_tools::checked_file script(plot_file(dir, *o.p, ".gp"));
  script.put(gp.str());
  failed = script.path();
  return script.close();
}

// Runs `gnuplot` on FUNC.gp inside `dir`, by fork and exec without a shell;
// the script names only files of our own in that directory.  Returns an
// empty string, or why no plot was drawn.
std::string run_gnuplot(const std::string& gnuplot, const std::string& dir, const plan& p) {
  const std::string script = std::string(p.ref->name) + ".gp";
  const pid_t pid = fork();
  if (pid < 0) return std::string("cannot start gnuplot: ") + std::strerror(errno);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    execl(gnuplot.c_str(), "gnuplot", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return std::string("cannot wait for gnuplot: ") + std::strerror(errno);
  const std::string where = " on " + plot_file(dir, p, ".gp");
  if (WIFSIGNALED(status))
    return "gnuplot was killed by signal " + std::to_string(WTERMSIG(status)) + where;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "gnuplot failed" + where + " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  // The PNG was created empty before the sweep; gnuplot must have filled it.
  const std::string png = plot_file(dir, p, ".png");
  struct stat sb;
  if (stat(png.c_str(), &sb) != 0 || sb.st_size == 0) return "gnuplot wrote no plot to " + png;
  return {};
}

}  // namespace

std::string plot_file(const std::string& dir, const plan& p, const char* ext) {
  return dir + "/" + std::string(p.ref->name) + ext;
}

// The first executable "gnuplot" in PATH, or in /bin:/usr/bin when PATH is
// unset; absolute, since the plot directory becomes its working directory.
std::string find_gnuplot() {
  const char* env = std::getenv("PATH");
  const std::string path = env ? env : "/bin:/usr/bin";
  for (std::size_t begin = 0; begin <= path.size();) {
    std::size_t end = path.find(':', begin);
    if (end == std::string::npos) end = path.size();
    const std::string dir = end > begin ? path.substr(begin, end - begin) : ".";
    const std::string candidate = dir + "/gnuplot";
    struct stat sb;
    if (stat(candidate.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      char* full = realpath(candidate.c_str(), nullptr);
      if (full) {
        std::string resolved = full;
        std::free(full);
        return resolved;
      }
    }
    begin = end + 1;
  }
  return {};
}

int write_plots(const std::string& dir, const std::string& gnuplot,
                const std::vector<outcome>& out) {
  // The table goes out before anything gnuplot prints; a failure here stays
  // in stdout's error flag, checked when ormix-math exits.
  std::fflush(stdout);
  for (const outcome& r : out) {
    std::string failed;
    if (const int err = write_plot_data(dir, r, failed))
      return ormix_tools::write_error(prefix, failed, err);
    if (gnuplot.empty()) continue;
    if (const std::string why = run_gnuplot(gnuplot, dir, *r.p); !why.empty()) return usage(why);
  }
  return 0;
}

}  // namespace ormix_accuracy
