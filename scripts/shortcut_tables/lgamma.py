# SPDX-License-Identifier: MIT
# The shortcut of lgammaf:
#   lgamma(x) = -log(x) + x (x - 1) Q(x - 1/4)                on (0, 0.5)
#   lgamma(x) = (x - 1)(x - 2) P_k(x - c_k)                   on [0.5, 12), rows of
#     width 1/4 below 3 and 1 above, c_k the middle of row k
#   lgamma(x) = F_j(x - 12.5 - j)                            on [12 + j, 13 + j),
#     j = 0 .. 115, up to 128
#   lgamma(x) = (x - 1/2)(log(x) - 1) + log(2 pi)/2 + S(1/x^2)/x   from 128 up
import mpmath as mp

ROWS = [(0.5 + 0.25 * i, 0.75 + 0.25 * i) for i in range(10)] + [(3 + i, 4 + i) for i in range(9)]


def over_zeros(x):
    """lgamma(x) / ((x - 1)(x - 2)), its limits at 1 and 2."""
    x = mp.mpf(x)
    if x == 1:
        return +mp.euler
    if x == 2:
        return 1 - mp.euler
    return mp.loggamma(x) / ((x - 1) * (x - 2))


def small(t):
    """lgamma(1 + x) / (x (x - 1)) at x = t + 1/4."""
    x = mp.mpf(t) + mp.mpf(1) / 4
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


class FarTable:
    """lgamma(x) in t = x - 12.5 - j on [12 + j, 13 + j), j = 0 .. 115, 8
    coefficients per row in ascending powers.  Fitted on first use; str() is
    the description, with the largest fit error relative to lgamma."""

    ROWS, TERMS = 116, 8

    def __init__(self):
        self.rows, self.worst = None, None

    def fit(self):
        if self.rows is None:
            self.rows, self.worst = [], mp.mpf(0)
            for j in range(self.ROWS):
                c = mp.mpf(12.5) + j
                coeffs, err = mp.chebyfit(lambda t: mp.loggamma(c + t), [-0.5, 0.5], self.TERMS,
                                          error=True)
                self.worst = max(self.worst, err / mp.loggamma(12 + j))
                self.rows += [float(v) for v in reversed(coeffs)]
        return self.rows

    def __iter__(self):
        return iter(self.fit())

    def __str__(self):
        self.fit()
        return ("lgamma(x) in x - 12.5 - j on [12 + j, 13 + j), j = 0 .. %d, degree %d, %d per row; "
                "fit error below 2^%.1f relative" % (self.ROWS - 1, self.TERMS - 1, self.TERMS,
                                                     float(mp.log(self.worst, 2))))


FAR = FarTable()


def row(k):
    lo, hi = ROWS[k]
    c, h = (lo + hi) / 2, (hi - lo) / 2
    return ("lgamma_row_%d" % k, lambda t, c=c: over_zeros(c + t), -h, h, 14)


TABLES = {
    "lgamma": (
        "lgamma(1 + x)/(x (x - 1)) in x - 1/4 on [0, 0.5]; lgamma(x)/((x - 1)(x - 2)) "
        "in x - c_k on each row; lgamma(x) in x - 12.5 - j on [12 + j, 13 + j); "
        "the Stirling tail in 1/x^2 from 128 up",
        [("lgamma_small", small, -0.25, 0.25, 14)] +
        [row(k) for k in range(len(ROWS))] +
        [("lgamma_far", FAR, FAR)] +
        [("lgamma_stirling", stirling_tail, 0, mp.mpf(1) / 128**2, 4)]),
}
