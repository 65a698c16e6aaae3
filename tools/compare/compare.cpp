//===-- ormix-compare: compare two builds of libormix_math_c99f bit for bit --===//
//
//   ormix-compare LIB_A LIB_B [--step N] [--default-env]
//
// Loads both libraries by path, evaluates every export of the registry over
// the same strided sweep in each, and reports every input where the results
// or the errno differ.  The sweep runs in every floating-point environment of
// fp_env.hpp (rounding modes, FTZ, DAZ), one thread per environment, both
// libraries in the same thread; --default-env keeps to round-to-nearest
// without FTZ/DAZ.  Exit status 0: identical; 1: differences or a missing
// export; 2: bad usage, a library that cannot be loaded or an environment
// that cannot be set.
#include <dlfcn.h>
#ifndef ORMIX_COMPARE_SHOWN
#define ORMIX_COMPARE_SHOWN 5
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#define ORMIX_TOOLS_UNLINKED
#include "exports.hpp"
#include "fp_env.hpp"
#include "numbers.hpp"
#include "sweep.hpp"

namespace {

using namespace ormix_tools;

constexpr int shown_per_export = ORMIX_COMPARE_SHOWN;

void* open_library(const char* path) {
  // RTLD_LOCAL: the two copies must not resolve each other's symbols.
  void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!h) std::fprintf(stderr, "ormix-compare: cannot load %s: %s\n", path, dlerror());
  return h;
}

std::string describe(const export_entry& e, const args& a) {
  std::string s = std::string(e.name) + "(" + hexfloat(a.x);
  if (e.sig == signature::f_ff) s += ", " + hexfloat(a.y);
  if (e.sig == signature::f_fld) s += ", " + hexfloat(a.yl);
  return s + ")";
}

std::string describe(const result& r) {
  std::string v;
  switch (r.sig) {
    case signature::f_f:
    case signature::f_ff:
    case signature::f_fld: v = hexfloat(r.f); break;
    default: v = std::to_string(r.i); break;
  }
  return v + " errno=" + errno_name(r.err);
}

struct comparison {
  any_fn fn[2];
  const export_entry* entry;
};

// What one environment found: the first differences of each export, kept
// raw and formatted later in the default environment (printing a subnormal
// under DAZ would show it as zero), and the counts.
struct difference {
  const export_entry* entry;
  args a;
  result r[2];
};

struct env_report {
  std::vector<difference> shown;
  std::vector<std::pair<const export_entry*, std::uint64_t>> counts;  // exports that differ
  std::uint64_t evaluations = 0;
  bool unset = false;
};

env_report compare_in(const fp_environment& env, const std::vector<comparison>& fns,
                      std::uint64_t step) {
  env_report rep;
  if (!env.apply()) {
    rep.unset = true;
    return rep;
  }
  for (const comparison& c : fns) {
    const export_entry& e = *c.entry;
    const sweep inputs(e.sig, step);
    std::uint64_t differences = 0;
    for (std::uint64_t i = 0; i < inputs.size(); ++i) {
      const args a = inputs[i];
      const result r0 = call(e.sig, c.fn[0], a), r1 = call(e.sig, c.fn[1], a);
      if (same_result(r0, r1)) continue;
      if (differences++ < shown_per_export) rep.shown.push_back({&e, a, {r0, r1}});
    }
    rep.evaluations += inputs.size();
    if (differences) rep.counts.emplace_back(&e, differences);
  }
  return rep;
}

int usage() {
  std::fprintf(stderr, "usage: ormix-compare LIB_A LIB_B [--step N] [--default-env]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t step = 4099;
  bool default_only = false;
  const char* paths[2] = {nullptr, nullptr};
  int n = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--step" && i + 1 < argc) {
      char* end = nullptr;
      step = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0' || step == 0 || argv[i][0] == '-') {
        std::fprintf(stderr, "ormix-compare: --step needs a positive count\n");
        return 2;
      }
    } else if (a == "--default-env") {
      default_only = true;
    } else if (!a.starts_with("-") && n < 2) {
      paths[n++] = argv[i];
    } else {
      return usage();
    }
  }
  if (n != 2) return usage();
  void* lib[2] = {open_library(paths[0]), open_library(paths[1])};
  if (!lib[0] || !lib[1]) return 2;

  int status = 0;
  std::vector<comparison> fns;
  for (const export_entry& e : exports) {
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
  if (default_only) envs.resize(1);
  std::vector<env_report> reports(envs.size());
  std::atomic<std::size_t> next{0};
  const unsigned workers =
      std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, static_cast<unsigned>(envs.size()));
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      for (std::size_t k; (k = next.fetch_add(1)) < envs.size();)
        reports[k] = compare_in(envs[k], fns, step);
    });
  for (std::thread& t : pool) t.join();

  std::uint64_t compared = 0;
  for (std::size_t k = 0; k < envs.size(); ++k) {
    if (reports[k].unset) {
      std::fprintf(stderr, "ormix-compare: cannot set the environment %s\n", envs[k].name().c_str());
      return 2;
    }
    const std::string env = envs[k].name();
    for (const difference& d : reports[k].shown)
      std::printf("  %s %s: %s vs %s\n", env.c_str(), describe(*d.entry, d.a).c_str(),
                  describe(d.r[0]).c_str(), describe(d.r[1]).c_str());
    for (const auto& [e, count] : reports[k].counts) {
      std::printf("DIFFER %s %s: %llu of %llu inputs\n", env.c_str(), std::string(e->name).c_str(),
                  static_cast<unsigned long long>(count),
                  static_cast<unsigned long long>(sweep(e->sig, step).size()));
      status = 1;
    }
    compared += reports[k].evaluations;
  }
  std::printf("%s: %llu evaluations of %zu exports in %zu environments compared\n",
              status ? "differences found" : "identical",
              static_cast<unsigned long long>(compared), fns.size(), envs.size());
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "ormix-compare: cannot write the report\n");
    return 2;
  }
  return status;
}
