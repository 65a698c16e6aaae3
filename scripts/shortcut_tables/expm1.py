# SPDX-License-Identifier: MIT
# The shortcut of expm1f: x = (64 m + j) ln2/64 + r, |r| <= ln2/128.
#   expm1_step: 64/ln2, and ln2/64 in two parts;
#   expm1_r:  (expm1(r) - r) / r^2 on [-0.00545, 0.00545], so that
#             expm1(r) = r + r^2 Q(r) keeps its relative error near r = 0;
#   expm1_2j: 2^(j/64) for j = 0 .. 63 as pairs (hi, lo), hi (1 + lo) good
#             to about 2^-106, hi - 1 and hi/2 - 1 exact.
import mpmath as mp

from _records import Fit, Polynomials, Values


def quotient(r):
    if abs(r) < mp.mpf(10) ** -10:  # the series, where expm1(r) - r would cancel
        return mp.fsum(r ** n / mp.factorial(n + 2) for n in range(8))
    return (mp.expm1(r) - r) / (r * r)


def powers_of_two():
    pairs = []
    for j in range(64):
        v = mp.power(2, mp.mpf(j) / 64)
        hi = mp.mpf(float(v))
        pairs += [hi, (v - hi) / hi]
    return pairs


def reduction():
    step = mp.log(2) / 64
    hi = mp.floor(step * 2 ** 45) / 2 ** 45  # 39 bits: k hi is exact for |k| < 2^14
    return [64 / mp.log(2), hi, step - hi]


TABLES = {
    "expm1": ("64/ln2 and ln2/64; 2^(j/64) as (hi, lo) pairs; (expm1(r) - r) / r^2",
              [Values("expm1_step", "64/ln2; ln2/64 as its first 39 bits and the remainder",
                      reduction()),
               Polynomials("expm1_r", "(expm1(r) - r) / r^2 in r", [Fit(quotient, -0.00545, 0.00545, 4)],
                           single=True),
               Values("expm1_2j", "2^(j/64) = hi (1 + lo), {hi, lo} on row j = 0 .. 63",
                      powers_of_two(), width=2)]),
}
