// SPDX-License-Identifier: MIT
// copysignf, fmaxf, fminf: bit-exact results, errno never touched.
#include <gtest/gtest.h>

#include "float_bits.hpp"
#include "ormix/math/tr1_c99f.h"
#include "table_check.hpp"

namespace {

using ormix_test::check;
using ormix_test::encoded;

// Every value by its encoding, so that every expected result is compared bit
// for bit.
constexpr encoded plus_zero{0x00000000u}, minus_zero{0x80000000u};
constexpr encoded one{0x3f800000u}, minus_one{0xbf800000u}, two{0x40000000u};
constexpr encoded three{0x40400000u}, minus_three{0xc0400000u};
constexpr encoded pinf{0x7f800000u}, ninf{0xff800000u};
constexpr encoded nan_a{0x7fc00123u}, nan_b{0x7fa00456u}, neg_nan{0xffc00000u};

TEST(SignTransfer, Copysign) {
  check("copysignf", ormix_copysignf,
        {
            {three, minus_zero, minus_three},
            {minus_three, plus_zero, three},
            {minus_zero, one, plus_zero},
            {pinf, minus_one, ninf},
            {one, one, one},
            {nan_a, minus_one, encoded{nan_a.bits | 0x80000000u}},  // payload kept, sign of y
            {neg_nan, one, encoded{0x7fc00000u}},
            {two, neg_nan, encoded{0xc0000000u}},  // y's sign bit, even for a NaN
            {two, nan_a, two},
        });
}

TEST(Ordering, Fmax) {
  check("fmaxf", ormix_fmaxf,
        {
            {nan_a, two, two},
            {two, nan_a, two},
            {nan_a, nan_b, nan_b},                // two NaNs: y, bit for bit
            {minus_zero, plus_zero, minus_zero},  // a tie returns x
            {plus_zero, minus_zero, plus_zero},
            {ninf, one, one},
            {one, pinf, pinf},
            {minus_three, minus_one, minus_one},
        });
}

TEST(Ordering, Fmin) {
  check("fminf", ormix_fminf,
        {
            {nan_a, ninf, ninf},
            {three, nan_a, three},
            {nan_b, nan_a, nan_a},
            {minus_zero, plus_zero, minus_zero},
            {plus_zero, minus_zero, plus_zero},
            {pinf, three, three},
            {minus_one, minus_three, minus_three},
        });
}

}  // namespace
