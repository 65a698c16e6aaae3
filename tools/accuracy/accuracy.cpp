// SPDX-License-Identifier: MIT
//===-- tools/accuracy/accuracy.cpp: exhaustive and sampled accuracy sweeps --===//
//
// Each input is first screened with a fast reference in double, whose error
// is a tiny fraction of a float ulp.  The input is settled with MPFR when the
// screen cannot decide it: a special value on either side, a reference close
// to a rounding boundary of float, an error that may be the largest seen so
// far, or an error close to 1 ulp.  Every other input keeps the screened
// error, which is then accurate to about 2^-28 ulp.
#include "accuracy.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bounds.hpp"
#include "exports.hpp"
#include "numbers.hpp"
#include "output.hpp"
#include "reference.hpp"
#include "sweep.hpp"

namespace ormix_accuracy {

namespace {

using ormix_tools::export_entry;
using ormix_tools::signature;

constexpr const char* prefix = "ormix-math accuracy";

constexpr std::uint64_t all_patterns = std::uint64_t(1) << 32;
constexpr std::uint64_t chunk = 1 << 14;
constexpr int plot_bins = 2048;
constexpr std::size_t specials_kept = 5;

// ---- value order of float bit patterns ----
// key() maps bit patterns onto 0 .. 2^32-1 in increasing value order
// (-NaN, -inf, ..., -0, +0, ..., +inf, +NaN).
std::uint32_t key_of(float f) {
  const std::uint32_t b = std::bit_cast<std::uint32_t>(f);
  return (b & 0x80000000u) ? ~b : (b | 0x80000000u);
}
float from_key(std::uint32_t k) {
  return std::bit_cast<float>((k & 0x80000000u) ? (k & 0x7fffffffu) : ~k);
}

// ---- options ----

struct options {
  std::vector<std::string> functions;
  enum { all, stepped, range } mode = all;
  std::uint64_t step = 1;
  float lo = 0, hi = 0;
  unsigned threads = 0;
  std::string csv, plot, bounds_file;
  bool plot_data_only = false;  // --plot writes .dat and .gp, without running gnuplot
  std::uint64_t samples = 0;    // two-argument functions; 0: by mode
  std::uint64_t seed = 20261220;
};

int usage(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", prefix, message.c_str());
  return ormix_tools::exit_failure;
}

int write_error(std::string_view what, int err) {
  return ormix_tools::write_error(prefix, what, err);
}

void print_help() {
  std::fputs(
      "usage: ormix-math accuracy [FUNC...] [--all | --step N | --range LO HI]\n"
      "                           [--threads N] [--csv FILE] [--plot DIR [--plot-data-only]]\n"
      "                           [--samples N] [--seed S] [--bounds FILE]\n"
      "Measures the exports against correctly rounded MPFR results.\n"
      "  --all           every float input (the default for one-argument functions)\n"
      "  --step N        every N-th input in value order\n"
      "  --range LO HI   the inputs from LO to HI (with --step: every N-th of them)\n"
      "  --threads N     worker threads (default: all cores)\n"
      "  --csv FILE      write the summary as CSV\n"
      "  --plot DIR      write a PNG plot of the ULP error against x per function\n"
      "                  (DIR/FUNC.png, drawn by gnuplot from DIR/FUNC.dat and FUNC.gp)\n"
      "  --plot-data-only\n"
      "                  with --plot: write FUNC.dat and FUNC.gp only, without gnuplot\n"
      "  --samples N     random pairs for two-argument functions\n"
      "  --seed S        seed of that sample (default 20261220)\n"
      "  --bounds FILE   fail (status 1) on an error above a recorded bound or an\n"
      "                  unlisted special-value disagreement\n"
      "A function named twice is measured once.  Output paths are checked before\n"
      "the sweep; an output that cannot be written is an error (status 2).\n",
      stdout);
}

bool parse_count(const char* text, std::uint64_t& out, std::uint64_t max) {
  if (!text || !*text || *text == '-' || *text == '+') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno || *end != '\0' || v == 0 || v > max) return false;
  out = v;
  return true;
}

// Returns -1 when parsing succeeded and the sweep should run.
int parse_options(int argc, char** argv, options& o) {
  bool mode_set = false;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    auto need = [&](int n) { return i + n < argc; };
    if (a == "--help" || a == "-h") {
      print_help();
      return 0;
    } else if (a == "--all") {
      if (mode_set && o.mode != options::all) return usage("--all conflicts with --step/--range");
      mode_set = true;
    } else if (a == "--step") {
      if (!need(1) || !parse_count(argv[i + 1], o.step, all_patterns))
        return usage("--step needs a count from 1 to 4294967296");
      ++i;
      if (o.mode == options::all) o.mode = options::stepped;
      mode_set = true;
    } else if (a == "--range") {
      std::string why;
      if (!need(2)) return usage("--range needs two numbers LO HI");
      if (!ormix_tools::parse_number(argv[i + 1], o.lo, why) ||
          !ormix_tools::parse_number(argv[i + 2], o.hi, why))
        return usage("--range: " + why);
      if (std::isnan(o.lo) || std::isnan(o.hi) || o.lo > o.hi)
        return usage("--range needs LO <= HI, neither a NaN");
      i += 2;
      o.mode = options::range;
      mode_set = true;
    } else if (a == "--threads") {
      std::uint64_t n = 0;
      if (!need(1) || !parse_count(argv[i + 1], n, 1024))
        return usage("--threads needs a count from 1 to 1024");
      o.threads = static_cast<unsigned>(n);
      ++i;
    } else if (a == "--samples") {
      if (!need(1) || !parse_count(argv[i + 1], o.samples, std::uint64_t(1) << 36))
        return usage("--samples needs a count from 1 to 2^36");
      ++i;
    } else if (a == "--seed") {
      if (!need(1)) return usage("--seed needs a number");
      char* end = nullptr;
      errno = 0;
      o.seed = std::strtoull(argv[i + 1], &end, 0);
      if (errno || *end != '\0' || argv[i + 1][0] == '-' || argv[i + 1][0] == '\0')
        return usage("--seed needs a non-negative integer");
      ++i;
    } else if (a == "--csv" || a == "--plot" || a == "--bounds") {
      if (!need(1) || argv[i + 1][0] == '\0') return usage(a + " needs a path");
      (a == "--csv" ? o.csv : a == "--plot" ? o.plot : o.bounds_file) = argv[i + 1];
      ++i;
    } else if (a == "--plot-data-only") {
      o.plot_data_only = true;
    } else if (a.starts_with("-")) {
      return usage("unknown option '" + a + "' (try --help)");
    } else {
      o.functions.push_back(a);
    }
  }
  if (o.plot_data_only && o.plot.empty()) return usage("--plot-data-only needs --plot DIR");
  return -1;
}

