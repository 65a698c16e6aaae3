// SPDX-License-Identifier: MIT
// ormix-digest: hashes of every result and errno of every export, in the
// default environment, to hold the library to the same bits on every platform.
//
//   ormix-digest write strided FILE [--step S]      the strided sweep
//   ormix-digest write exhaustive FILE              every float, one-argument exports
//   ormix-digest write strided|exhaustive FILE --abi-lines
//                                                   this ABI's lines, merged into FILE
//   ormix-digest check FILE                         recompute and compare
//   ormix-digest dump EXPORT FIRST COUNT [--step S] inputs FIRST.. of a sweep, one a line
//   ormix-digest features                           this platform's ABI features
//   (--threads N with each; --features LIST to act as on a platform with those)
//
// A file holds, per export, the number of inputs, a 64-bit digest of all of
// them and a 16-bit digest of each chunk of consecutive inputs.  The export's
// digest decides; the chunks locate the first difference to a few inputs,
// which `dump` on both platforms then names exactly.  Exports whose documented
// computation is the platform's own libm function are reported, not failed,
// when they differ from amd64's line, and have no lines of ABI features.
//
// Every platform gives amd64's bits but where its ABI decides otherwise.  The
// line "EXPORT COUNT DIGEST CHUNKS" holds amd64's bits; a line
// "EXPORT@KEY COUNT ..." those of the ABIs with the features of KEY (names
// joined by '+', in the order of abi_features) among the ones that can change
// that export's results.  For each export, check takes the line keyed by
// exactly the platform's features that can change it, and amd64's line when
// there is none: a feature that leaves an export alone on some ABI needs no
// line, and two features that both change an export need a line of their
// own, measured on a platform that has both, rather than a rule to combine
// them.  An export that differs from its line fails, whatever the line.
//
// The key-less lines are written where there is no ABI feature (amd64): write
// replaces them and keeps the keyed lines of FILE.  On a platform with
// features, write --abi-lines adds, replaces or removes (where amd64's line
// holds) the lines of its own key of each export and leaves every other line
// as it is; an export that differs from amd64's line without a feature that
// can explain it is an error, and nothing is written.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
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
// 65552 inputs per export, a few seconds for all of them under emulation.
constexpr std::uint64_t strided_step = 65521;
constexpr std::uint64_t strided_chunk = 64;
constexpr std::uint64_t exhaustive_chunk = std::uint64_t(1) << 22;
// The inputs of a differing chunk that check prints (a strided chunk whole);
// dump gives the others.
constexpr std::uint64_t shown_inputs = 64;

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

// ---- ABI features ----

constexpr bool returns_float(signature s) {
  return s == signature::f_f || s == signature::f_ff || s == signature::f_fld;
}
constexpr bool returns_long(signature s) { return s == signature::l_f; }

// What a platform's ABI decides and the library cannot: each feature, whether
// this platform has it (read off the compiler's target), and the exports
// whose results it can change, by their result type.  A 53-bit, 106-bit or
// 113-bit long double is none: nexttowardf's directions are hashed by their
// place among the floats (direction_hash), which every format gives alike.
struct abi_feature {
  std::string_view name;  // in a digest file's keys
  std::string_view with;  // "as expected with ..."
  bool here;
  bool (*changes)(signature);
};

constexpr abi_feature abi_features[] = {
    // lroundf saturates at LONG_MAX/LONG_MIN from 2^31 (i386, armhf, armel).
    {"long32", "a 32-bit long", sizeof(long) == 4, returns_long},
    // A signalling NaN has the top significand bit set, and the default quiet
    // NaN is 0x7fbfffff (mips64el): NaN results and the sweeps' NaN
    // arguments have other bits.
    {"nan-legacy", "legacy MIPS NaNs",
     (std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()) & 0x0040'0000u) == 0,
     returns_float},
    // The arithmetic gives the canonical NaN 0x7fc00000 for every NaN result,
    // whatever the operands' payloads and signs (RISC-V: riscv64).
    {"nan-canonical", "RISC-V's canonical NaNs",
#if defined(__riscv)
     true,
#else
     false,
#endif
     returns_float},
    // No floating-point unit: libgcc's soft-float arithmetic and conversions
    // give the default NaN 0x7fc00000 for a signalling NaN operand (armel).
    {"nan-soft-float", "soft-float NaNs",
#if defined(__SOFTFP__)
     true,
#else
     false,
#endif
     returns_float},
    // i386 returns a float in st(0), whose load quietens a signalling NaN.
    {"x87-float-return", "floats returned in x87 st(0)",
#if defined(__i386__)
     true,
#else
     false,
#endif
     returns_float},
};

