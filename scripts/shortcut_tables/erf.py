# SPDX-License-Identifier: MIT
# The shortcut of erff: 16 pieces on [0, 4), each a quarter wide (from 4 up the
# shortcut settles erf without a polynomial).  Piece 0 is
# erf(x)/x on [0, 0.25] in x (so that erf(x) = x Q(x) keeps its relative error
# near zero); piece i >= 1 is erf(c + t) for t in [-1/8, 1/8], c = i/4 + 1/8.
import mpmath as mp

PIECES = 16
TERMS = 10


def erf_over_x(x):
    return 2 / mp.sqrt(mp.pi) if x == 0 else mp.erf(x) / x


def erf_piece(c):
    return lambda t: mp.erf(c + t)


entries = [("erf_piece_0", erf_over_x, 0, 0.25, TERMS - 1)]
for i in range(1, PIECES):
    c = mp.mpf(i) / 4 + mp.mpf(1) / 8
    entries.append(("erf_piece_%d" % i, erf_piece(c), -0.125, 0.125, TERMS))

TABLES = {
    "erf": ("erf(x)/x on [0, 0.25] in x, then erf(c + t) for t in [-1/8, 1/8], c = i/4 + 1/8",
            entries),
}
