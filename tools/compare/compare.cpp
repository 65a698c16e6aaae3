// SPDX-License-Identifier: MIT
//===-- ormix-compare: compare two builds of libormix_math_c99f bit for bit --===//
//
//   ormix-compare [--step N] [--default-env | --directed] [--only NAMES] LIB_A LIB_B
//   (ormix-compare --help)
//
// Loads both libraries by path, evaluates every export of the registry over
// the same strided sweep in each (with the signalling NaNs of fp_flags.hpp),
// and reports every input where the results, the errno or the exception
// flags raised differ.  Each call starts from errno 0, no flag raised and
// poisoned vector registers (fp_flags.hpp), so that code computing on lanes
// it never uses shows up as a flag.  The sweep runs in every floating-point
// environment of fp_env.hpp (rounding modes, FTZ, DAZ), each export's sweep
// cut into slices shared out to every core, both libraries evaluated in the
// same thread; --default-env keeps to round-to-nearest without FTZ/DAZ,
// --directed to the three directed rounding modes.  Exit status 0: identical;
// 1: differences or a missing export; 2: bad usage, a library that cannot be
// loaded or exports none of the functions, or an environment that cannot be
// set.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#define ORMIX_TOOLS_UNLINKED
#include "call_text.hpp"
#include "command_line.hpp"
#include "exports.hpp"
#include "fp_env.hpp"
#include "fp_flags.hpp"
#include "numbers.hpp"
#include "sweep.hpp"
#include "thread_pool.hpp"

namespace {

using namespace ormix_tools;

constexpr int shown_per_export = 5;

void* open_library(const char* path) {
  // RTLD_LOCAL: the two copies must not resolve each other's symbols.
  void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!h) std::fprintf(stderr, "ormix-compare: cannot load %s: %s\n", path, dlerror());
  return h;
}

struct comparison {
  any_fn fn[2];
  const export_entry* entry;
};

// One piece of work: a slice of one export's sweep in one environment.
// What it finds is kept raw and formatted later in the default environment
// (printing a subnormal under DAZ would show it as zero).
struct difference {
  args a;
  measured m[2];
};

struct work_item {
  const fp_environment* env;
  const comparison* fns;
  std::uint64_t begin, end;
  std::vector<difference> shown;  // the first few
  std::uint64_t differences = 0;
  bool unset = false;
};

// Where the flags cannot be raised, read and cleared (a soft-float ABI, an
// emulator that drops the clearing write), results and errno are compared
// alone.
void run(work_item& w, std::uint64_t step, bool with_flags) {
  if (!w.env->apply()) {
    w.unset = true;
    return;
  }
  const export_entry& e = *w.fns->entry;
  const flag_inputs inputs(e.sig, step);
  for (std::uint64_t i = w.begin; i < w.end; ++i) {
    const args a = inputs[i];
    const measured m0 = measure(e.sig, w.fns->fn[0], a), m1 = measure(e.sig, w.fns->fn[1], a);
    if (same_result(m0.r, m1.r) && (!with_flags || m0.flags == m1.flags)) continue;
    if (w.differences++ < shown_per_export) w.shown.push_back({a, {m0, m1}});
  }
}

std::string measured_text(const measured& m, bool with_flags) {
  return result_text(m.r) + (with_flags ? " flags=" + flag_names(m.flags) : "");
}

int usage(const std::string& message) {
  std::fprintf(stderr, "ormix-compare: %s\n", message.c_str());
  return 2;
}

void print_help() {
  std::fputs(
      "Usage: ormix-compare [--step N] [--default-env | --directed] [--only NAMES]\n"
      "                     LIB_A LIB_B\n"
      "Loads two builds of libormix_math_c99f by path and compares every export of\n"
      "each, bit for bit, errno for errno and exception flag for exception flag,\n"
      "over a strided sweep of its inputs in every floating-point environment\n"
      "(rounding modes, FTZ, DAZ), on all cores.  Each call starts from poisoned\n"
      "vector registers.\n"
      "      --step N       every N-th input (default 4099; 1: every float)\n"
      "      --default-env  round to nearest without FTZ/DAZ only\n"
      "      --directed     the three directed rounding modes, without FTZ/DAZ\n"
      "      --only NAMES   these exports only, by name, comma-separated (erff,lgammaf)\n"
      "  -h, --help         this help\n"
      "      --version      the version of the library's header it was built with\n"
      "Exit status: 0 identical; 1 differences or a missing export; 2 bad usage, a\n"
      "library that cannot be loaded or that exports none of the functions, or an\n"
      "environment that cannot be set.\n",
      stdout);
}

enum class env_set { all, default_only, directed };

struct options {
  std::uint64_t step = 4099;
  env_set envs = env_set::all;
  std::vector<std::string> only;  // empty: every export
  std::vector<const char*> paths;
};

enum : int { opt_step = first_tool_option, opt_default_env, opt_directed, opt_only };

const option long_options[] = {
    {"step", required_argument, nullptr, opt_step},
    {"default-env", no_argument, nullptr, opt_default_env},
    {"directed", no_argument, nullptr, opt_directed},
    {"only", required_argument, nullptr, opt_only},
};

bool is_export_name(const std::string& name) {
  return std::any_of(std::begin(exports), std::end(exports),
                     [&](const export_entry& e) { return e.name == name; });
}

