// SPDX-License-Identifier: MIT
//===-- ormix-compare: compare two builds of libormix_math_c99f bit for bit --===//
//
//   ormix-compare LIB_A LIB_B [--step N] [--default-env]
//
// Loads both libraries by path, evaluates every export of the registry over
// the same strided sweep in each, and reports every input where the results
// or the errno differ.  The sweep runs in every floating-point environment of
// fp_env.hpp (rounding modes, FTZ, DAZ), each export's sweep cut into slices
// shared out to every core, both libraries evaluated in the same thread;
// --default-env keeps to round-to-nearest without FTZ/DAZ.  Exit status 0: identical; 1:
// differences or a missing export; 2: bad usage, a library that cannot be loaded or an environment
// that cannot be set.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#define ORMIX_TOOLS_UNLINKED
#include "call_text.hpp"
#include "exports.hpp"
#include "fp_env.hpp"
#include "numbers.hpp"
#include "sweep.hpp"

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
  result r[2];
};

struct work_item {
  const fp_environment* env;
  const comparison* fns;
  std::uint64_t begin, end;
  std::vector<difference> shown;  // the first few
  std::uint64_t differences = 0;
  bool unset = false;
};

void run(work_item& w, std::uint64_t step) {
  if (!w.env->apply()) {
    w.unset = true;
    return;
  }
  const export_entry& e = *w.fns->entry;
  const sweep inputs(e.sig, step);
  for (std::uint64_t i = w.begin; i < w.end; ++i) {
    const args a = inputs[i];
    const result r0 = call(e.sig, w.fns->fn[0], a), r1 = call(e.sig, w.fns->fn[1], a);
    if (same_result(r0, r1)) continue;
    if (w.differences++ < shown_per_export) w.shown.push_back({a, {r0, r1}});
  }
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
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());

  // Each export's sweep is cut into slices of at most a million inputs, so
  // that every thread has work whatever the number of environments.
  constexpr std::uint64_t slice = 1 << 20;
  std::vector<work_item> items;
  for (const fp_environment& env : envs)
    for (const comparison& c : fns) {
      const std::uint64_t n = sweep(c.entry->sig, step).size();
      for (std::uint64_t b = 0; b < n; b += slice)
        items.push_back({&env, &c, b, std::min(n, b + slice), {}, 0, false});
    }
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::min<std::size_t>(threads, items.size()); ++t)
    pool.emplace_back([&] {
      for (std::size_t k; (k = next.fetch_add(1)) < items.size();) run(items[k], step);
    });
  for (std::thread& t : pool) t.join();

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
                      result_text(d.r[0]).c_str(), result_text(d.r[1]).c_str());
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
  std::printf("%s: %llu evaluations of %zu exports in %zu environments compared\n",
              status ? "differences found" : "identical", static_cast<unsigned long long>(compared),
              fns.size(), envs.size());
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "ormix-compare: cannot write the report\n");
    return 2;
  }
  return status;
}
