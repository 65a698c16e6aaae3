// SPDX-License-Identifier: MIT
//===-- test/support/float_sweep.hpp: one check over many inputs, on every core --===//
//
// A sweep runs a check on every input of each of its parts; a part is a
// floating-point environment and a number of inputs.  The inputs are cut
// into slices that the hardware threads take one after another, each thread
// setting the environment of the part its slice belongs to.  The check tells
// the thread's sweep_log about an input that fails; every failure is counted
// and the first few of each part (in the order of the inputs, whatever the
// threads did) are kept.  The report lists them with the input in %a and in
// hex.
//
// sweep_floats is the usual sweep: every step-th float bit pattern, both
// signs, the NaNs and infinities included; sweep_args takes the inputs of an
// export (tools/common/sweep.hpp).
#ifndef ORMIX_TEST_SUPPORT_FLOAT_SWEEP_HPP
#define ORMIX_TEST_SUPPORT_FLOAT_SWEEP_HPP

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "exports.hpp"
#include "float_bits.hpp"
#include "fp_env.hpp"
#include "thread_pool.hpp"

namespace ormix_test {

// The step in the environment variable `var` (1 under the exhaustive label,
// coarser under emulation, finer by hand), or `fallback` where it is unset or
// not a positive number.
inline std::uint64_t step_from_environment(const char* var, std::uint64_t fallback) {
  const char* s = std::getenv(var);
  const std::uint64_t v = s ? std::strtoull(s, nullptr, 10) : 0;
  return v ? v : fallback;
}

// The default environment alone: to nearest, flush-to-zero and
// denormals-are-zero off.
inline std::vector<ormix_tools::fp_environment> default_environment() { return {{}}; }

// The four rounding modes, with flush-to-zero and denormals-are-zero off;
// where the platform cannot set the directed ones (a soft-float ABI, an
// emulator that drops the write), to nearest alone.
inline std::vector<ormix_tools::fp_environment> rounding_modes() {
  std::vector<ormix_tools::fp_environment> modes{{FE_TONEAREST}};
  for (int r : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    if (ormix_tools::rounding_mode_settable(r)) modes.push_back({r});
  return modes;
}

// The arguments an export's signature takes, in %a and as their bits:
// "0x1p-1 [0x3f000000], 0x1p+0 [0x3f800000]" (floats widened from their
// bits, so right in any environment; a long double direction in %La).
inline std::string arguments_text(ormix_tools::signature sig, const ormix_tools::args& a) {
  std::string s = describe(a.x);
  if (sig == ormix_tools::signature::f_ff) s += ", " + describe(a.y);
  if (sig == ormix_tools::signature::f_fld) {
    char buf[64];
    std::snprintf(buf, sizeof buf, ", %La", a.yl);
    s += buf;
  }
  return s;
}

// The failures of a part that its report shows; all are counted.
inline constexpr std::size_t failures_shown = 5;

// One part of a sweep: inputs 0 .. count-1, checked in `env`; input i is
// written argument(i) in the report.
struct sweep_part {
  ormix_tools::fp_environment env;
  std::uint64_t count;
  std::function<std::string(std::uint64_t)> argument;
};

// What the threads saw of a part.
struct part_outcome {
  ormix_tools::fp_environment env;
  bool applied = true;        // the environment could be set
  std::uint64_t checked = 0;  // inputs
  std::uint64_t failed = 0;   // failures (a check may report more than one an input)
  std::uint64_t tallied = 0;  // sweep_log::tally calls
  double largest = -std::numeric_limits<double>::infinity();  // the largest tallied value
  std::vector<std::pair<std::uint64_t, std::function<std::string()>>> first;  // input, what failed
};

// Where a check reports on the input under way: one for each slice a
// thread takes, its counts on the thread's stack until the slice is done.
class sweep_log {
 public:
  explicit sweep_log(part_outcome& part)
      : part_(&part), failed_(part.failed), tallied_(part.tallied), largest_(part.largest) {}
  ~sweep_log() {
    part_->failed = failed_;
    part_->tallied = tallied_;
    part_->largest = largest_;
  }
  sweep_log(const sweep_log&) = delete;
  sweep_log& operator=(const sweep_log&) = delete;

  // The input fails.  For the first few, `what` (a callable giving a
  // std::string) is kept, to be called when the sweep is over, by the thread
  // that started it: capture by value.
  template <class What>
  void fail(What&& what) {
    if (failed_++ < failures_shown) part_->first.emplace_back(input_, std::forward<What>(what));
  }
  // A measure of the input (an error, or 0 to count it): counted, the
  // largest kept.
  void tally(double v = 0) {
    ++tallied_;
    if (v > largest_) largest_ = v;
  }

  // The input fails unless `got` has the encoding of `want`: "what: got,
  // not want" (`what` a string literal).
  template <class T>
  void expect_same_bits(const char* what, T got, T want) {
    if (bits(got) != bits(want))
      fail([=] { return std::string(what) + ": " + describe(got) + ", not " + describe(want); });
  }

  void at(std::uint64_t input) { input_ = input; }  // set by the sweep

 private:
  part_outcome* part_;
  std::uint64_t input_ = 0;
  std::uint64_t failed_, tallied_;
  double largest_;
};

// The parts after the sweep, in their order.
struct sweep_report {
  std::vector<part_outcome> parts;
  std::vector<std::vector<std::string>> shown;  // of each part: "argument: what failed"

  std::uint64_t checked() const {
    std::uint64_t n = 0;
    for (const part_outcome& p : parts) n += p.checked;
    return n;
  }

  // Success where every environment was set and nothing failed; otherwise,
  // for each part that went wrong, its number of failures and the first few.
  ::testing::AssertionResult clean() const {
    bool ok = true;
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const part_outcome& p = parts[k];
      if (!p.applied) {
        ok = false;
        text += "\n  could not set " + p.env.name();
      }
      if (p.failed == 0) continue;
      ok = false;
      text += "\n  " + p.env.name() + ": " + std::to_string(p.failed) + " failures among " +
              std::to_string(p.checked) + " inputs" +
              (p.failed > shown[k].size() ? "; the first" : "") + ":";
      for (const std::string& s : shown[k]) text += "\n    " + s;
    }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
  }
};

// check(k, i, log) on every input i of every part k.
template <class Check>
sweep_report run_sweep(const std::vector<sweep_part>& parts, Check&& check) {
  const unsigned threads = ormix_tools::default_threads();
  std::uint64_t total = 0;
  for (const sweep_part& p : parts) total += p.count;
  // Many slices for each thread, so that they end together; each long
  // enough that taking it costs nothing.
  const std::uint64_t slice =
      std::clamp<std::uint64_t>(total / (std::uint64_t(threads) * 64), 256, std::uint64_t(1) << 20);
  std::vector<std::uint64_t> first_slice(parts.size() + 1, 0);  // of each part, then the end
  for (std::size_t k = 0; k < parts.size(); ++k)
    first_slice[k + 1] = first_slice[k] + (parts[k].count + slice - 1) / slice;

  // Each thread takes slices in increasing order, so its failures of a part
  // come in the order of the inputs, and the first few of all are among the
  // first few of each thread.
  std::vector<std::vector<part_outcome>> seen(threads, std::vector<part_outcome>(parts.size()));
  ormix_tools::work_queue slices(first_slice.back());
  ormix_tools::run_threads(threads, [&](unsigned t) {
    std::size_t k = 0;
    bool set = false;  // this thread is in the environment of part k
    for (std::uint64_t w; slices.take(w);) {
      for (; w >= first_slice[k + 1]; ++k) set = false;
      part_outcome& out = seen[t][k];
      if (!set) {
        out.applied = parts[k].env.apply();
        set = true;
      }
      if (!out.applied) continue;
      const std::uint64_t b = (w - first_slice[k]) * slice;
      const std::uint64_t e = std::min(parts[k].count, b + slice);
      {
        sweep_log log(out);
        for (std::uint64_t i = b; i < e; ++i) {
          log.at(i);
          check(k, i, log);
        }
      }
      out.checked += e - b;
    }
  });

  sweep_report r;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    part_outcome all;
    all.env = parts[k].env;
    for (std::vector<part_outcome>& s : seen) {
      part_outcome& p = s[k];
      all.applied = all.applied && p.applied;
      all.checked += p.checked;
      all.failed += p.failed;
      all.tallied += p.tallied;
      all.largest = std::max(all.largest, p.largest);
      for (auto& f : p.first) all.first.push_back(std::move(f));
    }
    // The failures of one input come from one thread, in the order reported.
    std::stable_sort(all.first.begin(), all.first.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (all.first.size() > failures_shown) all.first.resize(failures_shown);
    std::vector<std::string> shown;
    for (const auto& [input, what] : all.first)
      shown.push_back(parts[k].argument(input) + ": " + what());
    r.parts.push_back(std::move(all));
    r.shown.push_back(std::move(shown));
  }
  return r;
}

// Every step-th float bit pattern (0, step, 2 step, ... below 2^32) in env.
struct float_part {
  ormix_tools::fp_environment env;
  std::uint64_t step;
};

// Each of `envs` with the same step.
inline std::vector<float_part> in_each(const std::vector<ormix_tools::fp_environment>& envs,
                                       std::uint64_t step) {
  std::vector<float_part> v;
  for (const ormix_tools::fp_environment& env : envs) v.push_back({env, step});
  return v;
}

// check(x, log) on the float patterns of every part.
template <class Check>
sweep_report sweep_floats(const std::vector<float_part>& parts, Check&& check) {
  constexpr std::uint64_t patterns = std::uint64_t(1) << 32;
  std::vector<sweep_part> p;
  for (const float_part& f : parts)
    p.push_back({f.env, (patterns + f.step - 1) / f.step, [step = f.step](std::uint64_t i) {
                   return describe(from_bits(static_cast<std::uint32_t>(i * step)));
                 }});
  return run_sweep(p, [&](std::size_t k, std::uint64_t i, sweep_log& log) {
    check(from_bits(static_cast<std::uint32_t>(i * parts[k].step)), log);
  });
}

// check(a, log) on every input of `inputs` (size() and operator[] giving the
// args of signature sig), in each of `envs`.
template <class Inputs, class Check>
sweep_report sweep_args(ormix_tools::signature sig, const Inputs& inputs,
                        const std::vector<ormix_tools::fp_environment>& envs, Check&& check) {
  std::vector<sweep_part> p;
  for (const ormix_tools::fp_environment& env : envs)
    p.push_back({env, inputs.size(),
                 [sig, &inputs](std::uint64_t i) { return arguments_text(sig, inputs[i]); }});
  return run_sweep(p, [&](std::size_t, std::uint64_t i, sweep_log& log) { check(inputs[i], log); });
}

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_FLOAT_SWEEP_HPP