// Returns read_on when the comparison should run, otherwise the exit status.
int parse_options(int argc, char** argv, options& o) {
  const auto on_option = [&](int code, const char* value) {
    switch (code) {
      case opt_step:
        if (!parse_count(value, o.step, std::numeric_limits<std::uint64_t>::max()))
          return usage("--step needs a positive count");
        return read_on;
      case opt_default_env:
      case opt_directed: {
        const env_set wanted = code == opt_default_env ? env_set::default_only : env_set::directed;
        if (o.envs != env_set::all && o.envs != wanted)
          return usage("--default-env and --directed exclude each other");
        o.envs = wanted;
        return read_on;
      }
      case opt_only:
        for (std::string rest = value;;) {
          const std::size_t comma = rest.find(',');
          const std::string name = rest.substr(0, comma);
          if (!is_export_name(name))
            return usage("--only: no export named '" + name + "' (ormix-math --list names them)");
          o.only.push_back(name);
          if (comma == std::string::npos) break;
          rest.erase(0, comma + 1);
        }
        return read_on;
    }
    return read_on;
  };
  const auto on_word = [&](const char* word) {
    if (word[0] == '-') return usage("unknown option '" + std::string(word) + "' (try --help)");
    if (o.paths.size() == 2) return usage("one library too many: " + std::string(word));
    o.paths.push_back(word);
    return read_on;
  };
  const int rc = read_command_line(argc, argv, {"ormix-compare", print_help, "", long_options},
                                   on_option, on_word, usage);
  if (rc != read_on) return rc;
  if (o.paths.size() != 2) return usage("needs two libraries, LIB_A and LIB_B (try --help)");
  return read_on;
}

// `status`, or 2 when what went to stdout could not be written.
int finish(int status) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "ormix-compare: cannot write the output\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  if (const int rc = parse_options(argc, argv, o); rc != read_on) return finish(rc);
  const std::uint64_t step = o.step;
  const std::vector<const char*>& paths = o.paths;
  void* lib[2] = {open_library(paths[0]), open_library(paths[1])};
  if (!lib[0] || !lib[1]) return 2;
  // A library with none of the exports (another libm, say) is no build of
  // this one: one line, where each export would otherwise be named missing.
  for (int k = 0; k < 2; ++k)
    if (std::none_of(std::begin(exports), std::end(exports), [&](const export_entry& e) {
          return dlsym(lib[k], std::string(e.symbol).c_str()) != nullptr;
        }))
      return finish(usage(std::string(paths[k]) + " exports none of the library's functions"));

  int status = 0;
  std::vector<comparison> fns;
  for (const export_entry& e : exports) {
    if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), e.name) == o.only.end())
      continue;
    comparison c{{nullptr, nullptr}, &e};
    for (int k = 0; k < 2; ++k) {
      c.fn[k] = reinterpret_cast<any_fn>(dlsym(lib[k], std::string(e.symbol).c_str()));
      if (!c.fn[k]) {
        std::fprintf(stderr, "ormix-compare: %s does not export %s\n", paths[k],
                     std::string(e.symbol).c_str());
        status = 1;
      }
    }
    if (c.fn[0] && c.fn[1]) fns.push_back(c);
  }

  std::vector<fp_environment> envs = all_fp_environments();
  if (o.envs == env_set::default_only) envs.resize(1);
  if (o.envs == env_set::directed)
    std::erase_if(envs, [](const fp_environment& env) {
      return env.rounding == FE_TONEAREST || env.ftz || env.daz;
    });
  if (envs.empty()) return finish(usage("no directed rounding mode can be set here"));
  const bool with_flags = processor_has_flags();

  // Each export's sweep is cut into slices of at most a million inputs, so
  // that every thread has work whatever the number of environments.
  constexpr std::uint64_t slice = 1 << 20;
  std::vector<work_item> items;
  for (const fp_environment& env : envs)
    for (const comparison& c : fns) {
      const std::uint64_t n = flag_inputs(c.entry->sig, step).size();
      for (std::uint64_t b = 0; b < n; b += slice)
        items.push_back({&env, &c, b, std::min(n, b + slice), {}, 0, false});
    }
  parallel_for(items.size(), default_threads(),
               [&](std::uint64_t k) { run(items[k], step, with_flags); });

  // The report, in the order of the environments and the registry.
  std::uint64_t compared = 0;
  for (std::size_t k = 0; k < items.size();) {
    const work_item& first = items[k];
    if (first.unset) {
      std::fprintf(stderr, "ormix-compare: cannot set the environment %s\n",
                   first.env->name().c_str());
      return 2;
    }
    const export_entry& e = *first.fns->entry;
    const std::string where = first.env->name() + " " + std::string(e.name);
    std::uint64_t differences = 0, inputs = 0;
    int shown = 0;
    for (; k < items.size() && items[k].env == first.env && items[k].fns == first.fns; ++k) {
      for (const difference& d : items[k].shown)
        if (shown++ < shown_per_export)
          std::printf("  %s %s: %s vs %s\n", first.env->name().c_str(), call_text(e, d.a).c_str(),
                      measured_text(d.m[0], with_flags).c_str(),
                      measured_text(d.m[1], with_flags).c_str());
      differences += items[k].differences;
      inputs += items[k].end - items[k].begin;
    }
    compared += inputs;
    if (differences) {
      std::printf("DIFFER %s: %llu of %llu inputs\n", where.c_str(),
                  static_cast<unsigned long long>(differences),
                  static_cast<unsigned long long>(inputs));
      status = 1;
    }
  }
  std::printf(
      "%s: %llu evaluations of %zu exports in %zu environments compared (%s)\n",
      status ? "differences found" : "identical", static_cast<unsigned long long>(compared),
      fns.size(), envs.size(),
      with_flags ? "results, errno and flags" : "results and errno; the flags cannot be read here");
  return finish(status);
}