constexpr unsigned feature_count = std::size(abi_features);
using feature_set = unsigned;  // bit k: abi_features[k]

feature_set detected_features() {
  feature_set s = 0;
  for (unsigned k = 0; k < feature_count; ++k)
    if (abi_features[k].here) s |= 1u << k;
  return s;
}

feature_set features_changing(signature sig) {
  feature_set s = 0;
  for (unsigned k = 0; k < feature_count; ++k)
    if (abi_features[k].changes(sig)) s |= 1u << k;
  return s;
}

// "long32+x87-float-return", or "" for no feature.
std::string key_text(feature_set s) {
  std::string t;
  for (unsigned k = 0; k < feature_count; ++k)
    if (s & (1u << k)) (t.empty() ? t : t += '+') += abi_features[k].name;
  return t;
}

// "a 32-bit long and floats returned in x87 st(0)".
std::string with_text(feature_set s) {
  std::string t;
  for (unsigned k = 0; k < feature_count; ++k)
    if (s & (1u << k)) (t.empty() ? t : t += " and ") += abi_features[k].with;
  return t;
}

// Feature names separated by `sep`: each once, and in the table's order
// when `ordered` (as in a key); nullopt for anything else.
std::optional<feature_set> parse_features(std::string_view text, char sep, bool ordered) {
  feature_set s = 0;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find(sep, start), text.size());
    const std::string_view name = text.substr(start, end - start);
    unsigned k = 0;
    while (k < feature_count && abi_features[k].name != name) ++k;
    if (k == feature_count || (ordered ? (s >> k) != 0 : (s & (1u << k)) != 0)) return std::nullopt;
    s |= 1u << k;
    if (end == text.size()) return s;
    start = end + 1;
  }
}

// The features whose line of `e` a platform with `platform` uses.
feature_set key_of(const export_entry& e, feature_set platform) {
  return platform & features_changing(e.sig);
}

std::string line_name(std::string_view name, feature_set key) {
  return key ? std::string(name) + "@" + key_text(key) : std::string(name);
}

// ---- digests ----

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

// One input of a sweep: the arguments, and the bits of x and y as the sweep
// made them, which are hashed.  Taken out of line and by bytes: GCC -O3 with
// -ffloat-store on i386 read the bits of an argument off the x87 register it
// had loaded for the call, where a signalling NaN was already quietened.
struct input {
  args a;
  std::uint32_t x_bits, y_bits;
};

[[gnu::noinline]] void take_input(const sweep& sw, std::uint64_t i, input& in) {
  const args made = sw[i];
  std::memcpy(&in.a, &made, sizeof made);
  std::memcpy(&in.x_bits, &made.x, sizeof in.x_bits);
  std::memcpy(&in.y_bits, &made.y, sizeof in.y_bits);
}

// The arguments of input i, for the messages.
args input_args(const sweep& sw, std::uint64_t i) {
  input in;
  take_input(sw, i, in);
  return in.a;
}

// One evaluation: its index, its arguments, the result and errno.
std::uint64_t item_hash(std::uint64_t i, const input& in, const result& r) {
  std::uint32_t fr;
  std::memcpy(&fr, &r.f, 4);
  const auto [hi, lo] = direction_hash(in.a.yl);
  std::uint64_t h = mix(i, (std::uint64_t(in.x_bits) << 32) | in.y_bits);
  h = mix(h, std::bit_cast<std::uint64_t>(hi));
  h = mix(h, std::bit_cast<std::uint64_t>(lo));
  h = mix(h, fr);
  h = mix(h, static_cast<std::uint64_t>(r.i));
  return mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(r.err)));
}

