//===-- ormix-compare: compare two builds of libormix_math_c99f bit for bit --===//
//
//   ormix-compare LIB_A LIB_B [--step N]
//
// Loads both libraries by path, evaluates every export of the registry over
// the same strided sweep in each, and reports every input where the results
// or the errno differ.  Exit status 0: identical; 1: differences or a missing
// export; 2: bad usage or a library that cannot be loaded.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#define ORMIX_TOOLS_UNLINKED
#include "exports.hpp"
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

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t step = 4099;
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
    } else if (!a.starts_with("-") && n < 2) {
      paths[n++] = argv[i];
    } else {
      std::fprintf(stderr, "usage: ormix-compare LIB_A LIB_B [--step N]\n");
      return 2;
    }
  }
  if (n != 2) {
    std::fprintf(stderr, "usage: ormix-compare LIB_A LIB_B [--step N]\n");
    return 2;
  }
  void* lib[2] = {open_library(paths[0]), open_library(paths[1])};
  if (!lib[0] || !lib[1]) return 2;

  int status = 0;
  std::uint64_t compared = 0;
  for (const export_entry& e : exports) {
    any_fn fn[2];
    for (int k = 0; k < 2; ++k) {
      fn[k] = reinterpret_cast<any_fn>(dlsym(lib[k], std::string(e.symbol).c_str()));
      if (!fn[k]) {
        std::fprintf(stderr, "ormix-compare: %s does not export %s\n", paths[k],
                     std::string(e.symbol).c_str());
        status = 1;
      }
    }
    if (!fn[0] || !fn[1]) continue;
    const sweep inputs(e.sig, step);
    std::uint64_t differences = 0;
    for (std::uint64_t i = 0; i < inputs.size(); ++i) {
      const args a = inputs[i];
      const result r0 = call(e.sig, fn[0], a), r1 = call(e.sig, fn[1], a);
      if (same_result(r0, r1)) continue;
      if (differences++ < shown_per_export)
        std::printf("  %s: %s vs %s\n", describe(e, a).c_str(), describe(r0).c_str(),
                    describe(r1).c_str());
    }
    compared += inputs.size();
    if (differences) {
      std::printf("DIFFER %s: %llu of %llu inputs\n", std::string(e.name).c_str(),
                  static_cast<unsigned long long>(differences),
                  static_cast<unsigned long long>(inputs.size()));
      status = 1;
    }
  }
  std::printf("%s: %llu evaluations of %zu exports compared\n",
              status ? "differences found" : "identical",
              static_cast<unsigned long long>(compared), std::size(exports));
  return status;
}
