# SPDX-License-Identifier: MIT
# The shortcut of tgammaf: gamma(w) = P_n(w - n - 1/2) on [n, n + 1) for
# n = 2 .. 39, P_n of degree 16.
import mpmath as mp

FIRST, LAST = 2, 39


def row(n):
    c = n + mp.mpf(1) / 2
    return ("tgamma_row_%d" % n, lambda t, c=c: mp.gamma(c + t), -0.5, 0.5, 17)


TABLES = {
    "tgamma": ("gamma(w) in w - n - 1/2 on [n, n + 1)", [row(n) for n in range(FIRST, LAST + 1)]),
}