struct export_digest {
  std::string name;
  feature_set key = 0;  // none: amd64's line
  std::uint64_t count = 0;
  std::uint64_t digest = 0;
  std::vector<std::uint16_t> chunks;

  bool same_bits(const export_digest& o) const {
    return count == o.count && digest == o.digest && chunks == o.chunks;
  }
};

struct digest_file {
  std::string kind;  // "strided" or "exhaustive"
  std::uint64_t step = 1;
  std::uint64_t chunk = 1;
  std::vector<export_digest> lines;

  const export_digest* find(std::string_view name, feature_set key) const {
    for (const export_digest& d : lines)
      if (d.name == name && d.key == key) return &d;
    return nullptr;
  }
};

bool covers(const std::string& kind, const export_entry& e) {
  return kind != "exhaustive" || arity(e.sig) == 1;
}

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
      input in;
      take_input(sw, i, in);
      h = mix(h, item_hash(i, in, call(e, in.a)));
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

// ---- files ----

// The header comment of every file written.
constexpr std::string_view file_comment =
    "# SPDX-License-Identifier: MIT\n"
    "# Digests of every result and errno of every export in the default environment\n"
    "# (tools/digest/digest.cpp).  A line is EXPORT COUNT DIGEST CHUNKS: the number of\n"
    "# inputs, a digest of all of them and one of each chunk of consecutive inputs.\n"
    "# The lines without a key hold amd64's bits, which every platform gives but where\n"
    "# its ABI decides otherwise.  A line EXPORT@KEY holds the bits of the ABIs that\n"
    "# have the features of KEY (joined by '+', in this order) among those that can\n"
    "# change the export's results:\n"
    "#   long32            a 32-bit long (i386, armhf, armel): lroundf\n"
    "#   nan-legacy        legacy MIPS NaNs (mips64el): the exports returning float\n"
    "#   nan-canonical     RISC-V's canonical NaNs (riscv64): the exports returning float\n"
    "#   nan-soft-float    soft-float NaNs (armel): the exports returning float\n"
    "#   x87-float-return  floats returned in x87 st(0) (i386): the exports returning float\n"
    "# ormix-digest check FILE takes, for each export, the line keyed by exactly the\n"
    "# platform's features that can change it, and the line without a key when there\n"
    "# is none; two features that change one export need a line keyed by both.\n"
    "# Regenerate on amd64 with\n"
    "#   ormix-digest write KIND FILE\n"
    "# (the lines without a key; the keyed lines of FILE are kept), then on each\n"
    "# platform with features (i386, armhf, armel, mips64el, riscv64) with\n"
    "#   ormix-digest write KIND FILE --abi-lines\n"
    "# (that ABI's lines: added, replaced, or removed where amd64's line holds), with\n"
    "# the cross builds of cmake/toolchains/debian-cross.cmake (under qemu-user).\n";

// A file is written as FILE.new, then renamed over FILE: a failed write
// leaves FILE as it was.
std::string temporary_of(const std::string& path) { return path + ".new"; }

// Before a sweep that may take minutes: FILE.new can be created.
void check_writable(const std::string& path) {
  const std::string temporary = temporary_of(path);
  if (!std::ofstream(temporary, std::ios::trunc)) fail("cannot open " + temporary + " for writing");
  std::remove(temporary.c_str());
}

void write_file(const digest_file& f, const std::string& path) {
  const std::string temporary = temporary_of(path);
  const auto give_up = [&](const std::string& what) {
    std::remove(temporary.c_str());
    fail(what);
  };
  {
    std::ofstream out(temporary, std::ios::trunc);
    if (!out) give_up("cannot open " + temporary + " for writing");
    out << file_comment << f.kind << " step " << f.step << " chunk " << f.chunk << "\n";
    for (const export_digest& d : f.lines) {
      char head[64];
      std::snprintf(head, sizeof head, "%016llx", static_cast<unsigned long long>(d.digest));
      out << line_name(d.name, d.key) << ' ' << d.count << ' ' << head << ' ';
      for (std::uint16_t c : d.chunks) {
        char h[5];
        std::snprintf(h, sizeof h, "%04x", c);
        out << h;
      }
      out << '\n';
    }
    out.flush();
    if (!out) give_up("cannot write " + temporary);
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) give_up("cannot rename " + temporary + " to " + path + ": " + ec.message());
}

