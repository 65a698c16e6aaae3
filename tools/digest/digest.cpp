// SPDX-License-Identifier: MIT
// ormix-digest: hashes of every result and errno of every export, in the
// default environment, to hold the library to the same bits on every platform.
//
//   ormix-digest write strided FILE [--threads N]     the strided sweep
//   ormix-digest write exhaustive FILE [--threads N]  every float, one-argument exports
//   ormix-digest check FILE [--threads N]             recompute and compare
//   ormix-digest dump EXPORT FIRST COUNT [--step S]   inputs FIRST.. of a sweep, one a line
//   ormix-digest --help | --version
//
// A file holds, per export, the number of inputs, a 64-bit digest of all of
// them and a 16-bit digest of each chunk of consecutive inputs.  The export's
// digest decides; the chunks locate the first difference to a few inputs,
// which `dump` on both platforms then names exactly.  Exports whose documented
// computation is the platform's own libm function are reported, not failed,
// when they differ.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "call_text.hpp"
#include "command_line.hpp"
#include "exports.hpp"
#include "numbers.hpp"
#include "sweep.hpp"
#include "thread_pool.hpp"

namespace {

using namespace ormix_tools;

// Inputs between two strided samples of a one-argument export: 65521 gives
// 65537 inputs per export, a few seconds for all of them under emulation.
constexpr std::uint64_t strided_step = 65521;
constexpr std::uint64_t strided_chunk = 64;
constexpr std::uint64_t exhaustive_chunk = std::uint64_t(1) << 22;

// log1pf is the platform's log1pf by definition: another libm gives other bits.
constexpr std::string_view platform_libm_exports[] = {"log1pf"};

bool from_platform_libm(std::string_view name) {
  return std::find(std::begin(platform_libm_exports), std::end(platform_libm_exports), name) !=
         std::end(platform_libm_exports);
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "ormix-digest: %s\n", what.c_str());
  std::exit(2);
}

void flush_stdout() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail("cannot write the output");
}

constexpr std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return splitmix(h ^ splitmix(v)); }

// yl by its place among the floats, as the double pair (the float nearest
// to it, -1, 0 or +1 for the side of that float it lies on): the same in
// every format of long double, though x*(1±2^-40) is exact in 64 bits and
// rounded in 53; a float's pair is (its value, 0).  Past the largest float
// the nearest is FLT_MAX.  Every NaN is one pair: the sign and payload of
// x*(1±2^-40) for a NaN x are the processor's (riscv64 gives its canonical
// NaN), and nexttowardf's result does not depend on them.
std::pair<double, double> direction_hash(long double yl) {
  if (std::isnan(yl)) return {1.5, std::numeric_limits<double>::infinity()};
  if (std::isinf(yl)) return {static_cast<double>(yl), 0};
  const long double max = FLT_MAX;
  const float f =
      std::fabs(yl) > max ? (std::signbit(yl) ? -FLT_MAX : FLT_MAX) : static_cast<float>(yl);
  const long double lf = f;
  return {static_cast<double>(f), yl > lf ? 1.0 : yl < lf ? -1.0 : 0.0};
}

// One evaluation: its index, its arguments, the result and errno.
std::uint64_t item_hash(std::uint64_t i, const args& a, const result& r) {
  std::uint32_t fx, fy, fr;
  std::memcpy(&fx, &a.x, 4);
  std::memcpy(&fy, &a.y, 4);
  std::memcpy(&fr, &r.f, 4);
  const auto [hi, lo] = direction_hash(a.yl);
  std::uint64_t h = mix(i, (std::uint64_t(fx) << 32) | fy);
  h = mix(h, std::bit_cast<std::uint64_t>(hi));
  h = mix(h, std::bit_cast<std::uint64_t>(lo));
  h = mix(h, fr);
  h = mix(h, static_cast<std::uint64_t>(r.i));
  return mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(r.err)));
}

struct export_digest {
  std::string name;
  std::uint64_t count = 0;
  std::uint64_t digest = 0;
  std::vector<std::uint16_t> chunks;
};

struct digest_file {
  std::string kind;  // "strided" or "exhaustive"
  std::uint64_t step = 1;
  std::uint64_t chunk = 1;
  std::vector<export_digest> exports;
};

// The digests of one export over `sw`, chunks spread over the threads.
export_digest compute(const export_entry& e, std::uint64_t step, std::uint64_t chunk,
                      unsigned threads) {
  const sweep sw(e.sig, step);
  const std::uint64_t n = sw.size();
  const std::uint64_t chunks = (n + chunk - 1) / chunk;
  std::vector<std::uint64_t> full(chunks);
  parallel_for(chunks, threads, [&](std::uint64_t c) {
    std::uint64_t h = c;
    const std::uint64_t end = std::min(n, (c + 1) * chunk);
    for (std::uint64_t i = c * chunk; i < end; ++i) {
      const args a = sw[i];
      h = mix(h, item_hash(i, a, call(e, a)));
    }
    full[c] = h;
  });
  export_digest d;
  d.name = std::string(e.name);
  d.count = n;
  d.digest = n;
  d.chunks.reserve(chunks);
  for (std::uint64_t h : full) {
    d.digest = mix(d.digest, h);
    d.chunks.push_back(static_cast<std::uint16_t>(h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48)));
  }
  return d;
}

