// SPDX-License-Identifier: MIT
//===-- exports_bench: every export against the platform libm, in one table --===//
//
// For each export of the registry and for the platform's function of the same
// C99 name, two figures on two input sets of 4096 arguments each:
//
//   throughput  independent calls over the inputs (reciprocal throughput);
//   latency     each call's arguments wait for the previous call's result.
//
// The input sets are the strided sweep of all floats (specials included),
// arguments drawn uniformly, from a fixed seed, from a realistic range per
// function, and one set per class of argument (tiny, subnormal, large,
// special, domain error, overflow), which a last table gives as ratios.  Ours and libm run the same
// machine code with a different function pointer, and are registered next to each other.  After the
// run a table gives ns/call, the ratio ours/libm and the geometric means over the C exports.
//
//   exports_bench [--table] [Google Benchmark flags]
//
// --table prints the table alone instead of after Google Benchmark's report.
// The table takes the CPU time of the fastest repetition of each benchmark;
// `make bench` runs twenty short ones, interleaved at random over the whole
// run (--benchmark_enable_random_interleaving), so that a burst of load from
// other processes does not fall on one side of a comparison only.  Exit
// status 2 and one line on stderr when the table of ranges and libm functions
// does not have one row per export of the registry, the latency chains do
// not pass the inputs through unchanged, a flag is unknown or a write fails.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "exports.hpp"
#include "ormix/math/tools/cpu.hpp"
#include "sweep.hpp"

namespace {

using namespace ormix_tools;

constexpr std::size_t input_count = 4096;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "exports_bench: %s\n", what.c_str());
  std::exit(2);
}

//===-- Input sets --------------------------------------------------------===//

// The sweep and the realistic ranges, then one set per class of argument.
enum input_set {
  strided_sweep,
  realistic,
  tiny,
  subnormal,
  large,
  special,
  domain_error,
  overflow,
  input_set_count
};
constexpr const char* set_names[] = {"sweep", "realistic", "tiny",   "subnormal",
                                     "large", "special",   "domain", "overflow"};
constexpr int first_class = tiny;

// The first 4096 arguments of a coarse strided sweep: every binade and the
// specials (for two arguments, all pairs of special values first).
std::vector<args> sweep_inputs(signature sig) {
  const sweep s(sig, (std::uint64_t(1) << 32) / input_count + 1);
  std::vector<args> v;
  for (std::uint64_t i = 0; i < s.size() && v.size() < input_count; ++i) v.push_back(s[i]);
  return v;
}

// What the registry does not know, one row per export: the range the
// arguments of typical callers come from (both arguments of the two-argument
// functions share it) and the platform's function of the same C99 name, if
// there is one.
struct range {
  double lo, hi;
};

struct platform_function {
  any_fn fn = nullptr;
  signature sig{};
};

// The signature deduced from libm's declaration (noexcept or not).
template <class R, class... A>
platform_function platform(R (*f)(A...)) {
  return {erase(f), signature_of_v<R(A...)>};
}

struct export_setup {
  std::string_view name;
  range realistic;
  platform_function platform;
};

const export_setup setups[] = {
    {"acoshf", {1, 100}, platform(::acoshf)},
    {"asinhf", {-100, 100}, platform(::asinhf)},
    {"atanhf", {-0.99, 0.99}, platform(::atanhf)},
    {"cbrtf", {-1000, 1000}, platform(::cbrtf)},
    {"copysignf", {-100, 100}, platform(::copysignf)},
    {"erfcf", {-2, 10}, platform(::erfcf)},
    {"erff", {-4, 4}, platform(::erff)},
    {"expm1f", {-10, 10}, platform(::expm1f)},
    {"fmaxf", {-100, 100}, platform(::fmaxf)},
    {"fminf", {-100, 100}, platform(::fminf)},
    {"hypotf", {-100, 100}, platform(::hypotf)},
    {"lgammaf", {-10, 100}, platform(::lgammaf)},
    {"llroundf", {-1000, 1000}, platform(::llroundf)},
    {"log1pf", {-0.9, 100}, platform(::log1pf)},
    {"lroundf", {-1000, 1000}, platform(::lroundf)},
    {"nextafterf", {-100, 100}, platform(::nextafterf)},
    {"nexttowardf", {-100, 100}, platform(::nexttowardf)},
    {"roundf", {-1000, 1000}, platform(::roundf)},
    {"tgammaf", {-10, 34}, platform(::tgammaf)},
    {"truncf", {-1000, 1000}, platform(::truncf)},
    {"fpclassify", {-1000, 1000}, {}},
    {"isfinite", {-1000, 1000}, {}},
    {"isinf", {-1000, 1000}, {}},
    {"isnan", {-1000, 1000}, {}},
    {"isnormal", {-1000, 1000}, {}},
    {"signbit", {-1000, 1000}, {}},
};