// Each export's lines together, amd64's first, then by key.
void sort_lines(digest_file& f) {
  const auto place = [](const export_digest& d) {
    for (std::size_t k = 0; k < std::size(exports); ++k)
      if (exports[k].name == d.name) return k;
    return std::size(exports);
  };
  std::stable_sort(f.lines.begin(), f.lines.end(),
                   [&](const export_digest& a, const export_digest& b) {
                     return place(a) != place(b) ? place(a) < place(b) : a.key < b.key;
                   });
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
    std::string name, digest, chunks, rest;
    if (!(ls >> name >> d.count >> digest >> chunks) || (ls >> rest) || chunks.size() % 4 != 0 ||
        digest.size() != 16 || digest.find_first_not_of("0123456789abcdef") != std::string::npos ||
        chunks.find_first_not_of("0123456789abcdef") != std::string::npos)
      fail(path + ": bad line: " + line.substr(0, 60));
    const std::size_t at = name.find('@');
    d.name = name.substr(0, at);
    const export_entry* e = find_export(d.name);
    if (!e || e->name != d.name) fail(path + ": unknown export " + d.name);
    if (at != std::string::npos) {
      const std::optional<feature_set> key =
          parse_features(std::string_view(name).substr(at + 1), '+', true);
      if (!key || *key == 0)
        fail(path + ": " + name + ": the key is not ABI features joined by '+' in the order " +
             key_text((1u << feature_count) - 1));
      if (*key & ~features_changing(e->sig))
        fail(path + ": " + name + ": " + key_text(*key & ~features_changing(e->sig)) +
             " cannot change the results of " + d.name);
      d.key = *key;
    }
    if (f.find(d.name, d.key)) fail(path + ": two lines " + name);
    d.digest = std::stoull(digest, nullptr, 16);
    for (std::size_t i = 0; i < chunks.size(); i += 4)
      d.chunks.push_back(static_cast<std::uint16_t>(std::stoul(chunks.substr(i, 4), nullptr, 16)));
    f.lines.push_back(std::move(d));
  }
  if (in.bad()) fail("cannot read " + path);
  if (f.kind.empty()) fail(path + ": no header line");
  for (const export_digest& d : f.lines) {
    const export_digest* base = f.find(d.name, 0);
    if (!base) fail(path + ": " + line_name(d.name, d.key) + " but no line of " + d.name);
    if (base->count != d.count) fail(path + ": " + line_name(d.name, d.key) + " has another count");
  }
  // Every export the file's kind covers has its digest there, so a new
  // export cannot go unchecked.
  for (const export_entry& e : exports)
    if (covers(f.kind, e) && !f.find(e.name, 0))
      fail(path + ": no digest of " + std::string(e.name) + " (ormix-digest write " + f.kind +
           " FILE)");
  return f;
}

// ---- commands ----

struct platform {
  feature_set features;
  bool given;  // by --features, not detected
};

void print_platform(const platform& p) {
  std::printf("ABI features%s: %s", p.given ? " (as given by --features)" : " here",
              p.features ? key_text(p.features).c_str() : "none");
  std::printf("; long double: %d-bit significand\n", LDBL_MANT_DIG);
}