digest_file compute_all(const std::string& kind, unsigned threads) {
  digest_file f;
  f.kind = kind;
  f.step = kind == "strided" ? strided_step : 1;
  f.chunk = kind == "strided" ? strided_chunk : exhaustive_chunk;
  for (const export_entry& e : exports) {
    if (kind == "exhaustive" && arity(e.sig) != 1) continue;
    f.exports.push_back(compute(e, f.step, f.chunk, threads));
  }
  return f;
}

void write_file(const digest_file& f, const std::string& path) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) fail("cannot open " + path + " for writing");
  out << "# SPDX-License-Identifier: MIT\n"
      << "# Digests of every result and errno in the default environment; regenerate with\n"
      << "#   ormix-digest write " << f.kind << " FILE\n"
      << f.kind << " step " << f.step << " chunk " << f.chunk << "\n";
  for (const export_digest& d : f.exports) {
    char head[64];
    std::snprintf(head, sizeof head, "%016llx", static_cast<unsigned long long>(d.digest));
    out << d.name << ' ' << d.count << ' ' << head << ' ';
    for (std::uint16_t c : d.chunks) {
      char h[5];
      std::snprintf(h, sizeof h, "%04x", c);
      out << h;
    }
    out << '\n';
  }
  out.flush();
  if (!out) fail("cannot write " + path);
}

digest_file read_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail("cannot open " + path);
  digest_file f;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    if (f.kind.empty()) {
      std::string s, c;
      if (!(ls >> f.kind >> s >> f.step >> c >> f.chunk) || s != "step" || c != "chunk" ||
          (f.kind != "strided" && f.kind != "exhaustive") || f.step == 0 || f.chunk == 0)
        fail(path + ": bad header line: " + line);
      continue;
    }
    export_digest d;
    std::string digest, chunks;
    if (!(ls >> d.name >> d.count >> digest >> chunks) || chunks.size() % 4 != 0)
      fail(path + ": bad line: " + line.substr(0, 60));
    d.digest = std::stoull(digest, nullptr, 16);
    for (std::size_t i = 0; i < chunks.size(); i += 4)
      d.chunks.push_back(static_cast<std::uint16_t>(std::stoul(chunks.substr(i, 4), nullptr, 16)));
    f.exports.push_back(std::move(d));
  }
  if (f.kind.empty()) fail(path + ": no header line");
  return f;
}

int check(const std::string& path, unsigned threads) {
  const digest_file want = read_file(path);
  // Every export the file's kind covers has its digest there, so a new
  // export cannot go unchecked.
  for (const export_entry& e : exports) {
    if (want.kind == "exhaustive" && arity(e.sig) != 1) continue;
    const bool listed = std::any_of(want.exports.begin(), want.exports.end(),
                                    [&](const export_digest& w) { return w.name == e.name; });
    if (!listed)
      fail(path + ": no digest of " + std::string(e.name) + " (ormix-digest write " + want.kind +
           " FILE)");
  }
  int failures = 0, reported = 0;
  for (const export_digest& w : want.exports) {
    const export_entry* e = find_export(w.name);
    if (!e) fail(path + ": unknown export " + w.name);
    const export_digest got = compute(*e, want.step, want.chunk, threads);
    if (got.count != w.count) fail(path + ": " + w.name + " has another sweep size");
    if (got.digest == w.digest) {
      std::printf("%-12s %llu inputs: same bits\n", w.name.c_str(),
                  static_cast<unsigned long long>(w.count));
      continue;
    }
    std::uint64_t c = 0;
    while (c < got.chunks.size() && c < w.chunks.size() && got.chunks[c] == w.chunks[c]) ++c;
    const sweep sw(e->sig, want.step);
    const std::uint64_t first = std::min(c * want.chunk, w.count - 1);
    const std::uint64_t last = std::min((c + 1) * want.chunk, w.count) - 1;
    const bool libm = from_platform_libm(w.name);
    std::printf(
        "%-12s %llu inputs: DIFFERENT bits%s; the first difference is among inputs %llu "
        "to %llu (%s to %s); here:\n",
        w.name.c_str(), static_cast<unsigned long long>(w.count),
        libm ? " (its documented computation is the platform's libm: reported only)" : "",
        static_cast<unsigned long long>(first), static_cast<unsigned long long>(last),
        call_text(*e, sw[first]).c_str(), call_text(*e, sw[last]).c_str());
    for (std::uint64_t i = first; i <= last; ++i)
      std::printf("  %llu  %s  ->  %s\n", static_cast<unsigned long long>(i),
                  call_text(*e, sw[i]).c_str(), result_text(call(*e, sw[i])).c_str());
    std::printf(
        "  compare with: ormix-digest dump %s %llu %llu --step %llu, on the platform the "
        "file was written on\n",
        w.name.c_str(), static_cast<unsigned long long>(first),
        static_cast<unsigned long long>(last - first + 1),
        static_cast<unsigned long long>(want.step));
    (libm ? reported : failures)++;
  }
  std::printf("%zu exports: %d differ, %d more differ where the platform's libm decides\n",
              want.exports.size(), failures, reported);
  return failures ? 1 : 0;
}