// ---- inputs ----

struct plan {
  const export_entry* entry;
  const ref_function* ref;
  std::uint64_t count;  // inputs
  // one-argument: keys first_key + i * stride; two-argument: the grid, then
  // random pairs
  std::uint64_t first_key = 0, stride = 1;
  std::uint64_t grid = 0;
  std::uint32_t lo_key = 0, hi_key = 0xffffffffu;
  std::uint64_t seed = 0;
};

args input_of(const plan& p, std::uint64_t i) {
  args a;
  if (p.ref->arity == 1) {
    a.x = from_key(static_cast<std::uint32_t>(p.first_key + i * p.stride));
    return a;
  }
  const bool ld = p.entry->sig == signature::f_fld;
  if (i < p.grid) return ormix_tools::special_pair(i);
  const std::uint64_t r = ormix_tools::splitmix(p.seed ^ (i * 0xd1342543de82ef95u));
  const std::uint64_t span = std::uint64_t(p.hi_key) - p.lo_key + 1;
  auto pick = [&](std::uint64_t bits) {
    return from_key(static_cast<std::uint32_t>(p.lo_key + bits % span));
  };
  a.x = pick(r & 0xffffffffu);
  switch ((r >> 62) & 3) {
    case 0:
    case 1:
      a.y = pick(r >> 32);
      break;
    case 2: {  // magnitudes within a few binades of x
      const int shift = static_cast<int>((r >> 32) % 25) - 12;
      a.y = std::copysign(std::ldexp(std::fabs(a.x), shift) *
                              (1 + static_cast<float>((r >> 40) & 0xffff) / 65536.0f),
                          ((r >> 57) & 1) ? -1.0f : 1.0f);
      break;
    }
    default: {  // a neighbour of x, a few steps away
      const std::int32_t delta = static_cast<std::int32_t>((r >> 32) % 5) - 2;
      a.y = std::bit_cast<float>(std::bit_cast<std::uint32_t>(a.x) +
                                 static_cast<std::uint32_t>(delta));
      break;
    }
  }
  a.yl = a.y;
  if (ld && ((r >> 50) & 3) == 0) {
    // a direction strictly between two floats
    a.yl = static_cast<long double>(a.x) * (1 + (((r >> 52) & 1) ? 1 : -1) * 0x1p-40L);
  }
  return a;
}

