// SPDX-License-Identifier: MIT
//===-- tools/accuracy/options.cpp: the command line of ormix-math accuracy --===//
#include "options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "command_line.hpp"
#include "numbers.hpp"
#include "output.hpp"

namespace ormix_accuracy {

namespace {

using ormix_tools::parse_count;

// Turns the words after "accuracy" into an options struct, or into an exit status when the run
// should end there. parse_options builds a getopt-style argument array, and parser::run hands it
// to read_command_line with one callback for options and one for function names. The callbacks
// check each value as it arrives and write it straight into the caller's struct. Rules that
// involve several options wait until every word is read, because options may come in either order.
// Errors leave through usage(), whose result is passed up as the exit status, while -1 means carry
// on.
constexpr std::uint64_t all_patterns = std::uint64_t(1) << 32;

void print_help() {
  std::fputs(
      "Usage: ormix-math accuracy [FUNC...] [--all | --step N | --range LO HI] [OPTION]...\n"
      "  or:  ormix-math accuracy [hypotf] --ratio-search ULP [OPTION]...\n"
      "Measures the exports against correctly rounded MPFR results.\n"
      "  --all           every float input (the default for one-argument functions)\n"
      "  --step N        every N-th input in value order\n"
      "  --range LO HI   the inputs from LO to HI (with --step: every N-th of them);\n"
      "                  of a two-argument function both x and y, nextafterf's and\n"
      "                  nexttowardf's direction y too (so their steps go either way\n"
      "                  but stay in the range).  LO and HI need not be floats: the\n"
      "                  floats from LO to HI are taken, and a note says so\n"
      "  --rounding MODE call the exports rounding MODE: nearest (the default),\n"
      "                  upward, downward or towardzero.  The errors are still those\n"
      "                  from the exact value, in ULPs of the result correctly rounded\n"
      "                  to nearest, and \"CR\" still means that result\n"
      "  --threads N     worker threads (default: all cores)\n"
      "  --csv FILE      write the summary as CSV\n"
      "  --plot DIR      write a PNG plot of the ULP error against x per function\n"
      "                  (DIR/FUNC.png, drawn by gnuplot from DIR/FUNC.dat and FUNC.gp)\n"
      "  --plot-data-only\n"
      "                  with --plot: write FUNC.dat and FUNC.gp only, without gnuplot\n"
      "  --samples N     random pairs for two-argument functions\n"
      "  --seed S        seed of that sample (default 20261220)\n"
      "  --ratio-search ULP\n"
      "                  hypotf only: every pair x in [1, 2), 0 < y <= x whose error\n"
      "                  can exceed ULP (at least 2; rounding upward, at least 3),\n"
      "                  chosen by the ratio y/x, as hypotf(x, y) is\n"
      "                  x * hypotf(1, y/x) rounded\n"
      "  --bounds FILE   fail (status 1) on an error above a recorded bound or an\n"
      "                  unlisted special-value disagreement; its points are\n"
      "                  measured too.  The bounds are those of rounding to nearest:\n"
      "                  no other --rounding\n"
      "  -h, --help      this help\n"
      "      --version   the library's version\n"
      "A function named twice is measured once.  Output paths are checked before\n"
      "the sweep; an output that cannot be written is an error (status 2).  The\n"
      "progress goes to stderr: a bar on a terminal, plain lines on a dumb one\n"
      "(TERM=dumb), nothing when stderr is not a terminal.  SIGINT (Ctrl-C) stops\n"
      "the sweep: the table and files then hold the inputs measured so far, are\n"
      "called partial, and the exit status is 130.\n",
      stdout);
}

// Each code links a row of long_options to a case in parser::option.
enum : int {
  opt_all = ormix_tools::first_tool_option,
  opt_step,
  opt_range,
  opt_threads,
  opt_samples,
  opt_seed,
  opt_csv,
  opt_plot,
  opt_plot_data_only,
  opt_bounds,
  opt_ratio_search,
  opt_rounding,
};

const option long_options[] = {
    {"all", no_argument, nullptr, opt_all},
    {"step", required_argument, nullptr, opt_step},
    {"range", required_argument, nullptr, opt_range},  // LO; HI is the next word
    {"threads", required_argument, nullptr, opt_threads},
    {"samples", required_argument, nullptr, opt_samples},
    {"seed", required_argument, nullptr, opt_seed},
    {"csv", required_argument, nullptr, opt_csv},
    {"plot", required_argument, nullptr, opt_plot},
    {"plot-data-only", no_argument, nullptr, opt_plot_data_only},
    {"bounds", required_argument, nullptr, opt_bounds},
    {"ratio-search", required_argument, nullptr, opt_ratio_search},
    {"rounding", required_argument, nullptr, opt_rounding},
};

// One command line.  Each step returns -1 to go on, or the exit status.
class parser {
 public:
  // Keeps a reference to `o` and the bare `argv` pointer, so both must outlive the parser.
  parser(options& o, int argc, char** argv) : o_(o), argc_(argc), argv_(argv) {}

