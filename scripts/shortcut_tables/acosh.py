# SPDX-License-Identifier: MIT
# The shortcut of acoshf:
#   acosh_near_one: P(y) = acosh(1 + y) / sqrt(2y) on [0, 2^-5], for x = 1 + y;
#   acosh_cells:    a degree-6 polynomial in h = x - x_c on each of 32 cells per
#                   binade of [2, 2^7), x_c the cell's centre.
# binade_cells, the fits of such piecewise tables, is shared with asinh.py,
# atanh.py and cbrt.py.
import mpmath as mp

from _records import Fit, Polynomials


def quotient(y):
    return mp.acosh(1 + y) / mp.sqrt(2 * y)


def binade_cells(f, first, binades, cells, terms, last=None):
    """Fits of f in h = x - x_c, x_c the centre, on the cells
    [2^e (1 + j/cells), 2^e (1 + (j + 1)/cells)) of the binades first ..
    first + binades - 1, up to the cell that holds `last` when it is given."""
    fits = []
    for e in range(first, first + binades):
        for j in range(cells):
            lo = mp.ldexp(1 + mp.mpf(j) / cells, e)
            hi = mp.ldexp(1 + mp.mpf(j + 1) / cells, e)
            if last is not None and lo > last:
                break
            fits.append(Fit(f, lo, hi, terms, centre=(lo + hi) / 2))
    return fits


TABLES = {
    "acosh": ("acosh(1 + y) / sqrt(2y) in y; acosh(x) on cells of [2, 2^7) in x - x_c",
              [Polynomials("acosh_near_one", "acosh(1 + y) / sqrt(2y) in y",
                           [Fit(quotient, 0, 2.0 ** -5, 6)], single=True),
               Polynomials("acosh_cells", "acosh(x) in x - x_c on 32 cells per binade of [2, 2^7)",
                           binade_cells(mp.acosh, 1, 6, 32, 7), error="relative")]),
}