// The row of every registry entry, in the registry's order; status 2 when an
// entry has no row or several, a row no entry, or libm's function another
// signature than the export.
std::vector<const export_setup*> setups_of_exports() {
  std::vector<const export_setup*> rows;
  for (const export_entry& e : exports) {
    const export_setup* found = nullptr;
    for (const export_setup& r : setups) {
      if (r.name != e.name) continue;
      if (found) fail("two rows for " + std::string(e.name));
      found = &r;
    }
    if (!found) fail("no row for " + std::string(e.name));
    if (found->platform.fn && found->platform.sig != e.sig)
      fail("libm's " + std::string(e.name) + " has another signature than the export");
    rows.push_back(found);
  }
  for (const export_setup& r : setups)
    if (std::none_of(std::begin(exports), std::end(exports),
                     [&r](const export_entry& e) { return e.name == r.name; }))
      fail("a row for " + std::string(r.name) + ", which is no export");
  return rows;
}

// Uniform in [lo, hi] from 53 (float) or 64 (long double) random bits.
float uniform(const range& r, std::uint64_t bits) {
  const double u = static_cast<double>(bits >> 11) * 0x1p-53;
  return static_cast<float>(r.lo + (r.hi - r.lo) * u);
}
long double uniform_long(const range& r, std::uint64_t bits) {
  const long double u = static_cast<long double>(bits) * 0x1p-64L;
  return r.lo + (static_cast<long double>(r.hi) - r.lo) * u;
}