  int run() {
    const int rc = ormix_tools::read_command_line(
        argc_, argv_, {"ormix-math", print_help, "", long_options},
        [this](int code, const char* v) { return option(code, v); },
        [this](const char* word) { return function(word); }, usage);
    if (rc != ormix_tools::read_on) return rc;
    // The options are judged together once all are read, so that their order
    // changes nothing.  --range with --step takes every N-th of the range.
    if (all_set_ && (step_set_ || range_set_)) return usage("--all conflicts with --step/--range");
    o_.mode = range_set_ ? options::range : step_set_ ? options::stepped : options::all;
    const bool mode_set = all_set_ || step_set_ || range_set_;
    if (o_.plot_data_only && o_.plot.empty()) return usage("--plot-data-only needs --plot DIR");
    if (o_.ratio_ulp > 0) {
      if (mode_set || samples_set_)
        return usage("--ratio-search takes no --all, --step, --range or --samples");
      // Rounding upward, ratios below those the search scans can be off by 3 ULP.
      if (o_.rounding == FE_UPWARD && o_.ratio_ulp < 3)
        return usage("--ratio-search needs at least 3 ULPs rounding upward");
      o_.mode = options::ratio;
    }
    if (o_.rounding != FE_TONEAREST && !o_.bounds_file.empty())
      return usage("--bounds holds the bounds of rounding to nearest: it takes no --rounding " +
                   std::string(rounding_name(o_.rounding)));
    // The notes only once the command line holds: a failing run says one thing.
    for (const std::string& n : notes_) std::fprintf(stderr, "%s: note: %s\n", prefix, n.c_str());
    return -1;
  }

 private:
  // A lone "-", or a word after "--" that starts with one, is no name.
  int function(const char* name) {
    if (name[0] == '-') return usage("unknown option '" + std::string(name) + "' (try --help)");
    // Duplicates are kept here; make_plans is what measures each name once.
    o_.functions.emplace_back(name);
    return -1;
  }

  // `value` is null when the option came last without one.
  int option(int code, const char* value) {
    switch (code) {
      case opt_all:
        all_set_ = true;
        return -1;
      case opt_step:
        if (!parse_count(value, o_.step, all_patterns))
          return usage("--step needs a count from 1 to 4294967296");
        step_set_ = true;
        return -1;
      case opt_range:
        return range(value);
      case opt_threads: {
        std::uint64_t n = 0;
        if (!parse_count(value, n, 1024)) return usage("--threads needs a count from 1 to 1024");
        o_.threads = static_cast<unsigned>(n);
        return -1;
      }
      case opt_samples:
        if (!parse_count(value, o_.samples, std::uint64_t(1) << 36))
          return usage("--samples needs a count from 1 to 2^36");
        samples_set_ = true;
        return -1;
      case opt_ratio_search:
        return ratio_search(value);
      case opt_seed:
        return seed(value);
      case opt_csv:
        return path("--csv", value, o_.csv);
      case opt_plot:
        return path("--plot", value, o_.plot);
      case opt_bounds:
        return path("--bounds", value, o_.bounds_file);
      case opt_plot_data_only:
        o_.plot_data_only = true;
        return -1;
      case opt_rounding:
        return rounding(value);
    }
    return -1;
  }

  // The floats from LO to HI: an end that is not exactly a float is taken
  // inward, to the float above LO or below HI, and a note says so.
  int range(const char* lo) {
    if (!lo || optind >= argc_) return usage("--range needs two numbers LO HI");
    const char* hi = argv_[optind++];
    std::string why;
    bool lo_exact = true, hi_exact = true;
    using ormix_tools::rounding_to;
    if (!ormix_tools::parse_number(lo, o_.lo, why, &lo_exact, rounding_to::above) ||
        !ormix_tools::parse_number(hi, o_.hi, why, &hi_exact, rounding_to::below))
      return usage("--range: " + why);
    if (std::isnan(o_.lo) || std::isnan(o_.hi) || o_.lo > o_.hi)
      return usage("--range needs LO <= HI, neither a NaN, and a float from LO to HI");
    if (!lo_exact) note_inward("LO", lo, "above", o_.lo);
    if (!hi_exact) note_inward("HI", hi, "below", o_.hi);
    range_set_ = true;
    return -1;
  }