// ---- statistics ----

struct special_record {
  std::uint64_t index;
  args a;
  float got;
  float correct;
  special_kind kind;
  bool intended;
};

struct stats {
  std::uint64_t n = 0, correctly_rounded = 0, ge1 = 0, specials = 0, unintended = 0;
  double max_err = -1;
  std::uint64_t max_index = 0;
  args max_args;
  std::vector<special_record> first_specials, first_unintended;
  std::vector<double> bin_err = std::vector<double>(plot_bins, -1);
  std::vector<float> bin_x = std::vector<float>(plot_bins, 0);

  std::uint64_t not_cr() const { return n - specials - correctly_rounded; }

  // Correctly rounded share of the results that are numbers on both sides.
  double cr_share() const {
    const std::uint64_t numbers = n - specials;
    return numbers ? double(correctly_rounded) / double(numbers) : 1.0;
  }

  void keep(std::vector<special_record>& list, const special_record& r) {
    list.push_back(r);
    std::sort(list.begin(), list.end(),
              [](const special_record& a, const special_record& b) { return a.index < b.index; });
    if (list.size() > specials_kept) list.pop_back();
  }

  void merge(const stats& o) {
    n += o.n;
    correctly_rounded += o.correctly_rounded;
    ge1 += o.ge1;
    specials += o.specials;
    unintended += o.unintended;
    if (o.max_err > max_err || (o.max_err == max_err && o.max_index < max_index)) {
      max_err = o.max_err;
      max_index = o.max_index;
      max_args = o.max_args;
    }
    for (const auto& r : o.first_specials) keep(first_specials, r);
    for (const auto& r : o.first_unintended) keep(first_unintended, r);
    for (int b = 0; b < plot_bins; ++b)
      if (o.bin_err[b] > bin_err[b]) {
        bin_err[b] = o.bin_err[b];
        bin_x[b] = o.bin_x[b];
      }
  }
};

// ---- one input ----

struct context {
  const plan* p;
  const bounds* b;
  reference ref;
  stats st;
};

void record(context& c, std::uint64_t i, const args& a, double err, bool cr) {
  stats& s = c.st;
  ++s.n;
  if (cr) ++s.correctly_rounded;
  if (err >= 1) ++s.ge1;
  if (err > s.max_err || (err == s.max_err && i < s.max_index)) {
    s.max_err = err;
    s.max_index = i;
    s.max_args = a;
  }
  const int bin = static_cast<int>((std::uint64_t(key_of(a.x)) * plot_bins) >> 32);
  if (err > s.bin_err[bin]) {
    s.bin_err[bin] = err;
    s.bin_x[bin] = a.x;
  }
}

void record_special(context& c, std::uint64_t i, const args& a, float got, float correct,
                    special_kind kind) {
  stats& s = c.st;
  ++s.n;
  ++s.specials;
  const bool intended = c.b && c.b->intended(c.p->ref->name, kind, a, c.p->ref->arity,
                                             c.p->entry->sig == signature::f_fld);
  const special_record r{i, a, got, correct, kind, intended};
  s.keep(s.first_specials, r);
  if (!intended) {
    ++s.unintended;
    s.keep(s.first_unintended, r);
  }
}

// The screen's verdict, or false when MPFR must settle the input.
bool screen(context& c, const args& a, float got, double& err, bool& cr) {
  const ref_function& f = *c.p->ref;
  if (!f.screen || std::isnan(got)) return false;
  const double d = f.screen(a);
  if (std::isnan(d)) return false;
  // An overflowed or underflowed result against a reference far beyond the
  // rounding boundary (2^128 - 2^103 for overflow, 2^-150 for underflow) is
  // correct: whole regions of tgamma and erfc are decided here.
  if (std::isinf(got) || got == 0) {
    if (std::signbit(d) != std::signbit(got)) return false;
    if ((std::isinf(got) && std::fabs(d) >= 0x1p128) || (got == 0 && std::fabs(d) < 0x1p-151)) {
      err = got == 0 ? std::fabs(d) / 0x1p-149 : 0;
      cr = true;
      return true;
    }
    return false;
  }
  if (!std::isfinite(d) || d == 0) return false;
  const float rounded = static_cast<float>(d);
  if (!std::isfinite(rounded) || rounded == 0) return false;
  if (d != rounded) {
    // Too close to the midpoint between `rounded` and its neighbour on d's side?
    const float other = std::nextafter(rounded, d > rounded ? INFINITY : -INFINITY);
    if (!std::isfinite(other)) return false;
    const double mid = (double(rounded) + double(other)) / 2;
    if (std::fabs(d - mid) < std::fabs(double(other) - double(rounded)) * 0x1p-20) return false;
  }
  err = std::fabs(double(got) - d) / ulp_of(rounded);
  // Settle the candidates for the largest error; errors below 1e-3 ULP need
  // no settling (an exact-looking region would otherwise all go to MPFR).
  if (err >= std::max(c.st.max_err - 1e-3, 1e-3) || std::fabs(err - 1) < 1e-6) return false;
  cr = std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(rounded);
  return true;
}

