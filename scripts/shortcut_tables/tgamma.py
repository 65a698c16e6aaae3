# SPDX-License-Identifier: MIT
# The shortcut of tgammaf: gamma(w) = P_n(w - n - 1/2) on [n, n + 1) for
# n = 2 .. 39, P_n of degree 16.
import mpmath as mp

from _records import Fit, Polynomials

FIRST, LAST = 2, 39

TABLES = {
    "tgamma": ("gamma(w) in w - n - 1/2 on [n, n + 1)",
               [Polynomials("tgamma_rows", "gamma(w) in w - n - 1/2 on [n, n + 1), n = 2 .. 39",
                            [Fit(mp.gamma, n, n + 1, 17, centre=n + mp.mpf(1) / 2)
                             for n in range(FIRST, LAST + 1)], error="relative")]),
}
