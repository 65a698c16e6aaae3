# SPDX-License-Identifier: MIT
# The shortcut of lgammaf:
#   lgamma(x) = -log(x) + x (x - 1) Q(x - 1/4)                on (0, 0.5)
#   lgamma(x) = (x - 1)(x - 2) P_k(x - c_k)                   on [0.5, 12), rows of
#     width 1/4 below 3 and 1 above, c_k the middle of row k
#   lgamma(x) = F_j(x - 12.5 - j)                            on [12 + j, 13 + j),
#     j = 0 .. 115, up to 128
#   lgamma(x) = (x - 1/2)(log(x) - 1) + log(2 pi)/2 + S(1/x^2)/x   from 128 up
import mpmath as mp

from _records import Fit, Polynomials

ROWS = [(0.5 + 0.25 * i, 0.75 + 0.25 * i) for i in range(10)] + [(3 + i, 4 + i) for i in range(9)]
FAR_ROWS = 116


def over_zeros(x):
    """lgamma(x) / ((x - 1)(x - 2)), its limits at 1 and 2."""
    x = mp.mpf(x)
    if x == 1:
        return +mp.euler
    if x == 2:
        return 1 - mp.euler
    return mp.loggamma(x) / ((x - 1) * (x - 2))


def small(x):
    """lgamma(1 + x) / (x (x - 1)), its limits at 0 and 1."""
    if x == 0:
        return +mp.euler
    if x == 1:
        return mp.euler - 1
    return mp.loggamma(1 + x) / (x * (x - 1))


def stirling_tail(u):
    """(lgamma(x) - (x - 1/2) log(x) + x - log(2 pi)/2) x at x = 1/sqrt(u)."""
    if u == 0:
        return mp.mpf(1) / 12
    x = 1 / mp.sqrt(u)
    return (mp.loggamma(x) - (x - mp.mpf(1) / 2) * mp.log(x) + x - mp.log(2 * mp.pi) / 2) * x


TABLES = {
    "lgamma": (
        "lgamma(1 + x)/(x (x - 1)) in x - 1/4 on [0, 0.5]; lgamma(x)/((x - 1)(x - 2)) "
        "in x - c_k on each row; lgamma(x) in x - 12.5 - j on [12 + j, 13 + j); "
        "the Stirling tail in 1/x^2 from 128 up",
        [Polynomials("lgamma_small", "lgamma(1 + x)/(x (x - 1)) in x - 1/4",
                     [Fit(small, 0, 0.5, 14, centre=0.25)], error="relative", single=True),
         Polynomials("lgamma_rows",
                     "lgamma(x)/((x - 1)(x - 2)) in x - c_k, c_k the middle of row k, rows a "
                     "quarter wide from 0.5 to 3 and 1 wide from 3 to 12",
                     [Fit(over_zeros, lo, hi, 14, centre=(lo + hi) / 2) for lo, hi in ROWS],
                     error="relative", step=0.25),
         Polynomials("lgamma_far", "lgamma(x) in x - 12.5 - j on [12 + j, 13 + j), j = 0 .. 115",
                     [Fit(mp.loggamma, 12 + j, 13 + j, 8, centre=mp.mpf(12.5) + j)
                      for j in range(FAR_ROWS)], error="relative"),
         Polynomials("lgamma_stirling", "the Stirling tail in u = 1/x^2",
                     [Fit(stirling_tail, 0, mp.mpf(1) / 128**2, 4)], error="relative",
                     single=True)]),
}
