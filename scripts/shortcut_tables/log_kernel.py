# SPDX-License-Identifier: MIT
# The log kernel shared by the shortcuts of acoshf, asinhf and atanhf:
# z = 2^e m, m within 2^-9 of c = 1 + i/256, t = (m - c)/c, |t| <= 2^-9;
# log(z) = e ln2 + log(c) + log1p(t).
#   log_kernel_cells: 1/c and log(c) on row i, i = 0 .. 255;
#   log_kernel_t:     (log1p(t) - t) / t^2 on [-2^-9, 2^-9], so that
#                     log1p(t) = t + t^2 Q(t) keeps its relative error near t = 0.
import mpmath as mp

from _records import Fit, Polynomials, Values


def quotient(t):
    if abs(t) < mp.mpf(10) ** -10:  # the series, where log1p(t) - t would cancel
        return mp.fsum((-1) ** (n + 1) * t ** n / (n + 2) for n in range(8))
    return (mp.log1p(t) - t) / (t * t)


def cells():
    values = []
    for i in range(256):
        c = 1 + mp.mpf(i) / 256
        values += [1 / c, mp.log(c)]
    return values


TABLES = {
    "log_kernel": ("1/c and log(c), c = 1 + i/256; (log1p(t) - t) / t^2 in t",
                   [Values("log_kernel_cells",
                           "{1/c, log(c)} on row i, c = 1 + i/256, i = 0 .. 255", cells(), width=2),
                    Polynomials("log_kernel_t", "(log1p(t) - t) / t^2 in t",
                                [Fit(quotient, -2.0 ** -9, 2.0 ** -9, 4)], single=True)]),
}