int check(const std::string& path, const platform& p, unsigned threads) {
  const digest_file want = read_file(path);
  print_platform(p);
  int failures = 0, reported = 0, keyed = 0, exports_checked = 0;
  for (const export_digest& base : want.lines) {
    if (base.key) continue;
    ++exports_checked;
    const export_entry& e = *find_export(base.name);
    const feature_set key = key_of(e, p.features);
    const export_digest* w = key ? want.find(base.name, key) : nullptr;
    if (w) ++keyed;
    if (!w) w = &base;
    const export_digest got = compute(e, want.step, want.chunk, threads);
    if (got.count != w->count) fail(path + ": " + w->name + " has another sweep size");
    if (got.digest == w->digest) {
      std::printf("%-12s %llu inputs: same bits%s\n", w->name.c_str(),
                  static_cast<unsigned long long>(w->count),
                  w->key ? (" (as expected with " + with_text(w->key) + ")").c_str() : "");
      continue;
    }
    // Which line was missed, and what else the bits match.
    const bool libm = from_platform_libm(w->name);
    std::string against;
    if (w->key)
      against = " from the line for " + with_text(w->key) + " (" + line_name(w->name, w->key) +
                ")" + (got.digest == base.digest ? ", though the same as amd64's" : "");
    else if (key && !libm)
      against = " from amd64's, and " + path + " has no line " + line_name(w->name, key);
    std::uint64_t c = 0;
    while (c < got.chunks.size() && c < w->chunks.size() && got.chunks[c] == w->chunks[c]) ++c;
    const sweep sw(e.sig, want.step);
    const std::uint64_t first = std::min(c * want.chunk, w->count - 1);
    const std::uint64_t last = std::min((c + 1) * want.chunk, w->count) - 1;
    std::printf(
        "%-12s %llu inputs: DIFFERENT bits%s%s; the first difference is among inputs %llu "
        "to %llu (%s to %s); here%s:\n",
        w->name.c_str(), static_cast<unsigned long long>(w->count), against.c_str(),
        libm ? " (its documented computation is the platform's libm: reported only)" : "",
        static_cast<unsigned long long>(first), static_cast<unsigned long long>(last),
        call_text(e, input_args(sw, first)).c_str(), call_text(e, input_args(sw, last)).c_str(),
        last - first >= shown_inputs ? (", the first " + std::to_string(shown_inputs)).c_str()
                                     : "");
    for (std::uint64_t i = first; i <= last && i - first < shown_inputs; ++i)
      std::printf("  %llu  %s  ->  %s\n", static_cast<unsigned long long>(i),
                  call_text(e, input_args(sw, i)).c_str(),
                  result_text(call(e, input_args(sw, i))).c_str());
    std::printf(
        "  compare with: ormix-digest dump %s %llu %llu --step %llu, on a platform the "
        "line was written on\n",
        w->name.c_str(), static_cast<unsigned long long>(first),
        static_cast<unsigned long long>(last - first + 1),
        static_cast<unsigned long long>(want.step));
    (libm ? reported : failures)++;
  }
  std::printf(
      "%d exports: %d differ, %d more differ where the platform's libm decides; %d checked "
      "against the lines of this platform's ABI features\n",
      exports_checked, failures, reported, keyed);
  return failures ? 1 : 0;
}

// write KIND FILE: amd64's lines, where no ABI feature applies; the keyed
// lines of an existing FILE of the same sweep are kept.
void write_base(const std::string& kind, const std::string& path, std::uint64_t step,
                const platform& p, unsigned threads) {
  if (p.features)
    fail("this platform has ABI features (" + key_text(p.features) +
         "): its lines go into an existing file with write " + kind + " " + path +
         " --abi-lines; the lines without a key are written where there are none (amd64)");
  check_writable(path);
  // The keyed lines of FILE, read before the sweep, which may take minutes.
  std::vector<export_digest> keyed;
  const std::uint64_t chunk = kind == "strided" ? strided_chunk : exhaustive_chunk;
  if (std::filesystem::exists(path)) {
    const digest_file old = read_file(path);
    if (old.kind == kind && old.step == step && old.chunk == chunk)
      for (const export_digest& d : old.lines)
        if (d.key) keyed.push_back(d);
  }
  digest_file f;
  f.kind = kind;
  f.step = step;
  f.chunk = chunk;
  for (const export_entry& e : exports)
    if (covers(kind, e)) f.lines.push_back(compute(e, f.step, f.chunk, threads));
  std::size_t kept = 0;
  for (export_digest& d : keyed)
    if (const export_digest* base = f.find(d.name, 0); base && base->count == d.count) {
      f.lines.push_back(std::move(d));
      ++kept;
    }
  sort_lines(f);
  write_file(f, path);
  std::printf("%s: %zu lines written", path.c_str(), f.lines.size() - kept);
  if (kept) std::printf(", %zu lines keyed by ABI features kept", kept);
  std::printf("\n");
}

