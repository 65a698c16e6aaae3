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
#include <vector>

#include "numbers.hpp"
#include "output.hpp"
#include "report.hpp"
#include "sweep.hpp"

namespace ormix_accuracy {

namespace {

using ormix_tools::from_value_key;
using ormix_tools::value_key;

// The exponent of "1e-05" or "2.5e+38" written short: "1e-5", "2.5e38".
std::string short_exponent(std::string s) {
  if (const std::size_t e = s.find('e'); e != std::string::npos) {
    std::size_t digit = e + 1;
    if (s[digit] == '+') s.erase(digit, 1);
    if (s[digit] == '-') ++digit;
    while (digit + 1 < s.size() && s[digit] == '0') s.erase(digit, 1);
  }
  return s;
}

// An axis label for a multiple v of `step`: in plain decimals from 1e-4 to
// 1e7 ("0.0001", "200", "1.000002"), else as a power ("1e-20", "2.5e38"),
// with the digits the step needs.
std::string label(double v, double step) {
  if (v == 0 || std::isinf(v)) return v == 0 ? "0" : v > 0 ? "inf" : "-inf";
  const int step_digit = static_cast<int>(std::floor(std::log10(step)));
  char text[64];
  if (std::fabs(v) >= 1e-4 && std::fabs(v) < 1e7) {
    std::snprintf(text, sizeof text, "%.*f", std::max(0, -step_digit), v);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
    }
    return s;
  }
  const int digits = static_cast<int>(std::floor(std::log10(std::fabs(v)))) - step_digit + 1;
  std::snprintf(text, sizeof text, "%.*g", std::clamp(digits, 1, 9), v);
  return short_exponent(text);
}

struct tic {
  std::string text;
  double at;  // on the axis: bin b spans [b, b + 1)
};

// Where x stands on the axis: in the middle of its share of the bins.
double axis_position(const stats& st, float x) {
  return (double(value_key(x) - st.x_range.lo) + 0.5) * st.bins() / double(st.x_range.size());
}

// The labels of the x axis, at telling values of the range in value order:
// its ends (but a NaN), then zero and the infinities, +-1, the powers of ten
// (first 10^(30k), 10^(10k), 10^(5k)), the steps of a linear scale of about
// eight steps (which a range within a binade or two is made of), and 2 and 5
// times the powers of ten; each taken unless one already taken is within a
// tenth of the axis.  Sorted by position.
std::vector<tic> x_tics(const stats& st) {
  struct candidate {
    int rank;
    float x;
    std::string text;
  };
  std::vector<candidate> c;
  const float lo = from_value_key(st.x_range.lo), hi = from_value_key(st.x_range.hi);
  for (const float end : {lo, hi})
    if (!std::isnan(end)) c.push_back({0, end, short_exponent(ormix_tools::shortest(end))});
  for (const float x : {0.0f, INFINITY, -INFINITY}) c.push_back({1, x, label(x, 1)});
  for (int e = -37; e <= 38; ++e) {  // normal floats: each label within 2^-24 of its x
    const int rank = e == 0 ? 2 : e % 30 == 0 ? 3 : e % 10 == 0 ? 4 : e % 5 == 0 ? 5 : 6;
    for (const int m : {1, 2, 5}) {
      const double v = m * std::pow(10.0, e);
      if (v > 0x1.fffffep127) continue;
      for (const double s : {v, -v})
        c.push_back({m == 1 ? rank : 8, static_cast<float>(s), label(s, v)});
    }
  }
  if (std::isfinite(lo) && std::isfinite(hi) && lo < hi) {
    const double raw = (double(hi) - double(lo)) / 8,
                 power = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = raw <= power       ? power
                        : raw <= 2 * power ? 2 * power
                        : raw <= 5 * power ? 5 * power
                                           : 10 * power;
    for (double k = std::ceil(lo / step); k * step <= hi; ++k) {
      const double v = k * step;
      const float x = static_cast<float>(v);
      // among subnormals a step can be finer than the floats
      if (std::fabs(double(x) - v) <= step / 10) c.push_back({7, x, label(v, step)});
    }
  }
  std::stable_sort(c.begin(), c.end(),
                   [](const candidate& a, const candidate& b) { return a.rank < b.rank; });
  const double gap = st.bins() / 10.0;
  std::vector<tic> taken;
  std::vector<std::uint32_t> keys;
  for (const candidate& t : c) {
    if (!st.x_range.holds(t.x)) continue;
    const double at = axis_position(st, t.x);
    // the ends are always taken
    const bool close = t.rank != 0 && std::any_of(taken.begin(), taken.end(), [&](const tic& o) {
                         return std::fabs(o.at - at) < gap;
                       });
    if (close || std::find(keys.begin(), keys.end(), value_key(t.x)) != keys.end()) continue;
    taken.push_back({t.text, std::round(at * 1000) / 1000});
    keys.push_back(value_key(t.x));
  }
  std::sort(taken.begin(), taken.end(), [](const tic& a, const tic& b) { return a.at < b.at; });
  return taken;
}

// FUNC.dat and FUNC.gp; `failed` names the file a failure is about.  Returns
// 0 or the errno of the first failed write.
int write_plot_data(const std::string& dir, const outcome& o, std::string& failed) {
  const std::string name(o.p->ref->name);
  {
    ormix_tools::checked_file dat(plot_file(dir, *o.p, ".dat"));
    dat.put(
        "# bin  first_x  last_x  x  max_ulp_error (the bins of x in value order; x of the "
        "largest error)\n");
    for (int b = 0; b < o.st.bins(); ++b)
      if (o.st.bin_err[b] >= 0)
        dat.print("%d %a %a %a %.6g\n", b,
                  double(from_value_key(static_cast<std::uint32_t>(o.st.bin_start(b)))),
                  double(from_value_key(static_cast<std::uint32_t>(o.st.bin_start(b + 1) - 1))),
                  double(o.st.bin_x[b]), o.st.bin_err[b]);
    failed = dat.path();
    if (const int err = dat.close()) return err;
  }
  const ormix_tools::value_range& r = o.st.x_range;
  const std::string over = r.size() == std::uint64_t(1) << 32
                               ? "every float"
                               : ormix_tools::shortest(from_value_key(r.lo)) + " to " +
                                     ormix_tools::shortest(from_value_key(r.hi));
  std::ostringstream gp;
  gp << "set terminal pngcairo size 1200,500\n"
     << "set output '" << name << ".png'\n"
     << "set title 'ormix_" << name << ": max ULP error per bin of x, " << over << " (" << o.st.n
     << " inputs)' noenhanced\n"
     << "set xlabel 'x (value order)'\nset ylabel 'ULP error'\nset grid\nunset key\n"
     << "set xrange [0:" << o.st.bins() << "]\nset yrange [0:" << std::max(1.0, o.st.max_err * 1.05)
     << "]\n";
  gp << "set xtics (";
  const std::vector<tic> tics = x_tics(o.st);
  for (std::size_t t = 0; t < tics.size(); ++t)
    gp << (t ? ", " : "") << '"' << tics[t].text << "\" " << tics[t].at;
  gp << ")\nplot '" << name << ".dat' using ($1+0.5):5 with impulses lw 1 lc rgb '#1f77b4'\n";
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
