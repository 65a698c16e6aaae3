// SPDX-License-Identifier: MIT
//===-- test/support/platform_abi.hpp: what the platform's ABI decides --===//
//
// The few places where a result depends on the platform and not on the
// library, each named once for the tests that expect it.
#ifndef ORMIX_TEST_SUPPORT_PLATFORM_ABI_HPP
#define ORMIX_TEST_SUPPORT_PLATFORM_ABI_HPP

#include <cfenv>
#include <cstdint>

#include "ormix/math/tools/float_layout.hpp"

namespace ormix_test {

// i386 returns a float in the x87 register st(0): loading a signalling NaN
// there quietens it and raises invalid, in the export and in the caller's
// own function alike.  Every other ABI returns it in a register that keeps
// the bits.
#if defined(__i386__)
inline constexpr bool float_return_quietens = true;
#else
inline constexpr bool float_return_quietens = false;
#endif

// The flag that loading a signalling NaN argument or result raises there.
inline constexpr int signalling_nan_load_flag = float_return_quietens ? FE_INVALID : 0;

// The x87 unit rounds each double operation to its 64-bit significand and
// again to 53 bits where the value is stored: a rare halfway case of the
// first rounding then rounds to even, not away.  No float result of an
// export changes (the exhaustive digests), but an internal double may by an
// ulp.
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 2
inline constexpr bool double_rounds_twice = true;
#else
inline constexpr bool double_rounds_twice = false;
#endif

// Legacy MIPS marks a signalling NaN by the top significand bit set, the
// reverse of IEEE 754-2008; its default quiet NaN is 0x7fbfffff.  Read off
// the platform's quiet NaN, as the library reads it.
inline constexpr bool legacy_nan_encoding = !ormix::math::detail::quiet_bit_marks_quiet<float>;

// The platform's default quiet NaNs, as the error actions return them.
inline constexpr std::uint32_t default_nan_bits = legacy_nan_encoding ? 0x7fbf'ffffu : 0x7fc0'0000u;
inline constexpr std::uint64_t default_nan_bits64 =
    legacy_nan_encoding ? 0x7ff7'ffff'ffff'ffffu : 0x7ff8'0000'0000'0000u;

// Positive float NaNs of the platform's encoding with a payload of the low
// 22 bits (not all zero), and what quieting makes of a signalling one: the
// payload kept with the 2008 encoding, the default quiet NaN with the
// legacy one.
constexpr std::uint32_t quiet_nan_bits(std::uint32_t payload) {
  return (legacy_nan_encoding ? 0x7f80'0000u : 0x7fc0'0000u) | payload;
}
constexpr std::uint32_t signalling_nan_bits(std::uint32_t payload) {
  return (legacy_nan_encoding ? 0x7fc0'0000u : 0x7f80'0000u) | payload;
}
constexpr std::uint32_t quietened_bits(std::uint32_t payload) {
  return legacy_nan_encoding ? default_nan_bits : quiet_nan_bits(payload);
}

}  // namespace ormix_test

#endif  // ORMIX_TEST_SUPPORT_PLATFORM_ABI_HPP