// Deterministic per export: the seed is a hash of the name, the stream
// splitmix64 of consecutive counters.
std::vector<args> realistic_inputs(const export_entry& e, const range& r) {
  std::uint64_t seed = 0xcbf29ce484222325u;
  for (char c : e.name) seed = (seed ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  std::vector<args> v(input_count);
  for (std::size_t i = 0; i < input_count; ++i) {
    args& a = v[i];
    a.x = uniform(r, splitmix(seed + 2 * i));
    if (e.sig == signature::f_ff) a.y = uniform(r, splitmix(seed + 2 * i + 1));
    if (e.sig == signature::f_fld) {
      a.yl = uniform_long(r, splitmix(seed + 2 * i + 1));
      a.y = static_cast<float>(a.yl);
    }
  }
  return v;
}

// The classes of argument.  tiny: normal floats of magnitude below 2^-12;
// subnormal: nonzero subnormals; large: magnitudes from 2^20 up, finite;
// special: ±0, ±inf and quiet NaNs; domain: arguments whose call of ours
// reports EDOM; overflow: those whose call of ours reports ERANGE with an
// infinite result (or, for the integer results, ERANGE at all).  A
// two-argument export draws both arguments from the class (for the last
// two, pairs whose call does).  Drawn from random bit patterns of a fixed
// seed; a class with fewer than 64 distinct arguments of an export (but the
// specials) is not measured for it, and one with fewer than 4096 repeats
// them.
float class_float(int set, std::uint64_t r) {
  const std::uint32_t sign = static_cast<std::uint32_t>(r >> 63) << 31;
  const std::uint32_t mantissa = static_cast<std::uint32_t>(r) & 0x7fffffu;
  const auto exponent_in = [&](std::uint32_t lo, std::uint32_t hi) {
    return lo + static_cast<std::uint32_t>((r >> 23) % (hi - lo + 1));
  };
  std::uint32_t b = static_cast<std::uint32_t>(r >> 16);  // any pattern
  switch (set) {
    case tiny:
      b = sign | exponent_in(1, 114) << 23 | mantissa;  // 2^-126 up to below 2^-12
      break;
    case subnormal:
      b = sign | (mantissa ? mantissa : 1);
      break;
    case large:
      b = sign | exponent_in(147, 254) << 23 | mantissa;  // 2^20 up to FLT_MAX
      break;
    case special: {
      constexpr std::uint32_t specials[] = {0x00000000u, 0x80000000u, 0x7f800000u,
                                            0xff800000u, 0x7fc00000u, 0xffc00000u};
      b = specials[(r >> 32) % std::size(specials)];
      break;
    }
    default:
      break;
  }
  return std::bit_cast<float>(b);
}

bool in_class(const export_entry& e, int set, const args& a) {
  if (set != domain_error && set != overflow) return true;
  const result r = call(e, a);
  if (set == domain_error) return r.err == EDOM;
  const bool floating =
      e.sig == signature::f_f || e.sig == signature::f_ff || e.sig == signature::f_fld;
  return r.err == ERANGE && (!floating || std::isinf(r.f));
}

std::vector<args> class_inputs(const export_entry& e, int set) {
  std::uint64_t seed = 0x84222325cbf29ce4u + static_cast<std::uint64_t>(set);
  for (char c : e.name) seed = (seed ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  std::vector<args> found;
  constexpr std::uint64_t tries = std::uint64_t(1) << 21;
  for (std::uint64_t i = 0; i < tries && found.size() < input_count; ++i) {
    args a;
    a.x = class_float(set, splitmix(seed + 2 * i));
    if (arity(e.sig) == 2) {
      a.y = class_float(set, splitmix(seed + 2 * i + 1));
      a.yl = a.y;
    }
    if (in_class(e, set, a)) found.push_back(a);
  }
  std::vector<std::uint32_t> distinct;
  for (const args& a : found) distinct.push_back(std::bit_cast<std::uint32_t>(a.x));
  std::sort(distinct.begin(), distinct.end());
  // The specials are six values; any other class needs 64 distinct ones.
  if (set != special && arity(e.sig) == 1 &&
      std::unique(distinct.begin(), distinct.end()) - distinct.begin() < 64)
    return {};
  if (found.size() < 64) return {};
  for (std::size_t i = 0; found.size() < input_count; ++i) found.push_back(found[i]);
  return found;
}

// The floor of both loops: a call through the same pointer that does nothing.
[[gnu::noinline]] float empty_function(float x) { return x; }

// hypotf's own arithmetic and nothing else: the operands ordered, then
// big * sqrt(1 + (small / big)^2) in float, without the checks for
// infinities, NaNs and a negligible operand.  Its latency is the least that
// this algorithm can take, whatever the code around it.
[[gnu::noinline]] float hypot_operations(float x, float y) {
  x = std::fabs(x);
  y = std::fabs(y);
  const float big = std::max(x, y);
  const float small = std::min(x, y);
  const float r = small / big;
  return big * std::sqrt(1 + r * r);
}

//===-- The loops ---------------------------------------------------------===//

// The latency chain.  `link` carries the previous result ANDed with zero, in
// a way the compiler cannot see through; ORing it into a float argument, or
// subtracting it as +0 from a long double one, makes the call wait for the
// previous result and leaves the argument's bits as they were (the sign of
// zero and NaNs included).  The same few instructions sit on the chain of ours
// and of libm.  On x86-64 a float result stays in its SSE register: ANDPS and
// ORPS, two cycles; an integer result is masked in its register and moved
// over.
#if defined(__x86_64__)
inline float opaque_and(float r, float zero) {
  asm("andps %1, %0" : "+x"(r) : "x"(zero));
  return r;
}
inline float depend(float x, float link) {
  asm("orps %1, %0" : "+x"(x) : "x"(link));
  return x;
}
#else
inline float opaque_and(float r, float zero) {
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(r) & std::bit_cast<std::uint32_t>(zero));
}
inline float depend(float x, float link) {
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) | std::bit_cast<std::uint32_t>(link));
}
#endif

// `zero` is +0 whose bits the compiler does not know.
template <class R>
float link_of(R r, float zero) {
  if constexpr (std::is_same_v<R, float>)
    return opaque_and(r, zero);
  else
    return std::bit_cast<float>(static_cast<std::uint32_t>(r) & std::bit_cast<std::uint32_t>(zero));
}

inline long double depend(long double y, float link) { return y - static_cast<long double>(link); }

template <signature S>
args chained(const args& a, float link) {
  args b = a;
  b.x = depend(a.x, link);
  if constexpr (S == signature::f_ff) b.y = depend(a.y, link);
  if constexpr (S == signature::f_fld) b.yl = depend(a.yl, link);
  return b;
}

// A volatile read: DoNotOptimize on a local float gave stack garbage, not +0,
// with GCC 12 under the sanitizers (its "+m,r" operand).
float opaque_zero() {
  static volatile float zero = 0;
  return zero;
}

enum figure { throughput, latency, figure_count };
constexpr const char* figure_names[] = {"throughput", "latency"};

