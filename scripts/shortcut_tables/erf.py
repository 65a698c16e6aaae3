# SPDX-License-Identifier: MIT
# The shortcut of erff: 64 pieces on [0, 4), each 1/16 wide (from 4 up the
# shortcut settles erf without a polynomial).  Piece 0 is x Q(x), Q fitted to
# erf(x)/x on [0, 1/16] in x (so that erf(x) = x Q(x) keeps its relative error
# near zero); piece i >= 1 is erf(c + t) for t in [-1/32, 1/32], c = i/16 + 1/32.
import mpmath as mp

from _records import Fit, Polynomials

PIECES = 64
TERMS = 8


def erf_over_x(x):
    return 2 / mp.sqrt(mp.pi) if x == 0 else mp.erf(x) / x


def piece(i):
    lo, hi = mp.mpf(i) / 16, mp.mpf(i + 1) / 16
    if i == 0:
        return Fit(erf_over_x, lo, hi, TERMS - 1, shift=1)
    return Fit(mp.erf, lo, hi, TERMS, centre=(lo + hi) / 2)


TABLES = {
    "erf": ("erf(x)/x on [0, 1/16] in x, then erf(c + t) for t in [-1/32, 1/32], c = i/16 + 1/32",
            [Polynomials("erf_pieces",
                         "erf(x) on [i/16, (i + 1)/16), i = 0 .. 63: x Q(x) for i = 0, Q fitted "
                         "to erf(x)/x; then in x - c_i, c_i = i/16 + 1/32",
                         [piece(i) for i in range(PIECES)], error="relative")]),
}