void evaluate(context& c, std::uint64_t i) {
  const plan& p = *c.p;
  const args a = input_of(p, i);
  const ormix_tools::result r = ormix_tools::call(*p.entry, a);
  if (p.ref->kind == result_kind::integer) {
    const verdict v = c.ref.judge_integer(*p.ref, a, r.i);
    record(c, i, a, v.ulp_error, v.correctly_rounded);
    return;
  }
  double err = 0;
  bool cr = false;
  if (screen(c, a, r.f, err, cr)) {
    record(c, i, a, err, cr);
    return;
  }
  const verdict v = c.ref.judge(*p.ref, a, r.f);
  if (v.special != special_kind::none)
    record_special(c, i, a, r.f, v.correct, v.special);
  else
    record(c, i, a, v.ulp_error, v.correctly_rounded);
}

// ---- progress ----

class progress {
 public:
  progress(std::uint64_t total, bool enabled) : total_(total), enabled_(enabled) {}
  void show(std::uint64_t done, bool final = false) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!final && now - last_ < std::chrono::milliseconds(250)) return;
    last_ = now;
    const double secs = std::chrono::duration<double>(now - start_).count();
    const double rate = secs > 0 ? done / secs : 0;
    const double left = rate > 0 ? (total_ - done) / rate : 0;
    const double frac = total_ ? double(done) / total_ : 1;
    char bar[41];
    const int filled = static_cast<int>(frac * 40);
    for (int k = 0; k < 40; ++k) bar[k] = k < filled ? '#' : '.';
    bar[40] = '\0';
    std::fprintf(stderr, "\r[%s] %5.1f%%  %7.2f M/s  %3d:%02d left ", bar, frac * 100, rate / 1e6,
                 static_cast<int>(left) / 60, static_cast<int>(left) % 60);
    if (final) std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  }

 private:
  std::uint64_t total_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_{};
};

// ---- output ----

std::string hex(float v) { return ormix_tools::hexfloat(v); }

std::string args_text(const plan& p, const args& a) {
  if (p.ref->arity == 1) return hex(a.x);
  if (p.entry->sig == signature::f_fld) return hex(a.x) + ", " + ormix_tools::hexfloat(a.yl);
  return hex(a.x) + ", " + hex(a.y);
}

struct outcome {
  const plan* p;
  stats st;
};

void print_table(const std::vector<outcome>& out) {
  std::printf("%-12s %12s %9s  %-36s %12s %10s %10s %8s\n", "function", "inputs", "max ulp", "at",
              "CR share", "not CR", ">=1 ulp", "special");
  for (const outcome& o : out) {
    const stats& s = o.st;
    const std::string at = s.max_err >= 0 ? args_text(*o.p, s.max_args) : "-";
    std::printf("%-12s %12llu %9.6f  %-36s %11.7f%% %10llu %10llu %8llu\n",
                std::string(o.p->ref->name).c_str(), static_cast<unsigned long long>(s.n),
                std::max(s.max_err, 0.0), at.c_str(), 100 * s.cr_share(),
                static_cast<unsigned long long>(s.not_cr()), static_cast<unsigned long long>(s.ge1),
                static_cast<unsigned long long>(s.specials));
  }
  for (const outcome& o : out) {
    if (o.st.first_specials.empty()) continue;
    std::printf("\nspecial-value disagreements of %s (first %zu of %llu):\n",
                std::string(o.p->ref->name).c_str(), o.st.first_specials.size(),
                static_cast<unsigned long long>(o.st.specials));
    for (const auto& r : o.st.first_specials)
      std::printf("  %s(%s) = %s, correct %s  [%s]%s\n", std::string(o.p->ref->name).c_str(),
                  args_text(*o.p, r.a).c_str(), hex(r.got).c_str(), hex(r.correct).c_str(),
                  special_name(r.kind), r.intended ? " intended" : "");
  }
}