// One instantiation per signature and figure, shared by ours and libm: only
// the function pointer differs.
template <signature S>
[[gnu::noinline]] void run_throughput(benchmark::State& state, any_fn fn,
                                      const std::vector<args>& in) {
  for (auto _ : state)
    for (const args& a : in) benchmark::DoNotOptimize(invoke<S>(fn, a));
}

template <signature S>
[[gnu::noinline]] void run_latency(benchmark::State& state, any_fn fn,
                                   const std::vector<args>& in) {
  const float zero = opaque_zero();
  float link = 0;
  for (auto _ : state)
    for (const args& a : in) link = link_of(invoke<S>(fn, chained<S>(a, link)), zero);
  benchmark::DoNotOptimize(link);
}

// The arguments a latency chain passes are the inputs, bit for bit.
bool same_args(signature sig, const args& a, const args& b) {
  auto same = [](const auto& u, const auto& v, std::size_t bytes) {
    return std::memcmp(&u, &v, bytes) == 0;
  };
  if (!same(a.x, b.x, sizeof a.x)) return false;
  if (sig == signature::f_ff) return same(a.y, b.y, sizeof a.y);
  // the 80 significant bits of an x87 long double; the rest is padding
  if (sig == signature::f_fld)
    return same(a.yl, b.yl, std::numeric_limits<long double>::digits == 64 ? 10 : sizeof a.yl);
  return true;
}

template <signature S>
bool chain_keeps_inputs(any_fn fn, const std::vector<args>& in) {
  const float zero = opaque_zero();
  float link = 0;
  for (const args& a : in) {
    const args b = chained<S>(a, link);
    if (!same_args(S, a, b)) return false;
    link = link_of(invoke<S>(fn, b), zero);
  }
  return true;
}

using loop_fn = void (*)(benchmark::State&, any_fn, const std::vector<args>&);
struct loops {
  loop_fn figures[figure_count];
  bool (*check)(any_fn, const std::vector<args>&);
};

template <signature S>
constexpr loops loops_of{{run_throughput<S>, run_latency<S>}, chain_keeps_inputs<S>};

loops loops_for(signature sig) {
  loops l{};
  visit(sig, [&l](auto s) { l = loops_of<decltype(s)::value>; });
  return l;
}

//===-- Registration and results ------------------------------------------===//

enum side { ours, libm, side_count };
constexpr const char* side_names[] = {"ormix", "libm"};

constexpr double not_measured = std::numeric_limits<double>::quiet_NaN();

struct row {
  std::string_view name;
  bool has_libm = false;
  double ns[input_set_count][figure_count][side_count];
  row() { std::fill_n(&ns[0][0][0], std::size(ns) * figure_count * side_count, not_measured); }
};

struct measurements {
  std::deque<std::vector<args>> inputs;  // the benchmarks refer to them
  std::vector<row> rows;
  double floor[figure_count] = {not_measured, not_measured};
  double hypot_operations[figure_count] = {not_measured, not_measured};
  std::map<std::string, double*> cells;  // benchmark name -> its cell
  int repetitions = 0;
};

measurements& results() {
  static measurements r;
  return r;
}

void add(const std::string& name, loop_fn loop, any_fn fn, const std::vector<args>& in,
         double* cell) {
  results().cells[name] = cell;
  benchmark::RegisterBenchmark(name.c_str(), [loop, fn, &in](benchmark::State& state) {
    loop(state, fn, in);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
  })->Unit(benchmark::kNanosecond);
}

