// SPDX-License-Identifier: MIT
//===-- tools/common/fp_env.hpp: the floating-point environments a check runs in --===//
//
// The four rounding modes, each with flush-to-zero and denormals-are-zero off,
// on one at a time, and on together.  An environment is set for the calling
// thread only: the rounding mode and the MXCSR are per thread.  Where the
// processor has no separate FTZ/DAZ bits, only the rounding modes are listed;
// on aarch64 each rounding mode comes with FPCR.FZ off and on, one bit that
// does both (ftz and daz are set together there).
#ifndef ORMIX_TOOLS_COMMON_FP_ENV_HPP
#define ORMIX_TOOLS_COMMON_FP_ENV_HPP

#include <cfenv>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#define ORMIX_TOOLS_HAVE_MXCSR 1
#elif defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))
#define ORMIX_TOOLS_HAVE_FPCR 1
#endif

namespace ormix_tools {

struct fp_environment {
  int rounding = FE_TONEAREST;
  bool ftz = false;
  bool daz = false;

  bool is_default() const { return rounding == FE_TONEAREST && !ftz && !daz; }

  std::string name() const {
    std::string s;
    switch (rounding) {
      case FE_UPWARD:
        s = "upward";
        break;
      case FE_DOWNWARD:
        s = "downward";
        break;
      case FE_TOWARDZERO:
        s = "toward-zero";
        break;
      default:
        s = "to-nearest";
        break;
    }
#ifdef ORMIX_TOOLS_HAVE_FPCR
    if (ftz || daz) s += "+FZ";
#else
    if (ftz) s += "+FTZ";
    if (daz) s += "+DAZ";
#endif
    return s;
  }

  // Sets this environment in the calling thread; false if the platform
  // refused it.
  bool apply() const {
    if (std::fesetround(rounding) != 0) return false;
#ifdef ORMIX_TOOLS_HAVE_MXCSR
    unsigned csr = _mm_getcsr() & ~(0x8000u | 0x0040u);
    if (ftz) csr |= 0x8000u;
    if (daz) csr |= 0x0040u;
    _mm_setcsr(csr);
#elif defined(ORMIX_TOOLS_HAVE_FPCR)
    unsigned long fpcr;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
    fpcr &= ~(1ul << 24);
    if (ftz || daz) fpcr |= 1ul << 24;
    __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
#endif
    return true;
  }
};

// Whether the rounding mode r can be set in this thread and then rounds:
// not on a soft-float ABI (armel rounds to nearest only), nor where an
// emulator takes the write of the control register and drops it (qemu-user's
// MIPS).  The thread's mode is restored.
inline bool rounding_mode_settable(int r) {
  const int saved = std::fegetround();
  bool ok = std::fesetround(r) == 0 && std::fegetround() == r;
  if (ok) {
    // +1/3 and -1/3 round away from zero to nearest; the directed modes
    // each round one of them toward zero.
    volatile float one = 1, three = 3;
    const float up = one / three, down = -one / three;
    const bool up_away = up == 0x1.555556p-2f, down_away = down == -0x1.555556p-2f;
    ok = up_away == (r == FE_TONEAREST || r == FE_UPWARD) &&
         down_away == (r == FE_TONEAREST || r == FE_DOWNWARD);
  }
  std::fesetround(saved);
  return ok;
}

// Every environment the platform can set, the default (round to nearest, no
// FTZ/DAZ) first.
inline std::vector<fp_environment> all_fp_environments() {
  std::vector<fp_environment> out;
  for (int r : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    if (r != FE_TONEAREST && !rounding_mode_settable(r)) continue;
#ifdef ORMIX_TOOLS_HAVE_MXCSR
    for (int m = 0; m < 4; ++m) out.push_back({r, (m & 1) != 0, (m & 2) != 0});
#elif defined(ORMIX_TOOLS_HAVE_FPCR)
    out.push_back({r, false, false});
    out.push_back({r, true, true});
#else
    out.push_back({r, false, false});
#endif
  }
  return out;
}

}  // namespace ormix_tools

#endif  // ORMIX_TOOLS_COMMON_FP_ENV_HPP