// write KIND FILE --abi-lines: this platform's keyed line of each export
// added, replaced, or removed where amd64's line holds; every other line kept.
void write_abi_lines(const std::string& kind, const std::string& path,
                     std::optional<std::uint64_t> step, const platform& p, unsigned threads) {
  digest_file f = read_file(path);
  if (f.kind != kind) fail(path + " holds the " + f.kind + " digests, not the " + kind + " ones");
  check_writable(path);
  if (step && *step != f.step)
    fail(path + " is of the sweep with step " + std::to_string(f.step) + ", not " +
         std::to_string(*step));
  print_platform(p);
  if (!p.features) {
    std::printf("%s: nothing written: without ABI features the lines are amd64's (write %s %s)\n",
                path.c_str(), kind.c_str(), path.c_str());
    return;
  }
  int added = 0, replaced = 0, removed = 0, unchanged = 0;
  std::string unexplained;
  std::vector<export_digest> lines;
  for (const export_entry& e : exports) {
    if (!covers(kind, e)) continue;
    const export_digest* base = f.find(e.name, 0);
    const feature_set key = key_of(e, p.features);
    export_digest got = compute(e, f.step, f.chunk, threads);
    const std::string name = line_name(e.name, key);
    // The platform's libm is its own: check reports it against amd64's line.
    if (from_platform_libm(e.name)) {
      if (!got.same_bits(*base))
        std::printf("%-12s differs from amd64's line: the platform's libm, no line written\n",
                    std::string(e.name).c_str());
      if (key && f.find(e.name, key)) {
        std::printf("%-12s %s removed\n", std::string(e.name).c_str(), name.c_str());
        ++removed;
      }
      continue;
    }
    if (!key) {
      if (!got.same_bits(*base))
        unexplained += (unexplained.empty() ? "" : ", ") + std::string(e.name);
      continue;
    }
    const export_digest* old = f.find(e.name, key);
    if (got.same_bits(*base)) {
      if (old) {
        std::printf("%-12s %s removed: amd64's line holds here\n", std::string(e.name).c_str(),
                    name.c_str());
        ++removed;
      }
      continue;
    }
    if (old && old->same_bits(got)) {
      ++unchanged;
    } else {
      std::printf("%-12s %s %s\n", std::string(e.name).c_str(), name.c_str(),
                  old ? "replaced" : "added");
      (old ? replaced : added)++;
    }
    got.key = key;
    lines.push_back(std::move(got));
  }
  if (!unexplained.empty())
    fail(unexplained + " differ from amd64's lines and no ABI feature of this platform can " +
         "change them: nothing written (ormix-digest check " + path + " shows where)");
  // The other keys of these exports, and every line of the other exports, stay.
  std::erase_if(f.lines, [&](const export_digest& d) {
    const export_entry* e = find_export(d.name);
    return d.key && covers(kind, *e) && d.key == key_of(*e, p.features);
  });
  for (export_digest& d : lines) f.lines.push_back(std::move(d));
  sort_lines(f);
  write_file(f, path);
  std::printf("%s: the lines of %s: %d added, %d replaced, %d removed, %d unchanged\n",
              path.c_str(), key_text(p.features).c_str(), added, replaced, removed, unchanged);
}

