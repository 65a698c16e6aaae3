# SPDX-License-Identifier: MIT
# The shortcut of erfcf: erfc(x) = exp(-x^2) g(x), g(x) = erfc(x) exp(x^2).
# 78 pieces of g on [0.5, 10.25), each an eighth wide: g(c + t) for t in
# [-1/16, 1/16], c = i/8 + 1/16 (below 1/2 the shortcut takes 1 - erf).  exp(-x^2) = 2^n 2^(j/16) e^t with |t| <= ln2/32: one
# polynomial per j, 2^(j/16) e^t on [-0.0217, 0.0217] (ln2/32 = 0.021661, with
# room for the rounding of the reduction).
import mpmath as mp

from _records import Fit, Polynomials

FIRST_PIECE, PIECES = 4, 82
TERMS = 8
EXP_STEPS = 16
EXP_TERMS = 6
EXP_HALF_WIDTH = "0.0217"


def scaled(x):
    return mp.erfc(x) * mp.exp(x ** 2)


def scaled_piece(i):
    lo, hi = mp.mpf(i) / 8, mp.mpf(i + 1) / 8
    return Fit(scaled, lo, hi, TERMS, centre=(lo + hi) / 2)


def exp_step(j):
    return Fit(lambda t: mp.power(2, mp.mpf(j) / EXP_STEPS) * mp.exp(t), "-" + EXP_HALF_WIDTH,
               EXP_HALF_WIDTH, EXP_TERMS)


TABLES = {
    "erfc": ("erfc(c + t) exp((c + t)^2) for t in [-1/16, 1/16], c = i/8 + 1/16; then 2^(j/16) e^t",
             [Polynomials("erfc_scaled_pieces",
                          "erfc(x) exp(x^2) on [i/8, (i + 1)/8) in x - c_i, c_i = i/8 + 1/16, "
                          "i = 4 .. 81", [scaled_piece(i) for i in range(FIRST_PIECE, PIECES)],
                          error="relative"),
              Polynomials("erfc_exp_steps", "2^(j/16) e^t in t on row j = 0 .. 15",
                          [exp_step(j) for j in range(EXP_STEPS)], error="relative")]),
}
