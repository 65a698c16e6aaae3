# SPDX-License-Identifier: MIT
# The shortcut of erfcf: erfc(x) = exp(-x^2) g(x), g(x) = erfc(x) exp(x^2).
# 41 pieces of g on [0, 10.25), each a quarter wide: g(c + t) for t in
# [-1/8, 1/8], c = i/4 + 1/8.  exp(-x^2) = 2^n 2^(j/16) e^t with |t| <= ln2/32: one
# polynomial per j, 2^(j/16) e^t on [-0.0217, 0.0217] (ln2/32 = 0.021661, with
# room for the rounding of the reduction).
import mpmath as mp

PIECES = 41
TERMS = 10
EXP_STEPS = 16
EXP_TERMS = 6
EXP_HALF_WIDTH = "0.0217"


def scaled_piece(c):
    return lambda t: mp.erfc(c + t) * mp.exp((c + t) ** 2)


def exp_step(j):
    return lambda t: mp.power(2, mp.mpf(j) / EXP_STEPS) * mp.exp(t)


entries = []
for i in range(PIECES):
    c = mp.mpf(i) / 4 + mp.mpf(1) / 8
    entries.append(("erfc_scaled_piece_%d" % i, scaled_piece(c), -0.125, 0.125, TERMS))
for j in range(EXP_STEPS):
    entries.append(("erfc_exp_step_%d" % j, exp_step(j), "-" + EXP_HALF_WIDTH, EXP_HALF_WIDTH,
                    EXP_TERMS))

TABLES = {
    "erfc": ("erfc(c + t) exp((c + t)^2) for t in [-1/8, 1/8], c = i/4 + 1/8; then 2^(j/16) e^t",
             entries),
}
