// SPDX-License-Identifier: MIT
//===-- tools/common/command_line.hpp: the options of every tool, read with getopt_long --===//
//
// Every tool reads its options the same way: long options and their short
// forms anywhere among the other words, "--opt VALUE" or "--opt=VALUE",
// "--" to end the options, --help on stdout with status 0 and bad usage as
// one line on stderr with status 2.
#ifndef ORMIX_TOOLS_COMMON_COMMAND_LINE_HPP
#define ORMIX_TOOLS_COMMON_COMMAND_LINE_HPP

#include <getopt.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ormix/math/tr1_c99f.h"

namespace ormix_tools {

// The codes of the long options start above every character, so that
// getopt's optopt tells a long option from an unknown short one: those of
// --help and --version, then each tool's own from first_tool_option on.
inline constexpr int first_long_option = 256;
enum : int { opt_help = first_long_option, opt_version, first_tool_option };

// What read_command_line returns, and each of its handlers: read_on to go
// on, stop_here to end the reading after this word (optind then indexes the
// word after it), or the exit status to end the run with.
inline constexpr int read_on = -1;
inline constexpr int stop_here = -2;

// The line of --version: the tool and the version of the library's header.
inline void print_version(const char* tool) {
  std::printf("%s (libormix_math_c99f) %d.%d.%d\n", tool, ORMIX_MATH_C99F_VERSION_MAJOR,
              ORMIX_MATH_C99F_VERSION_MINOR, ORMIX_MATH_C99F_VERSION_PATCH);
}

// A tool's command line, but for -h/--help and --version, which every tool has.
struct command_line {
  // --version prints this program's version line; when null, --version goes
  // to the tool's handler as opt_version.
  const char* program;
  void (*print_help)();  // --help's text, on stdout
  std::string_view short_options;
  std::span<const option> long_options;
};

// The word getopt_long has just rejected: "-x" for an unknown short option;
// the whole word, which lies just behind optind, for an unknown long option
// or one given a value it does not take.
inline std::string rejected_option(char** argv) {
  if (optopt > 0 && optopt < first_long_option) return {'-', static_cast<char>(optopt)};
  return argv[optind - 1];
}

// Reads argv[1] .. argv[argc - 1]: -h and --help print the help and end the
// reading with status 0, --version likewise; on_option(code, value) takes
// each other option, with a null value when one that needs a value came last
// without it; on_word(text) each word that is no option, in place, wherever
// it stands (whatever POSIXLY_CORRECT says), and every word after "--".  An
// unknown option ends the reading with what
// usage("unknown option '...' (try --help)") returns.  Returns read_on
// when every word was read, otherwise what ended the reading.
template <class Option, class Word, class Usage>
int read_command_line(int argc, char** argv, const command_line& line, Option&& on_option,
                      Word&& on_word, Usage&& usage) {
  std::vector<option> long_options(line.long_options.begin(), line.long_options.end());
  long_options.push_back({"help", no_argument, nullptr, opt_help});
  long_options.push_back({"version", no_argument, nullptr, opt_version});
  long_options.push_back({nullptr, 0, nullptr, 0});
  // "-" returns the words in place; ":" reports a missing value as ':'
  // without a message of getopt's own.  optind 0 starts the scan afresh.
  const std::string optstring = "-:h" + std::string(line.short_options);
  const auto take = [&](int code) {
    if (code == 1) return on_word(optarg);
    if (code == ':') return on_option(optopt, nullptr);
    if (code == '?') return usage("unknown option '" + rejected_option(argv) + "' (try --help)");
    if (code == 'h' || code == opt_help) {
      line.print_help();
      return 0;
    }
    if (code == opt_version && line.program) {
      print_version(line.program);
      return 0;
    }
    return on_option(code, optarg);
  };
  optind = 0;
  for (int code;
       (code = getopt_long(argc, argv, optstring.c_str(), long_options.data(), nullptr)) != -1;)
    if (const int rc = take(code); rc != read_on) return rc;
  while (optind < argc)
    if (const int rc = on_word(argv[optind++]); rc != read_on) return rc;
  return read_on;
}

// A decimal count from 1 to max; false for anything else, null included.
inline bool parse_count(const char* text, std::uint64_t& out, std::uint64_t max) {
  if (!text || !*text || *text == '-' || *text == '+') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno || *end != '\0' || v == 0 || v > max) return false;
  out = v;
  return true;
}

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_COMMAND_LINE_HPP
