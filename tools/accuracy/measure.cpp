// SPDX-License-Identifier: MIT
//===-- tools/accuracy/measure.cpp: every input of every plan, against the reference --===//
//
// Each input is first screened with a fast reference in double, whose error
// is a tiny fraction of a float ulp.  The input is settled with MPFR when the
// screen cannot decide it: a special value on either side, a reference close
// to a rounding boundary of float, an error that may be the largest seen so
// far, or an error close to 1 ulp.  Every other input keeps the screened
// error, which is then accurate to about 2^-28 ulp.
#include "measure.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "thread_pool.hpp"

namespace ormix_accuracy {

namespace {

constexpr std::uint64_t chunk = 1 << 14;  // inputs a thread takes at a time

// One worker's view of one plan.
struct context {
  const plan* p;
  const bounds* b;
  reference ref;
  stats st;
};

// The screen's verdict, or false when MPFR must settle the input.
bool screen(const context& c, const args& a, float got, double& err, bool& cr) {
  const ref_function& f = *c.p->ref;
  if (!f.screen || std::isnan(got)) return false;
  const double d = f.screen(a);
  if (std::isnan(d)) return false;
  // An overflowed or underflowed result against a reference far beyond the
  // rounding boundary (2^128 - 2^103 for overflow, 2^-150 for underflow) is
  // correct: whole regions of tgamma and erfc are decided here.
  if (std::isinf(got) || got == 0) {
    if (std::signbit(d) != std::signbit(got)) return false;
    if ((std::isinf(got) && std::fabs(d) >= 0x1p128) || (got == 0 && std::fabs(d) < 0x1p-151)) {
      err = got == 0 ? std::fabs(d) / 0x1p-149 : 0;
      cr = true;
      return true;
    }
    return false;
  }
  if (!std::isfinite(d) || d == 0) return false;
  const float rounded = static_cast<float>(d);
  if (!std::isfinite(rounded) || rounded == 0) return false;
  if (d != rounded) {
    // Too close to the midpoint between `rounded` and its neighbour on d's side?
    const float other = std::nextafter(rounded, d > rounded ? INFINITY : -INFINITY);
    if (!std::isfinite(other)) return false;
    const double mid = (double(rounded) + double(other)) / 2;
    if (std::fabs(d - mid) < std::fabs(double(other) - double(rounded)) * 0x1p-20) return false;
  }
  err = std::fabs(double(got) - d) / ulp_of(rounded);
  // Settle the candidates for the largest error; errors below 1e-3 ULP need
  // no settling (an exact-looking region would otherwise all go to MPFR).
  if (err >= std::max(c.st.max_err - 1e-3, 1e-3) || std::fabs(err - 1) < 1e-6) return false;
  cr = std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(rounded);
  return true;
}

void evaluate(context& c, std::uint64_t i) {
  const plan& p = *c.p;
  const args a = p[i];
  const ormix_tools::result r = ormix_tools::call(*p.entry, a);
  if (p.ref->kind == result_kind::integer) {
    const verdict v = c.ref.judge_integer(*p.ref, a, r.i);
    c.st.add(i, a, v.ulp_error, v.correctly_rounded);
    return;
  }
  double err = 0;
  bool cr = false;
  if (screen(c, a, r.f, err, cr)) {
    c.st.add(i, a, err, cr);
    return;
  }
  const verdict v = c.ref.judge(*p.ref, a, r.f);
  if (v.special == special_kind::none) {
    c.st.add(i, a, v.ulp_error, v.correctly_rounded);
    return;
  }
  const bool intended = c.b && c.b->intended(p.ref->name, v.special, a, p.ref->arity,
                                             p.entry->sig == ormix_tools::signature::f_fld);
  c.st.add_special({i, a, r.f, v.correct, v.special, intended});
}

class progress {
 public:
  progress(std::uint64_t total, bool enabled) : total_(total), enabled_(enabled) {}
  void show(std::uint64_t done, bool final = false) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!final && now - last_ < std::chrono::milliseconds(250)) return;
    last_ = now;
    const double secs = std::chrono::duration<double>(now - start_).count();
    const double rate = secs > 0 ? done / secs : 0;
    const double left = rate > 0 ? (total_ - done) / rate : 0;
    const double frac = total_ ? double(done) / total_ : 1;
    char bar[41];
    const int filled = static_cast<int>(frac * 40);
    for (int k = 0; k < 40; ++k) bar[k] = k < filled ? '#' : '.';
    bar[40] = '\0';
    std::fprintf(stderr, "\r[%s] %5.1f%%  %7.2f M/s  %3d:%02d left ", bar, frac * 100, rate / 1e6,
                 static_cast<int>(left) / 60, static_cast<int>(left) % 60);
    if (final) std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  }

 private:
  std::uint64_t total_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_{};
};

// The threads take chunks of inputs in turn; `done` counts the inputs
// finished, for the progress bar.
stats measure_plan(const plan& p, const bounds* b, unsigned threads, progress& bar,
                   std::atomic<std::uint64_t>& done) {
  const std::uint64_t count = p.size();
  ormix_tools::work_queue chunks((count + chunk - 1) / chunk);
  std::vector<stats> per_thread(threads);
  ormix_tools::run_threads(
      threads,
      [&](unsigned t) {
        // The MPFR workspace is made and freed on its own thread: MPFR's
        // caches are local to the thread.
        context c{&p, b, {}, {}};
        for (std::uint64_t k; chunks.take(k);) {
          const std::uint64_t start = k * chunk, end = std::min(count, start + chunk);
          for (std::uint64_t i = start; i < end; ++i) evaluate(c, i);
          done += end - start;
        }
        per_thread[t] = std::move(c.st);
      },
      [&] { bar.show(done.load()); });
  stats merged;
  for (const stats& s : per_thread) merged.merge(s);
  return merged;
}

}  // namespace

std::vector<outcome> measure(const std::vector<plan>& plans, const bounds* b, unsigned threads) {
  std::uint64_t total = 0;
  for (const plan& p : plans) total += p.size();
  progress bar(total, isatty(STDERR_FILENO));
  std::atomic<std::uint64_t> done{0};
  std::vector<outcome> results;
  for (const plan& p : plans) results.push_back({&p, measure_plan(p, b, threads, bar, done)});
  bar.show(total, true);
  return results;
}

}  // namespace ormix_accuracy