  // Only queues the note; run() prints it once all checks have passed. The first letter of `side`
  // picks "starts" or "ends", so callers must pass "above" or "below".
  void note_inward(const char* end, const char* text, const char* side, float taken) {
    notes_.push_back(std::string("--range ") + end + ", " + text +
                     ", is not exactly a float: the range " + (side[0] == 'a' ? "starts" : "ends") +
                     " at " + ormix_tools::hexfloat(taken) + ", the float " + side + " it");
  }

  // Matches against rounding_name(), so the accepted words and the printed ones cannot drift
  // apart. A null value matches no mode and ends in the usage message.
  int rounding(const char* value) {
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
      if (!value || std::string_view(value) != rounding_name(mode)) continue;
      // The mode must be one the thread can be set to.
      const int before = std::fegetround();
      if (std::fesetround(mode) != 0)
        return usage("--rounding " + std::string(value) + " is not supported here");
      // The call above was only a probe; the rest of the parsing goes on in the mode it started
      // with.
      std::fesetround(before);
      o_.rounding = mode;
      return -1;
    }
    return usage("--rounding needs nearest, upward, downward or towardzero");
  }

  int seed(const char* value) {
    if (!value) return usage("--seed needs a number");
    char* end = nullptr;
    // strtoull reports overflow only through errno and does not clear it on success, so an old
    // value would look like a failure. Base 0 also admits hexadecimal and octal: "0x10" is 16 and
    // "010" is 8.
    errno = 0;
    o_.seed = std::strtoull(value, &end, 0);
    // strtoull would accept "-1" and wrap it to 2^64 - 1, hence the test for a sign. "12x" leaves
    // `end` on the x, but an empty text leaves it on the terminator and needs its own test.
    if (errno || *end != '\0' || value[0] == '-' || value[0] == '\0')
      return usage("--seed needs a non-negative integer");
    return -1;
  }

  // Below 2 ULPs the pairs grow too many: 1.6e9 at 2, 2.4e10 at 1.99, 2.8e12 at 1.9.
  int ratio_search(const char* value) {
    double v = 0;
    std::string why;
    // Written as !(v >= 2) so that a NaN is refused too; v < 2 would let it through.
    if (!value || !ormix_tools::parse_number(value, v, why) || !(v >= 2) || std::isinf(v))
      return usage("--ratio-search needs a finite number of ULPs, at least 2");
    o_.ratio_ulp = v;
    return -1;
  }

  // An empty path is refused because an empty string in options stands for an option not given.
  static int path(const char* name, const char* value, std::string& out) {
    if (!value || !*value) return usage(std::string(name) + " needs a path");
    out = value;
    return -1;
  }

  options& o_;
  int argc_;
  char** argv_;
  bool all_set_ = false, step_set_ = false, range_set_ = false;
  bool samples_set_ = false;
  std::vector<std::string> notes_;
};

}  // namespace

// The default case serves FE_TONEAREST and any value not listed.
const char* rounding_name(int mode) {
  switch (mode) {
    case FE_UPWARD:
      return "upward";
    case FE_DOWNWARD:
      return "downward";
    case FE_TOWARDZERO:
      return "towardzero";
    default:
      return "nearest";
  }
}

int usage(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", prefix, message.c_str());
  return ormix_tools::exit_failure;
}

int parse_options(int argc, char** argv, options& o) {
  // getopt reads from argv[1]: a name goes in front of the words.
  std::string name = "accuracy";
  // For the words "hypotf --all" the array becomes accuracy, hypotf, --all, null, and argc goes
  // from 2 to 3: the closing null is not counted. The first entry points into `name`, which must
  // stay alive and unchanged until run() returns.
  std::vector<char*> words{name.data()};
  words.insert(words.end(), argv, argv + argc);
  words.push_back(nullptr);
  return parser(o, argc + 1, words.data()).run();
}

}  // namespace ormix_accuracy
