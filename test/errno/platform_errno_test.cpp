// SPDX-License-Identifier: MIT
// errno is the library's own.  A stand-in libm (errno_shim.c), linked ahead of
// the platform's, returns the platform's values but stores into errno after
// every call.  Over a strided sweep, each export of the registry and each
// documented path alone (the generic functions behind the shortcuts, from the
// internal headers) must give the same result bits and errno with the shim
// armed as with it disarmed, errno preset to a sentinel.  log1pf is left out:
// it is the platform's log1pf behind argument checks.
//
// Two armed values: ERANGE, what a libm may report for a subnormal or an
// underflowed value the algorithm expects; and a mark no C library uses, which
// also shows a store the platform makes where the disarmed run has the same
// store from the platform itself (glibc's ldexpf reports ERANGE where the step
// of nextafterf from a subnormal underflows to zero).
#include <dlfcn.h>
#include <gnu/lib-names.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "../support/float_sweep.hpp"
#include "../support/params.hpp"
#include "call_text.hpp"
#include "errno_shim.h"
#include "exports.hpp"
#include "ormix/math/policies/policy.hpp"
#include "ormix/math/special_functions/acosh.hpp"
#include "ormix/math/special_functions/asinh.hpp"
#include "ormix/math/special_functions/atanh.hpp"
#include "ormix/math/special_functions/cbrt.hpp"
#include "ormix/math/special_functions/erf.hpp"
#include "ormix/math/special_functions/expm1.hpp"
#include "ormix/math/special_functions/gamma/gamma.hpp"
#include "ormix/math/special_functions/gamma/lgamma.hpp"
#include "sweep.hpp"
#include "table_check.hpp"

