// SPDX-License-Identifier: MIT
//===-- test/fenv/allowed_flags.hpp: what the flag tests allow an export to raise --===//
//
// The measurement itself (clearing the flags, poisoning the vector
// registers, one opaque call, reading the flags) is tools/common/fp_flags.hpp,
// shared with ormix-compare; here are the tests' names for it, whether this
// platform keeps flags at all, and the rule for inexact.
#ifndef ORMIX_TEST_FENV_ALLOWED_FLAGS_HPP
#define ORMIX_TEST_FENV_ALLOWED_FLAGS_HPP

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "documented.hpp"
#include "exports.hpp"
#include "float_bits.hpp"
#include "float_sweep.hpp"
#include "fp_env.hpp"
#include "fp_flags.hpp"
#include "platform_abi.hpp"
#include "sweep.hpp"

namespace ormix_test {

using ormix_tools::call_opaque;
using ormix_tools::clear_flags;
using ormix_tools::denormal_operand;
using ormix_tools::export_flags_of;
using ormix_tools::flag_inputs;
using ormix_tools::flag_names;
using ormix_tools::flags_of;
using ormix_tools::have_denormal_flag;
using ormix_tools::named_flag;
using ormix_tools::named_flags;
using ormix_tools::processor_has_flags;
using ormix_tools::raised_flags;
using ormix_tools::vector_registers;
#ifdef ORMIX_TOOLS_HAVE_MXCSR
using ormix_tools::mxcsr_de;
using ormix_tools::mxcsr_dm;
using ormix_tools::mxcsr_flags;
#endif

// A test of flags skips where there are none to measure.
#define ORMIX_TEST_SKIP_WITHOUT_FLAGS()                                                 \
  if (!ormix_test::processor_has_flags())                                               \
  GTEST_SKIP() << "no floating-point exception flags to raise, read and clear here (a " \
                  "soft-float ABI, or an emulator that does not keep them)"

// Inexact may be raised by any call whose arguments are all finite, one of
// them nonzero: the C standard leaves it to the implementation.  The floats
// are read by their bits, so that a subnormal is nonzero under DAZ too; a
// long double direction is compared on the x87, which DAZ does not touch.
inline bool inexact_allowed(ormix_tools::signature sig, const ormix_tools::args& a) {
  const auto finite = [](float v) {
    return (std::bit_cast<std::uint32_t>(v) & 0x7f800000u) != 0x7f800000u;
  };
  const auto nonzero = [](float v) { return (std::bit_cast<std::uint32_t>(v) << 1) != 0; };
  switch (sig) {
    case ormix_tools::signature::f_ff:
      return finite(a.x) && finite(a.y) && (nonzero(a.x) || nonzero(a.y));
    case ormix_tools::signature::f_fld:
      return finite(a.x) && std::isfinite(a.yl) && (nonzero(a.x) || a.yl != 0);
    default:
      return finite(a.x) && nonzero(a.x);
  }
}

// What the export raises beyond its documented path: `exported` less
// `documented`, inexact removed where it is allowed.
inline int extra_flags(ormix_tools::signature sig, const ormix_tools::args& a, int exported,
                       int documented) {
  int extra = exported & ~documented;
  if (inexact_allowed(sig, a)) extra &= ~FE_INEXACT;
  return extra;
}

}  // namespace ormix_test

#endif  // ORMIX_TEST_FENV_ALLOWED_FLAGS_HPP