int dump(const std::string& name, std::uint64_t first, std::uint64_t count, std::uint64_t step) {
  const export_entry* e = find_export(name);
  if (!e) fail("unknown export " + name);
  const sweep sw(e->sig, step);
  for (std::uint64_t i = first; i < first + count && i < sw.size(); ++i)
    std::printf("%llu  %s  ->  %s\n", static_cast<unsigned long long>(i),
                call_text(*e, input_args(sw, i)).c_str(),
                result_text(call(*e, input_args(sw, i))).c_str());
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
      "Usage: ormix-digest write strided|exhaustive FILE [--abi-lines] [--threads N]\n"
      "  or:  ormix-digest check FILE [--threads N]\n"
      "  or:  ormix-digest dump EXPORT FIRST COUNT [--step S]\n"
      "  or:  ormix-digest features\n"
      "Digests of every result and errno of every export in the default environment,\n"
      "to hold the library to the same bits on every platform.\n"
      "  write strided FILE     write amd64's digests of the strided sweep to FILE,\n"
      "                         where the platform has no ABI feature (the lines of\n"
      "                         ABI features already in FILE are kept)\n"
      "  write exhaustive FILE  ... of every float, for the one-argument exports\n"
      "      --abi-lines        instead: this platform's lines of its ABI features,\n"
      "                         merged into FILE, every other line kept\n"
      "  check FILE             recompute the digests of FILE, each export against\n"
      "                         the line of this platform's ABI features: status 1\n"
      "                         when an export differs, with the inputs around the\n"
      "                         first difference (log1pf, the platform's libm, is\n"
      "                         reported and does not fail)\n"
      "  dump EXPORT FIRST COUNT\n"
      "                         inputs FIRST.. of the sweep and their results, one a line\n"
      "  features               this platform's ABI features (long32, nan-legacy,\n"
      "                         x87-float-return), or none\n"
      "      --threads N        worker threads (default: all cores)\n"
      "      --step S           the sweep of dump and write strided: every S-th input\n"
      "                         (default 65521)\n"
      "      --features LIST    act as on a platform with these ABI features (comma-\n"
      "                         separated, or none), to test the choice of lines\n"
      "  -h, --help             this help\n"
      "      --version          the library's version\n"
      "Numbers are decimal, or hex with 0x.  Bad usage or a file that cannot be read\n"
      "or written is an error (status 2).\n",
      stdout);
}

enum : int { opt_threads = first_tool_option, opt_step, opt_abi_lines, opt_features };

const option long_options[] = {
    {"threads", required_argument, nullptr, opt_threads},
    {"step", required_argument, nullptr, opt_step},
    {"abi-lines", no_argument, nullptr, opt_abi_lines},
    {"features", required_argument, nullptr, opt_features},
};

[[noreturn]] int usage(const std::string& message) { fail(message); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> pos;
  unsigned threads = default_threads();
  std::optional<std::uint64_t> step;
  bool abi_lines = false;
  platform here{detected_features(), false};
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
      case opt_abi_lines:
        abi_lines = true;
        return read_on;
      case opt_features: {
        const std::string_view v = value ? value : "";
        const std::optional<feature_set> s =
            v == "none" ? std::optional<feature_set>(0) : parse_features(v, ',', false);
        if (v.empty() || !s)
          usage("--features needs none or ABI features separated by commas, of " +
                key_text((1u << feature_count) - 1));
        here = {*s, true};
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
  const bool is_write =
      pos.size() == 3 && pos[0] == "write" && (pos[1] == "strided" || pos[1] == "exhaustive");
  if (abi_lines && !is_write) usage("--abi-lines goes with write");
  if (is_write) {
    if (step && pos[1] == "exhaustive") usage("the exhaustive sweep has no --step");
    if (abi_lines)
      write_abi_lines(pos[1], pos[2], step, here, threads);
    else
      write_base(pos[1], pos[2], pos[1] == "strided" ? step.value_or(strided_step) : 1, here,
                 threads);
    flush_stdout();
    return 0;
  }
  if (pos.size() == 2 && pos[0] == "check") {
    const int rc = check(pos[1], here, threads);
    flush_stdout();
    return rc;
  }
  if (pos.size() == 1 && pos[0] == "features") {
    std::printf("%s\n", here.features ? key_text(here.features).c_str() : "none");
    flush_stdout();
    return 0;
  }
  if (pos.size() == 4 && pos[0] == "dump")
    return dump(pos[1], number(pos[2].c_str()), number(pos[3].c_str()),
                step.value_or(strided_step));
  usage(
      "usage: ormix-digest write strided|exhaustive FILE [--abi-lines] | check FILE | dump "
      "EXPORT FIRST COUNT [--step S] | features [--threads N] [--features LIST]");
}
