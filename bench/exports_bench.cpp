//===-- exports_bench: throughput of every export against the platform libm --===//
//
// For each export of the registry, the time per call over a fixed set of
// 4096 inputs drawn from the strided sweep (ordinary values, specials and
// all), and the same for the platform's function of the same C99 name where
// one exists.  Run: build/.../bench/exports_bench [--benchmark_filter=erff]
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "exports.hpp"
#include "sweep.hpp"

namespace {

using namespace ormix_tools;

constexpr std::size_t input_count = 4096;

// The inputs: a coarse strided sweep, so every binade and the specials
// appear.
std::vector<args> inputs_for(signature sig) {
  const sweep s(sig, (std::uint64_t(1) << 32) / input_count + 1);
  std::vector<args> v;
  for (std::uint64_t i = 0; i < s.size() && v.size() < input_count; ++i) v.push_back(s[i]);
  return v;
}

// The platform's float function of the same C99 name.
any_fn platform_function(std::string_view name) {
  using f1 = float (*)(float);
  using f2 = float (*)(float, float);
  struct entry {
    std::string_view name;
    any_fn fn;
  };
  static const entry table[] = {
      {"acoshf", erase<float(float)>(static_cast<f1>(::acoshf))},
      {"asinhf", erase<float(float)>(static_cast<f1>(::asinhf))},
      {"atanhf", erase<float(float)>(static_cast<f1>(::atanhf))},
      {"cbrtf", erase<float(float)>(static_cast<f1>(::cbrtf))},
      {"copysignf", erase<float(float, float)>(static_cast<f2>(::copysignf))},
      {"erfcf", erase<float(float)>(static_cast<f1>(::erfcf))},
      {"erff", erase<float(float)>(static_cast<f1>(::erff))},
      {"expm1f", erase<float(float)>(static_cast<f1>(::expm1f))},
      {"fmaxf", erase<float(float, float)>(static_cast<f2>(::fmaxf))},
      {"fminf", erase<float(float, float)>(static_cast<f2>(::fminf))},
      {"hypotf", erase<float(float, float)>(static_cast<f2>(::hypotf))},
      {"lgammaf", erase<float(float)>(static_cast<f1>(::lgammaf))},
      {"llroundf", erase<long long(float)>(static_cast<long long (*)(float)>(::llroundf))},
      {"log1pf", erase<float(float)>(static_cast<f1>(::log1pf))},
      {"lroundf", erase<long(float)>(static_cast<long (*)(float)>(::lroundf))},
      {"nextafterf", erase<float(float, float)>(static_cast<f2>(::nextafterf))},
      {"nexttowardf",
       erase<float(float, long double)>(static_cast<float (*)(float, long double)>(::nexttowardf))},
      {"roundf", erase<float(float)>(static_cast<f1>(::roundf))},
      {"tgammaf", erase<float(float)>(static_cast<f1>(::tgammaf))},
      {"truncf", erase<float(float)>(static_cast<f1>(::truncf))},
  };
  for (const entry& e : table)
    if (e.name == name) return e.fn;
  return nullptr;
}

// The calls alone, without the errno bookkeeping of call().
template <class F, class Call>
void loop(benchmark::State& state, any_fn fn, const std::vector<args>& in, Call each) {
  const F f = reinterpret_cast<F>(fn);
  for (auto _ : state)
    for (const args& a : in) benchmark::DoNotOptimize(each(f, a));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

void run(benchmark::State& state, signature sig, any_fn fn, const std::vector<args>* in) {
  switch (sig) {
    case signature::f_f:
      return loop<float (*)(float)>(state, fn, *in, [](auto f, const args& a) { return f(a.x); });
    case signature::f_ff:
      return loop<float (*)(float, float)>(state, fn, *in,
                                           [](auto f, const args& a) { return f(a.x, a.y); });
    case signature::f_fld:
      return loop<float (*)(float, long double)>(state, fn, *in,
                                                 [](auto f, const args& a) { return f(a.x, a.yl); });
    case signature::l_f:
      return loop<long (*)(float)>(state, fn, *in, [](auto f, const args& a) { return f(a.x); });
    case signature::ll_f:
      return loop<long long (*)(float)>(state, fn, *in, [](auto f, const args& a) { return f(a.x); });
    case signature::b_f:
      return loop<bool (*)(float)>(state, fn, *in, [](auto f, const args& a) { return f(a.x); });
    case signature::i_f:
      return loop<int (*)(float)>(state, fn, *in, [](auto f, const args& a) { return f(a.x); });
  }
}

const bool registered = [] {
  for (const export_entry& e : exports) {
    auto* in = new std::vector<args>(inputs_for(e.sig));  // lives as long as the process
    benchmark::RegisterBenchmark((std::string(e.name) + "/ormix").c_str(), run, e.sig, e.fn, in);
    if (any_fn p = platform_function(e.name))
      benchmark::RegisterBenchmark((std::string(e.name) + "/libm").c_str(), run, e.sig, p, in);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
