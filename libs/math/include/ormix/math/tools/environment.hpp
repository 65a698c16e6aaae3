// SPDX-License-Identifier: MIT
//===-- ormix/math/tools/environment.hpp: what the calling thread's environment does --===//
//
// Reading the calling thread's floating-point environment.  No fast path asks
// it: the shortcuts are built to give the documented result in every
// environment (shortcuts/shortcut.hpp), and the branch-free ordering chooses
// as the algorithm's comparison does in every environment (ordering.hpp).
// The smallest step of nextafter reads the FTZ and DAZ bits (next.hpp); on
// aarch64 through read_fpcr().
#ifndef ORMIX_MATH_TOOLS_ENVIRONMENT_HPP
#define ORMIX_MATH_TOOLS_ENVIRONMENT_HPP

namespace ormix::math::tools {

#if defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))
#define ORMIX_MATH_HAVE_FPCR 1
// The calling thread's FPCR.  Volatile: the value changes with fesetround and
// with writes to FZ, which the compiler does not see.
inline unsigned long read_fpcr() noexcept {
  unsigned long v;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
  return v;
}

// FPCR.FZ (bit 24), which on aarch64 both flushes subnormal results and reads
// subnormal operands as zero.
inline constexpr unsigned long fpcr_fz = 1ul << 24;
#endif

}  // namespace ormix::math::tools

#endif  // ORMIX_MATH_TOOLS_ENVIRONMENT_HPP