// The writers below return 0 or the errno of the first failed write.

int write_csv(const std::string& path, const std::vector<outcome>& out) {
  ormix_tools::checked_file f(path);
  f.put(
      "function,inputs,max_ulp,x_at_max,y_at_max,correctly_rounded_share,not_correctly_rounded,"
      "off_by_1ulp_or_more,special\n");
  for (const outcome& o : out) {
    const stats& s = o.st;
    const std::string y = o.p->ref->arity != 2 ? std::string()
                          : o.p->entry->sig == signature::f_fld
                              ? ormix_tools::hexfloat(s.max_args.yl)
                              : hex(s.max_args.y);
    f.print("%s,%llu,%.6f,%s,%s,%.10f,%llu,%llu,%llu\n", std::string(o.p->ref->name).c_str(),
            static_cast<unsigned long long>(s.n), std::max(s.max_err, 0.0),
            hex(s.max_args.x).c_str(), y.c_str(), s.cr_share(),
            static_cast<unsigned long long>(s.not_cr()), static_cast<unsigned long long>(s.ge1),
            static_cast<unsigned long long>(s.specials));
  }
  return f.close();
}

std::string plot_file(const std::string& dir, const plan& p, const char* ext) {
  return dir + "/" + std::string(p.ref->name) + ext;
}

// FUNC.dat and FUNC.gp; `failed` names the file a failure is about.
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
    const double pos = double(key_of(tics[t].second)) * plot_bins / 4294967296.0;
    gp << (t ? ", " : "") << '"' << tics[t].first << "\" " << pos;
  }
  gp << ")\nplot '" << name << ".dat' using 1:3 with impulses lw 1 lc rgb '#1f77b4'\n";
  ormix_tools::checked_file script(plot_file(dir, *o.p, ".gp"));
  script.put(gp.str());
  failed = script.path();
  return script.close();
}

// The gnuplot that execvp would run, as an absolute path (the plot directory
// becomes its working directory): the first executable "gnuplot" in PATH, or
// in /bin:/usr/bin when PATH is unset.  Empty when there is none.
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