namespace {

using namespace ormix_tools;

constexpr int mark = 7373;  // no errno of any C library

// f(a) with errno preset to the sentinel.
result observe(signature sig, any_fn f, const args& a) {
  return call(sig, f, a, ormix_test::errno_sentinel);
}

// ---- the shim is in front of libm, for the library too ----

TEST(PlatformErrno, ShimStandsInFrontOfLibm) {
  // log1pf is the platform's log1pf behind the checks: one call through the
  // shim, whose errno then shows.
  const unsigned long before = ormix_errno_shim_calls();
  ormix_errno_shim_arm(mark);
  const result r = observe(signature::f_f, erase(&ormix_log1pf), args{0.5f});
  ormix_errno_shim_arm(0);
  EXPECT_EQ(ormix_errno_shim_calls(), before + 1);
  EXPECT_EQ(r.err, mark);
  volatile float half = 0.5f;  // the platform's value, not the compiler's
  EXPECT_EQ(r.f, ::log1pf(half));
}

// The undefined dynamic symbols of the ELF shared object at `path`.
std::vector<std::string> imported_symbols(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> image{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> names;
  ElfW(Ehdr) eh;
  if (image.size() < sizeof eh) return names;
  std::memcpy(&eh, image.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return names;
  const auto section = [&](std::size_t i) {
    ElfW(Shdr) sh;
    std::memcpy(&sh, image.data() + eh.e_shoff + i * eh.e_shentsize, sizeof sh);
    return sh;
  };
  for (std::size_t i = 0; i < eh.e_shnum; ++i) {
    const ElfW(Shdr) sh = section(i);
    if (sh.sh_type != SHT_DYNSYM) continue;
    const char* strings = image.data() + section(sh.sh_link).sh_offset;
    for (std::size_t k = 0; k < sh.sh_size / sizeof(ElfW(Sym)); ++k) {
      ElfW(Sym) sym;
      std::memcpy(&sym, image.data() + sh.sh_offset + k * sizeof sym, sizeof sym);
      // A variable (ppc64el's libm hands out __fe_dfl_env) stores nothing.
      const int type = ELF64_ST_TYPE(sym.st_info);  // the same macro for 32-bit ELF
      if (sym.st_shndx == SHN_UNDEF && sym.st_name != 0 && type != STT_OBJECT && type != STT_TLS)
        names.emplace_back(strings + sym.st_name);
    }
  }
  return names;
}

// Every function the library takes from libm is one the shim stands in for,
// so that a new platform call cannot escape the sweep below.
TEST(PlatformErrno, ShimCoversEveryLibmImport) {
  Dl_info library;
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&ormix_erff), &library), 0);
  void* libm = dlopen(LIBM_SO, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(libm, nullptr) << LIBM_SO << " is not loaded";
  Dl_info libm_info;
  ASSERT_NE(dladdr(dlsym(libm, "log1pf"), &libm_info), 0);
  const std::vector<std::string> imports = imported_symbols(library.dli_fname);
  ASSERT_FALSE(imports.empty()) << "no dynamic symbols read from " << library.dli_fname;
  int from_libm = 0;
  for (const std::string& name : imports) {
    // A symbol libm defines itself (not one of libc's that it passes on).
    void* p = dlsym(libm, name.c_str());
    Dl_info where;
    if (!p || dladdr(p, &where) == 0 || where.dli_fbase != libm_info.dli_fbase) continue;
    ++from_libm;
    bool covered = false;
    for (const char* const* f = ormix_errno_shim_functions; *f; ++f) covered |= name == *f;
    EXPECT_TRUE(covered) << "the library calls libm's " << name << ", which the shim lacks";
  }
  EXPECT_GT(from_libm, 0);
  dlclose(libm);
}

// ---- every export and documented path, with and without the shim ----

// The documented paths of the exports with a shortcut: the sweep reaches
// them through the exports only where a shortcut gives way.
template <float (*F)(float)>
export_entry documented(std::string_view name) {
  return {name, {}, signature::f_f, erase(F), {}, {}};
}
const ormix::math::policies::c_call_policy pol;
float acosh_d(float x) { return ormix::math::acosh(x, pol); }
float asinh_d(float x) { return ormix::math::asinh(x, pol); }
float atanh_d(float x) { return ormix::math::atanh(x, pol); }
float cbrt_d(float x) { return ormix::math::cbrt(x, pol); }
float erf_d(float x) { return ormix::math::erf(x, pol); }
float erfc_d(float x) { return ormix::math::erfc(x, pol); }
float expm1_d(float x) { return ormix::math::expm1(x, pol); }
float lgamma_d(float x) { return ormix::math::lgamma(x, pol); }
float tgamma_d(float x) { return ormix::math::tgamma(x, pol); }

// The exports but log1pf, then the documented paths.
std::vector<const export_entry*> subjects() {
  static const export_entry paths[] = {
      documented<acosh_d>("acoshf_documented"),  documented<asinh_d>("asinhf_documented"),
      documented<atanh_d>("atanhf_documented"),  documented<cbrt_d>("cbrtf_documented"),
      documented<erf_d>("erff_documented"),      documented<erfc_d>("erfcf_documented"),
      documented<expm1_d>("expm1f_documented"),  documented<lgamma_d>("lgammaf_documented"),
      documented<tgamma_d>("tgammaf_documented")};
  std::vector<const export_entry*> v;
  for (const export_entry* e : ormix_test::every_export())
    if (e->name != "log1pf") v.push_back(e);
  for (const export_entry& e : paths) v.push_back(&e);
  return v;
}

// Arguments where a platform call meets a subnormal or underflowing value:
// e^x subnormal in expm1, the end of erfc's range (exp(-x*x) underflows from
// 27.29713), the underflowing reflection of tgamma, subnormal steps.
constexpr float telling[] = {-709.5f, -708.9f, -708.5f,   26.7f,      27.25f,          27.5f,
                             27.9f,   -27.5f,  -170.5f,   -185.5f,    35.5f,           171.5f,
                             1e-39f,  -1e-39f, 0x1p-149f, -0x1p-149f, 0x1.fffffcp-127f};

std::vector<args> inputs(signature sig) {
  const sweep sw(sig, ormix_test::step_from_environment("ORMIX_SWEEP_STEP", 4099));
  std::vector<args> v;
  v.reserve(sw.size() + std::size(telling) * 3);
  for (std::uint64_t i = 0; i < sw.size(); ++i) v.push_back(sw[i]);
  for (float x : telling) {
    if (arity(sig) == 1) {
      v.push_back({x});
      continue;
    }
    for (float y : {0.0f, 1.0f, -x}) v.push_back({x, y, y});
  }
  return v;
}

// The result and what errno says: "0x1p+0 errno unchanged", "0x0p+0 errno = ERANGE (34)".
std::string outcome_text(const result& r) {
  const bool floating =
      r.sig == signature::f_f || r.sig == signature::f_ff || r.sig == signature::f_fld;
  std::string s = floating ? hexfloat(r.f) : std::to_string(r.i);
  switch (r.err) {
    case ormix_test::errno_sentinel:
      return s + " errno unchanged";
    case mark:
      return s + " errno = the shim's mark";
    default:
      return s + " errno = " + errno_name(r.err) + " (" + std::to_string(r.err) + ")";
  }
}

class EverySubject : public ::testing::TestWithParam<const export_entry*> {};

TEST_P(EverySubject, KeepsItsErrnoWhateverTheLibmStores) {
  const export_entry& s = *GetParam();
  const std::vector<args> in = inputs(s.sig);
  const auto check = [&](const args& a, ormix_test::sweep_log& log) {
    ormix_errno_shim_arm(0);
    const result reference = observe(s.sig, s.fn, a);
    for (const int code : {ERANGE, mark}) {
      ormix_errno_shim_arm(code);
      const result armed = observe(s.sig, s.fn, a);
      ormix_errno_shim_arm(0);
      if (!same_result(reference, armed))
        log.fail([=] {
          return outcome_text(reference) + " without the shim, " + outcome_text(armed) +
                 (code == ERANGE ? " with it storing ERANGE" : " with it storing its mark");
        });
    }
  };
  EXPECT_TRUE(ormix_test::sweep_args(s.sig, in, ormix_test::default_environment(), check).clean())
      << s.name;
}

INSTANTIATE_TEST_SUITE_P(Registry, EverySubject, ::testing::ValuesIn(subjects()),
                         ormix_test::param_name<export_entry>);

}  // namespace
