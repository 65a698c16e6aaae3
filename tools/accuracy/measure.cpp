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

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "options.hpp"
#include "thread_pool.hpp"

namespace ormix_accuracy {

namespace {

constexpr std::uint64_t chunk = 1 << 14;  // inputs a thread takes at a time

// Set by the SIGINT handler, which does nothing else (a store to a lock-free
// atomic is async-signal-safe); the workers read it before each input.
std::atomic<bool> sigint_seen{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void on_sigint(int) { sigint_seen.store(true, std::memory_order_relaxed); }

bool stopping() { return sigint_seen.load(std::memory_order_relaxed); }

// Catches SIGINT while it lives, then puts back the action it found.  A
// SIGINT ignored from the start (nohup, a shell's background job) stays
// ignored.
class sigint_catcher {
 public:
  sigint_catcher() {
    sigint_seen = false;
    struct sigaction action {};
    action.sa_handler = on_sigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGINT, nullptr, &before_) == 0 && before_.sa_handler != SIG_IGN)
      caught_ = sigaction(SIGINT, &action, nullptr) == 0;
  }
  sigint_catcher(const sigint_catcher&) = delete;
  sigint_catcher& operator=(const sigint_catcher&) = delete;
  ~sigint_catcher() {
    if (caught_) sigaction(SIGINT, &before_, nullptr);
  }

 private:
  struct sigaction before_ {};
  bool caught_ = false;
};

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
  const ormix_tools::result r = call_rounding(*p.entry, a, p.rounding);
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

// How the progress is shown on stderr: a bar redrawn in place on a terminal
// that can take it; on a dumb one (TERM=dumb or unset), plain lines, one at
// each tenth of the work and one at the end; nothing when stderr is no
// terminal (a log, a pipe), where it would only be noise.
enum class progress_style { none, lines, bar };

progress_style style_of_stderr() {
  if (!isatty(STDERR_FILENO)) return progress_style::none;
  const char* term = std::getenv("TERM");
  if (!term || !*term || std::strcmp(term, "dumb") == 0) return progress_style::lines;
  return progress_style::bar;
}

class progress {
 public:
  progress(std::uint64_t total, progress_style style) : total_(total), style_(style) {}

  void show(std::uint64_t done, bool final = false) {
    if (style_ == progress_style::none) return;
    const auto now = std::chrono::steady_clock::now();
    const double secs = std::chrono::duration<double>(now - start_).count();
    const double frac = total_ ? double(done) / double(total_) : 1;
    if (style_ == progress_style::lines) {
      const int tenth = static_cast<int>(frac * 10);
      if (final) {
        std::fprintf(stderr, "%s: %llu inputs in %s\n", prefix,
                     static_cast<unsigned long long>(total_), clock(secs).c_str());
      } else if (tenth > tenths_ && tenth < 10) {
        tenths_ = tenth;
        std::fprintf(stderr, "%s: %d%% done, %s\n", prefix, tenth * 10, left(secs, frac).c_str());
      }
      return;
    }
    if (!final && now - last_ < std::chrono::milliseconds(250)) return;
    last_ = now;
    char bar[41];
    const int filled = static_cast<int>(frac * 40);
    for (int k = 0; k < 40; ++k) bar[k] = k < filled ? '#' : '.';
    bar[40] = '\0';
    std::fprintf(stderr, "\r[%s] %5.1f%%  %7.2f M/s  %11s ", bar, frac * 100,
                 secs > 0 ? done / secs / 1e6 : 0.0, left(secs, frac).c_str());
    if (final) std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  }

  // The work stopped short: the bar is left as it stands, its line ended.
  // (The plain lines are whole already.)
  void stop(std::uint64_t done) {
    if (style_ != progress_style::bar) return;
    last_ = {};
    show(done);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  static std::string clock(double secs) {
    const long s = std::lround(secs);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
  }

  // The time left at the rate so far, elapsed * (1 - f) / f, once a second
  // and a hundredth of the work are behind: before that the rate says
  // little (the threads are starting, the first inputs may be the slow ones).
  static std::string left(double secs, double frac) {
    if (secs < 1 || frac < 0.01) return "-:-- left";
    return clock(secs * (1 - frac) / frac) + " left";
  }

  std::uint64_t total_;
  progress_style style_;
  int tenths_ = 0;  // lines: the last tenth shown
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_{};
};

// The threads take chunks of inputs in turn, until a SIGINT; `done` counts
// the inputs finished, for the progress bar.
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
        c.st.x_range = p.inputs.range;
        for (std::uint64_t k; !stopping() && chunks.take(k);) {
          const std::uint64_t start = k * chunk, end = std::min(count, start + chunk);
          std::uint64_t i = start;
          for (; i < end && !stopping(); ++i) evaluate(c, i);
          done += i - start;
        }
        per_thread[t] = std::move(c.st);
      },
      [&] { bar.show(done.load()); });
  stats merged;
  merged.x_range = p.inputs.range;
  for (const stats& s : per_thread) merged.merge(s);
  return merged;
}

}  // namespace

std::vector<outcome> measure(const std::vector<plan>& plans, const bounds* b, unsigned threads,
                             bool& interrupted) {
  const sigint_catcher catcher;
  std::uint64_t total = 0;
  for (const plan& p : plans) total += p.size();
  progress bar(total, style_of_stderr());
  std::atomic<std::uint64_t> done{0};
  std::vector<outcome> results;
  for (const plan& p : plans) {
    if (stopping()) break;
    results.push_back({&p, measure_plan(p, b, threads, bar, done)});
  }
  // A SIGINT that came after the last input stopped nothing.
  interrupted = done.load() < total;
  if (interrupted)
    bar.stop(done.load());
  else
    bar.show(total, true);
  return results;
}

}  // namespace ormix_accuracy