int dump(const std::string& name, std::uint64_t first, std::uint64_t count, std::uint64_t step) {
  const export_entry* e = find_export(name);
  if (!e) fail("unknown export " + name);
  const sweep sw(e->sig, step);
  for (std::uint64_t i = first; i < first + count && i < sw.size(); ++i)
    std::printf("%llu  %s  ->  %s\n", static_cast<unsigned long long>(i),
                call_text(*e, sw[i]).c_str(), result_text(call(*e, sw[i])).c_str());
  flush_stdout();
  return 0;
}

std::uint64_t number(const char* s) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(s, &end, 0);
  if (errno || end == s || *end) fail(std::string("not a number: ") + s);
  return v;
}

void print_help() {
  std::fputs(
      "Usage: ormix-digest write strided|exhaustive FILE [--threads N]\n"
      "  or:  ormix-digest check FILE [--threads N]\n"
      "  or:  ormix-digest dump EXPORT FIRST COUNT [--step S]\n"
      "Digests of every result and errno of every export in the default environment,\n"
      "to hold the library to the same bits on every platform.\n"
      "  write strided FILE     write the digests of the strided sweep to FILE\n"
      "  write exhaustive FILE  ... of every float, for the one-argument exports\n"
      "  check FILE             recompute the digests of FILE: status 1 when an\n"
      "                         export differs, with the inputs around the first\n"
      "                         difference (log1pf, the platform's libm, is reported\n"
      "                         and does not fail)\n"
      "  dump EXPORT FIRST COUNT\n"
      "                         inputs FIRST.. of the sweep and their results, one a line\n"
      "      --threads N        worker threads (default: all cores)\n"
      "      --step S           the sweep of dump: every S-th input (default 65521)\n"
      "  -h, --help             this help\n"
      "      --version          the library's version\n"
      "Numbers are decimal, or hex with 0x.  Bad usage or a file that cannot be read\n"
      "or written is an error (status 2).\n",
      stdout);
}

enum : int { opt_threads = first_tool_option, opt_step };

const option long_options[] = {
    {"threads", required_argument, nullptr, opt_threads},
    {"step", required_argument, nullptr, opt_step},
};

[[noreturn]] int usage(const std::string& message) { fail(message); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> pos;
  unsigned threads = default_threads();
  std::uint64_t step = strided_step;
  const auto on_option = [&](int code, const char* value) {
    switch (code) {
      case opt_threads:
      case opt_step: {
        const char* name = code == opt_step ? "--step" : "--threads";
        if (!value) usage(std::string(name) + " needs a positive number");
        const std::uint64_t v = number(value);
        if (v == 0) usage(std::string(name) + " needs a positive number");
        if (code == opt_step)
          step = v;
        else
          threads = static_cast<unsigned>(v);
        return read_on;
      }
    }
    return read_on;
  };
  const auto on_word = [&](const char* word) {
    if (word[0] == '-') usage("unknown option '" + std::string(word) + "' (try --help)");
    pos.emplace_back(word);
    return read_on;
  };
  if (const int rc = read_command_line(argc, argv, {"ormix-digest", print_help, "", long_options},
                                       on_option, on_word, usage);
      rc != read_on) {
    flush_stdout();
    return rc;
  }
  if (pos.size() == 3 && pos[0] == "write" && (pos[1] == "strided" || pos[1] == "exhaustive")) {
    write_file(compute_all(pos[1], threads), pos[2]);
    flush_stdout();
    return 0;
  }
  if (pos.size() == 2 && pos[0] == "check") {
    const int rc = check(pos[1], threads);
    flush_stdout();
    return rc;
  }
  if (pos.size() == 4 && pos[0] == "dump")
    return dump(pos[1], number(pos[2].c_str()), number(pos[3].c_str()), step);
  usage(
      "usage: ormix-digest write strided|exhaustive FILE | check FILE | dump EXPORT FIRST COUNT "
      "[--step S] [--threads N]");
}