int run_accuracy(int argc, char** argv) {
  options o;
  if (const int rc = parse_options(argc, argv, o); rc >= 0) return rc;

  bounds b;
  if (!o.bounds_file.empty()) {
    std::string why;
    if (!b.load(o.bounds_file, why)) return usage(why);
  }

  // The functions to measure: the named ones, or every implemented one.
  std::vector<plan> plans;
  std::vector<std::string> skipped;
  auto add = [&](const ref_function& f) {
    const export_entry* e = ormix_tools::find_export(f.name);
    if (!e) {
      skipped.emplace_back(f.name);
      return;
    }
    plan p{e, &f, 0};
    if (o.mode == options::range) {
      p.lo_key = key_of(o.lo);
      p.hi_key = key_of(o.hi);
    }
    const std::uint64_t span = std::uint64_t(p.hi_key) - p.lo_key + 1;
    if (f.arity == 1) {
      p.first_key = p.lo_key;
      p.stride = o.mode == options::all ? 1 : o.step;
      p.count = (span + p.stride - 1) / p.stride;
    } else {
      p.grid = o.mode == options::range ? 0 : ormix_tools::special_pairs;
      const std::uint64_t sample = o.samples ? o.samples
                                   : o.mode == options::all
                                       ? (std::uint64_t(1) << 24)
                                       : std::max<std::uint64_t>(span / o.step, 4096);
      p.count = p.grid + sample;
      p.seed = o.seed;
    }
    plans.push_back(p);
  };
  if (o.functions.empty()) {
    for (const ref_function& f : ref_functions()) add(f);
  } else {
    // A function named more than once, in any spelling (erff, ormix_erff),
    // is merged into its first mention: measured once, one row, one plot.
    std::vector<const ref_function*> named;
    for (const std::string& name : o.functions) {
      const export_entry* e = ormix_tools::find_export(name);
      const ref_function* f = find_ref_function(e ? e->name : std::string_view(name));
      if (!f && e) return usage("'" + name + "' has no real-valued result to measure");
      if (!f)
        return usage("unknown function '" + name + "' (ormix-math --list names the functions)");
      if (std::find(named.begin(), named.end(), f) != named.end()) continue;
      named.push_back(f);
      add(*f);
    }
  }
  if (!skipped.empty()) {
    std::string list;
    for (const std::string& name : skipped) list += (list.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "ormix-math accuracy: not implemented yet, skipped: %s\n", list.c_str());
  }
  if (plans.empty()) {
    std::fprintf(stderr, "ormix-math accuracy: nothing to measure\n");
    return 0;
  }
  // Every output path is checked before the sweep, so that a bad one fails
  // at once rather than after hours of work.
  std::string gnuplot;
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
    if (stat(o.plot.c_str(), &sb) != 0 && mkdir(o.plot.c_str(), 0777) != 0)
      return usage("cannot create directory " + o.plot + ": " + std::strerror(errno));
    if (stat(o.plot.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode))
      return usage(o.plot + " is not a directory");
    for (const plan& p : plans) {
      outputs.push_back(plot_file(o.plot, p, ".dat"));
      outputs.push_back(plot_file(o.plot, p, ".gp"));
      if (!o.plot_data_only) outputs.push_back(plot_file(o.plot, p, ".png"));
    }
  }
  for (const std::string& path : outputs)
    if (const int err = ormix_tools::check_writable(path)) return write_error(path, err);

  const unsigned threads =
      o.threads ? o.threads : std::max(1u, std::thread::hardware_concurrency());
  std::uint64_t total = 0;
  for (const plan& p : plans) total += p.count;
  progress bar(total, isatty(STDERR_FILENO));
  std::atomic<std::uint64_t> done{0};

  std::vector<outcome> results;
  for (const plan& p : plans) {
    std::atomic<std::uint64_t> next{0};
    std::atomic<unsigned> finished{0};
    std::vector<stats> per_thread(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&, t] {
        context c{&p, o.bounds_file.empty() ? nullptr : &b, {}, {}};
        for (;;) {
          const std::uint64_t start = next.fetch_add(chunk);
          if (start >= p.count) break;
          const std::uint64_t end = std::min(p.count, start + chunk);
          for (std::uint64_t i = start; i < end; ++i) evaluate(c, i);
          done += end - start;
        }
        per_thread[t] = std::move(c.st);
        ++finished;
      });
    }
    while (finished.load() < threads) {
      bar.show(done.load());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (auto& th : pool) th.join();
    stats merged;
    for (const stats& s : per_thread) merged.merge(s);
    results.push_back({&p, std::move(merged)});
  }
  bar.show(total, true);

  // stdout first (the table, then the verdicts on the bounds), then the
  // files; the first output that fails ends the run with status 2.  stdout
  // itself is checked when ormix-math exits.
  print_table(results);

  int status = 0;
  if (!o.bounds_file.empty()) {
    for (const outcome& r : results) {
      const std::string name(r.p->ref->name);
      const auto it = b.max_ulp.find(name);
      if (it == b.max_ulp.end()) {
        std::printf("FAIL %s: no bound recorded in %s\n", name.c_str(), o.bounds_file.c_str());
        status = 1;
      } else if (r.st.max_err > it->second) {
        std::printf("FAIL %s: max error %.9f ulp at %s exceeds the bound %.9f\n", name.c_str(),
                    r.st.max_err, args_text(*r.p, r.st.max_args).c_str(), it->second);
        status = 1;
      }
      if (r.st.unintended) {
        std::printf("FAIL %s: %llu special-value disagreements not listed as intended, first:\n",
                    name.c_str(), static_cast<unsigned long long>(r.st.unintended));
        for (const auto& s : r.st.first_unintended)
          std::printf("  %s(%s) = %s, correct %s  [%s]\n", name.c_str(),
                      args_text(*r.p, s.a).c_str(), hex(s.got).c_str(), hex(s.correct).c_str(),
                      special_name(s.kind));
        status = 1;
      }
    }
    if (status == 0) std::printf("all bounds and deviations hold\n");
  }

  if (!o.csv.empty())
    if (const int err = write_csv(o.csv, results)) return write_error(o.csv, err);
  if (!o.plot.empty()) {
    // The table goes out before anything gnuplot prints; a failure here
    // stays in stdout's error flag, checked when ormix-math exits.
    std::fflush(stdout);
    for (const outcome& r : results) {
      std::string failed;
      if (const int err = write_plot_data(o.plot, r, failed)) return write_error(failed, err);
      if (gnuplot.empty()) continue;
      if (const std::string why = run_gnuplot(gnuplot, o.plot, *r.p); !why.empty())
        return usage(why);
    }
  }
  return status;
}

}  // namespace ormix_accuracy