void register_all() {
  const std::vector<const export_setup*> setup = setups_of_exports();
  measurements& reg = results();
  reg.rows.reserve(std::size(exports));
  for (std::size_t i = 0; i < std::size(exports); ++i) {
    row& r = reg.rows.emplace_back();
    r.name = exports[i].name;
    r.has_libm = setup[i]->platform.fn != nullptr;
  }
  for (int set = 0; set < input_set_count; ++set) {
    for (std::size_t i = 0; i < std::size(exports); ++i) {
      const export_entry& e = exports[i];
      const auto* in =
          &reg.inputs.emplace_back(set == realistic       ? realistic_inputs(e, setup[i]->realistic)
                                   : set == strided_sweep ? sweep_inputs(e.sig)
                                                          : class_inputs(e, set));
      if (in->empty()) continue;  // no such arguments (or too few)
      const loops l = loops_for(e.sig);
      const any_fn fns[side_count] = {e.fn, setup[i]->platform.fn};
      for (int fig = 0; fig < figure_count; ++fig)
        for (int s = 0; s < side_count; ++s) {
          if (!fns[s]) continue;
          if (fig == latency && !l.check(fns[s], *in))
            fail("the latency chain changes the arguments of " + std::string(e.name) + " (" +
                 side_names[s] + ", " + set_names[set] + ")");
          add(std::string(set_names[set]) + "/" + figure_names[fig] + "/" + std::string(e.name) +
                  "/" + side_names[s],
              l.figures[fig], fns[s], *in, &reg.rows[i].ns[set][fig][s]);
        }
    }
  }
  const auto* in = &reg.inputs.emplace_back(realistic_inputs(exports[0], setup[0]->realistic));
  const loops l = loops_for(signature::f_f);
  const any_fn empty = erase<float(float)>(empty_function);
  for (int fig = 0; fig < figure_count; ++fig)
    add(std::string("floor/") + figure_names[fig] + "/empty", l.figures[fig], empty, *in,
        &reg.floor[fig]);
  // On hypotf's realistic arguments.
  for (std::size_t i = 0; i < std::size(exports); ++i) {
    if (exports[i].name != std::string_view("hypotf")) continue;
    const auto* pairs = &reg.inputs.emplace_back(realistic_inputs(exports[i], setup[i]->realistic));
    const loops h = loops_for(signature::f_ff);
    const any_fn operations = erase<float(float, float)>(hypot_operations);
    for (int fig = 0; fig < figure_count; ++fig)
      add(std::string("floor/") + figure_names[fig] + "/hypot_operations", h.figures[fig],
          operations, *pairs, &reg.hypot_operations[fig]);
  }
}

// Google Benchmark's console report, or nothing, and the fastest repetition
// of every benchmark into its cell.
class collector : public benchmark::ConsoleReporter {
 public:
  collector(bool quiet, OutputOptions options) : ConsoleReporter(options), quiet_(quiet) {}

  bool ReportContext(const Context& context) override {
    return quiet_ || ConsoleReporter::ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    measurements& reg = results();
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const auto it = reg.cells.find(run.run_name.function_name);
      if (it == reg.cells.end()) continue;
      const double ns = run.GetAdjustedCPUTime() / static_cast<double>(input_count);
      if (!(ns >= *it->second)) *it->second = ns;  // NaN: the first repetition
      reg.repetitions = std::max(reg.repetitions, static_cast<int>(run.repetitions));
    }
    if (!quiet_) ConsoleReporter::ReportRuns(runs);
  }

 private:
  bool quiet_;
};

//===-- The table ---------------------------------------------------------===//

void print_number(double v, int width, int precision) {
  if (std::isnan(v))
    std::printf(" %*s", width, "-");
  else
    std::printf(" %*.*f", width, precision, v);
}

bool measured(const row& r, int set) {
  for (const auto& fig : r.ns[set])
    for (double v : fig)
      if (!std::isnan(v)) return true;
  return false;
}

void print_set(int set) {
  const measurements& reg = results();
  if (std::none_of(reg.rows.begin(), reg.rows.end(),
                   [set](const row& r) { return measured(r, set); }))
    return;  // filtered out
  std::printf("\n%s\n", set == realistic
                            ? "Realistic ranges: 4096 arguments drawn uniformly per export"
                            : "Strided sweep of all floats: 4096 arguments per export, specials "
                              "included");
  std::printf("%-24s      reciprocal throughput               latency\n", "");
  std::printf("%-24s", "export");
  for (int fig = 0; fig < figure_count; ++fig)
    std::printf("%s %8s %8s %8s", fig ? "  " : "", "ormix", "libm", "ratio");
  std::printf("\n");

  // Geometric means over the exports with a libm counterpart, measured on
  // both sides.
  double log_sum[figure_count][side_count + 1] = {};
  int count[figure_count] = {};
  for (const row& r : reg.rows) {
    if (!measured(r, set)) continue;
    const auto& ns = r.ns[set];
    std::printf("%-24.*s", static_cast<int>(r.name.size()), r.name.data());
    for (int fig = 0; fig < figure_count; ++fig) {
      if (fig) std::printf("  ");
      const double a = ns[fig][ours];
      const double b = r.has_libm ? ns[fig][libm] : not_measured;
      const double ratio = a / b;
      print_number(a, 8, 2);
      print_number(b, 8, 2);
      print_number(ratio, 8, 2);
      if (std::isfinite(ratio) && ratio > 0) {
        log_sum[fig][ours] += std::log(a);
        log_sum[fig][libm] += std::log(b);
        log_sum[fig][side_count] += std::log(ratio);
        ++count[fig];
      }
    }
    std::printf("\n");
  }
  std::printf("%-24s", count[0] == count[1]
                           ? ("geomean (" + std::to_string(count[0]) + " C exports)").c_str()
                           : "geomean");
  for (int fig = 0; fig < figure_count; ++fig) {
    if (fig) std::printf("  ");
    for (int k = 0; k <= side_count; ++k)
      print_number(count[fig] ? std::exp(log_sum[fig][k] / count[fig]) : not_measured, 8, 2);
  }
  std::printf("\n");
}

