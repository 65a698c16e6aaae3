// SPDX-License-Identifier: MIT
//===-- ormix-math: evaluate the exports of libormix_math_c99f from the command line --===//
//
//   ormix-math                  table of every export at a few telling arguments
//   ormix-math --list           the exports and their prototypes
//   ormix-math --version        the library's version, from its header
//   ormix-math FUNC ARG...      one evaluation: result, hex float and errno
//   ormix-math accuracy ...     accuracy against MPFR (ormix-math accuracy --help)
//   ormix-math --help           the usage
//
// Bad input, or output that cannot be written (stdout included), gets a
// one-line error on stderr and exit status 2.
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "accuracy.hpp"
#include "call_text.hpp"
#include "command_line.hpp"
#include "exports.hpp"
#include "numbers.hpp"
#include "output.hpp"

namespace {

using namespace ormix_tools;

constexpr int exit_usage = exit_failure;

int usage_error(const std::string& message) {
  std::fprintf(stderr, "ormix-math: %s\n", message.c_str());
  return exit_usage;
}

void print_help() {
  std::fputs(
      "Usage: ormix-math [FUNC ARG... | accuracy [OPTION]... | --list | --version]\n"
      "Evaluates the exports of libormix_math_c99f.  Without arguments: a table of\n"
      "every export at a few telling arguments; FUNC ARG...: one evaluation, with\n"
      "the result in decimal and as a hex float, and errno.\n"
      "  accuracy ...    measure the exports against MPFR (ormix-math accuracy --help)\n"
      "  -l, --list      the exports and their prototypes\n"
      "      --version   the library's version\n"
      "  -h, --help      this help\n"
      "FUNC is a C99 name (hypotf, isnan), an exported name (ormix_hypotf) or a\n"
      "qualified one (tr1::isnan).  Arguments: decimal or hex float (0x1p-149), inf,\n"
      "-inf, nan, nan(123), -0.  A number that is not exactly a float (0.1,\n"
      "0x1.fffffffp0) is rounded to the nearest float, and a note on stderr names\n"
      "that float; one that would round to zero or to an infinity (1e-50, 1e39) is\n"
      "an error.  The y of nexttowardf is a long double, read alike.  Bad input\n"
      "gets one line on stderr and status 2.\n",
      stdout);
}

std::string format_args(const export_entry& e, const args& a) {
  return argument_text(e, a, [](auto v) { return shortest(v); });
}

// The value as decimal and hex text.
std::pair<std::string, std::string> format_value(const result& r) {
  switch (r.sig) {
    case signature::f_f:
    case signature::f_ff:
    case signature::f_fld:
      return {shortest(r.f), hexfloat(r.f)};
    case signature::b_f:
      return {r.i ? "true" : "false", ""};
    case signature::i_f:
      return {std::to_string(r.i), fp_class_name(static_cast<int>(r.i))};
    case signature::l_f:
    case signature::ll_f:
      break;
  }
  char hex[32];
  std::snprintf(hex, sizeof hex, "%#llx", static_cast<unsigned long long>(r.i));
  return {std::to_string(r.i), hex};
}

int list() {
  for (const export_entry& e : exports)
    std::printf("%-12s %s\n", std::string(e.name).c_str(), std::string(e.prototype).c_str());
  return 0;
}

int table() {
  std::printf("%-11s %-24s %-16s %-22s %s\n", "function", "arguments", "result", "hex", "errno");
  for (const export_entry& e : exports) {
    for (const args& a : e.demo) {
      const result r = call(e, a);
      const auto [dec, hex] = format_value(r);
      std::printf("%-11s %-24s %-16s %-22s %s\n", std::string(e.name).c_str(),
                  format_args(e, a).c_str(), dec.c_str(), hex.c_str(), errno_name(r.err));
    }
  }
  return 0;
}

// Argument n: a number that is not exactly a T is rounded to the nearest T,
// and `notes` gets a line that says so and gives the T taken.  False, with
// the reason in `why`, for one that cannot be read.
template <class T>
bool read_argument(int n, const char* text, T& out, std::string& why, std::string& notes) {
  bool exact = true;
  if (!parse_number(text, out, why, &exact)) {
    why = "argument " + std::to_string(n) + ": " + why;
    return false;
  }
  if (!exact)
    notes += "ormix-math: note: argument " + std::to_string(n) + ", " + text +
             ", is not exactly a " + (std::is_same_v<T, float> ? "float" : "long double") +
             ": rounded to the nearest, " + hexfloat(out) + "\n";
  return true;
}

int evaluate(const export_entry& e, int argc, char** argv) {
  const int want = arity(e.sig);
  if (argc != want) {
    return usage_error(std::string(e.name) + " takes " + std::to_string(want) + " argument" +
                       (want == 1 ? "" : "s") + ", got " + std::to_string(argc));
  }
  args a;
  std::string why, notes;
  if (!read_argument(1, argv[0], a.x, why, notes) ||
      (e.sig == signature::f_ff && !read_argument(2, argv[1], a.y, why, notes)) ||
      (e.sig == signature::f_fld && !read_argument(2, argv[1], a.yl, why, notes)))
    return usage_error(why);
  // The notes only once every argument is read: a failing run says one thing.
  std::fputs(notes.c_str(), stderr);

  const result r = call(e, a);
  const auto [dec, hex] = format_value(r);
  std::printf("%s(%s) = %s", std::string(e.name).c_str(), format_args(e, a).c_str(), dec.c_str());
  if (!hex.empty()) std::printf("  %s", hex.c_str());
  std::printf("  errno=%s\n", errno_name(r.err));
  return 0;
}

enum : int { opt_list = first_tool_option };

const option long_options[] = {{"list", no_argument, nullptr, opt_list}};

// The options stand alone, but for --help; the first other word is the
// command (accuracy or a function), and the words after it are its own,
// negative numbers included.
int dispatch(int argc, char** argv) {
  int action = 0;   // opt_list, opt_version or none
  int command = 0;  // the index of the command's word, or none
  const auto alone = [&] {
    return usage_error(std::string(action == opt_list ? "--list" : "--version") +
                       " takes no arguments");
  };
  const auto on_option = [&](int code, const char*) {
    if (action) return alone();
    action = code == 'l' ? opt_list : code;
    return read_on;
  };
  const auto on_word = [&](const char*) {
    if (action) return alone();
    command = optind - 1;
    return stop_here;
  };
  // --version, like --list, is the tool's own here: it stands alone.
  const int rc = read_command_line(argc, argv, {nullptr, print_help, "l", long_options}, on_option,
                                   on_word, usage_error);
  if (rc >= 0) return rc;
  if (action == opt_list) return list();
  if (action == opt_version) {
    print_version("ormix-math");
    return 0;
  }
  if (!command) return table();
  const std::string_view first = argv[command];
  if (first == "accuracy") return ormix_accuracy::run_accuracy(argc - optind, argv + optind);
  const export_entry* e = find_export(first);
  if (!e) {
    if (first.starts_with("-"))
      return usage_error("unknown option '" + std::string(first) + "' (try --help)");
    return usage_error("unknown function '" + std::string(first) +
                       "' (ormix-math --list names the functions)");
  }
  return evaluate(*e, argc - optind, argv + optind);
}

}  // namespace

int main(int argc, char** argv) {
  const int status = dispatch(argc, argv);
  // A run that failed with status 2 has already said why on stderr.
  if (status == exit_failure) return status;
  if (const int err = close_stdout()) return write_error("ormix-math", "standard output", err);
  return status;
}