// One line per export with a libm counterpart: ours / libm in each class,
// throughput/latency; "-" where the class holds too few of its arguments.
void print_classes() {
  const measurements& reg = results();
  bool any = false;
  for (const row& r : reg.rows)
    for (int set = first_class; set < input_set_count; ++set) any = any || measured(r, set);
  if (!any) return;
  std::printf(
      "\nPer class of argument (4096 each, drawn at random): ormix / libm, "
      "throughput/latency\n%-14s",
      "export");
  for (int set = first_class; set < input_set_count; ++set) std::printf(" %11s", set_names[set]);
  std::printf("\n");
  for (const row& r : reg.rows) {
    if (!r.has_libm) continue;
    bool in_any = false;  // a filter may leave none of its classes
    for (int set = first_class; set < input_set_count; ++set) in_any = in_any || measured(r, set);
    if (!in_any) continue;
    std::printf("%-14.*s", static_cast<int>(r.name.size()), r.name.data());
    for (int set = first_class; set < input_set_count; ++set) {
      const auto& ns = r.ns[set];
      const double t = ns[throughput][ours] / ns[throughput][libm];
      const double l = ns[latency][ours] / ns[latency][libm];
      if (std::isnan(t) && std::isnan(l)) {
        std::printf(" %11s", "-");
        continue;
      }
      char cell[32];
      std::snprintf(cell, sizeof cell, "%.2f/%.2f", t, l);
      std::printf(" %11s", cell);
    }
    std::printf("\n");
  }
}

// Which variant of the shortcuts the library runs here: the same build
// definitions and the same processor test as the library's (tools/cpu.hpp).
const char* shortcut_variant() {
#ifdef ORMIX_MATH_HAVE_FUSED_VARIANT
  if (ormix::math::tools::has_fma) return "the fused variant (this processor has FMA)";
  return "the separate variant (this processor has no FMA)";
#elif defined(ORMIX_MATH_WITHOUT_FUSED_VARIANT)
  return "the separate variant (a build without the fused one)";
#else
  return "the separate variant (no fused one on this architecture)";
#endif
}

void print_table() {
  const measurements& reg = results();
  std::printf("\nns per call, CPU time, fastest of %d repetition%s; ratio = ormix / libm\n",
              reg.repetitions, reg.repetitions == 1 ? "" : "s");
  std::printf("Shortcuts: %s\n", shortcut_variant());
  print_set(realistic);
  print_set(strided_sweep);
  print_classes();
  if (std::isnan(reg.floor[throughput]) && std::isnan(reg.floor[latency])) return;
  std::printf("\nLoop floor (a call to an empty float(float) function): throughput");
  print_number(reg.floor[throughput], 0, 2);
  std::printf(" ns, latency");
  print_number(reg.floor[latency], 0, 2);
  std::printf(" ns\n");
  if (std::isnan(reg.hypot_operations[throughput]) && std::isnan(reg.hypot_operations[latency]))
    return;
  std::printf("hypotf's arithmetic alone, without its checks (realistic): throughput");
  print_number(reg.hypot_operations[throughput], 0, 2);
  std::printf(" ns, latency");
  print_number(reg.hypot_operations[latency], 0, 2);
  std::printf(" ns\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool table_only = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--table")
      table_only = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;

  register_all();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  if (table_only) std::printf("Measuring ormix and libm side by side...\n");
  std::fflush(stdout);
  collector reporter(table_only, isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                       : benchmark::ConsoleReporter::OO_None);
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (ran == 0) return 2;  // Google Benchmark said why
  std::cout.flush();
  if (results().repetitions > 0) print_table();  // none with --benchmark_list_tests
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
    fail("cannot write the report to standard output");
  return 0;
}
