# SPDX-License-Identifier: MIT
# The shortcut of acoshf:
#   acosh_near_one: P(y) = acosh(1 + y) / sqrt(2y) on [0, 2^-5], for x = 1 + y;
#   acosh_cells:    a degree-6 polynomial in h = x - x_c on each of 32 cells per
#                   binade of [2, 2^7), x_c the cell's centre.
# CellTable, the fit of such piecewise tables, is shared with asinh.py.
import mpmath as mp


def quotient(y):
    return mp.acosh(1 + y) / mp.sqrt(2 * y)


class CellTable:
    """Rows of terms coefficients in ascending powers of h = x - x_c, then x_c,
    for the cells [2^e (1 + j/cells), 2^e (1 + (j + 1)/cells)) of the binades
    first .. first + binades - 1, up to the cell that holds `last` when it is
    given.  Fitted on first use; str() is the description, with the largest
    fit error relative to f on the cell."""

    def __init__(self, f, name, first, binades, cells, terms, last=None):
        self.f, self.name, self.first, self.binades = f, name, first, binades
        self.cells, self.terms, self.rows, self.worst = cells, terms, None, None
        self.last = last

    def fit(self):
        if self.rows is None:
            self.rows, self.worst = [], mp.mpf(0)
            for e in range(self.first, self.first + self.binades):
                for j in range(self.cells):
                    lo = mp.ldexp(1 + mp.mpf(j) / self.cells, e)
                    hi = mp.ldexp(1 + mp.mpf(j + 1) / self.cells, e)
                    if self.last is not None and lo > self.last:
                        break
                    centre = (lo + hi) / 2
                    coeffs, err = mp.chebyfit(lambda h: self.f(centre + h), [lo - centre, hi - centre],
                                              self.terms, error=True)
                    self.worst = max(self.worst, err / abs(self.f(lo)))
                    self.rows += [float(c) for c in reversed(coeffs)] + [float(centre)]
        return self.rows

    def __iter__(self):
        return iter(self.fit())

    def __str__(self):
        self.fit()
        upto = "" if self.last is None else ", up to the cell of %s" % mp.nstr(self.last, 6)
        return ("%s in h = x - x_c, degree %d, then x_c, 8 per cell: %d cells per binade of [2^%d, 2^%d)%s; "
                "fit error below 2^%.1f relative" % (self.name, self.terms - 1, self.cells, self.first,
                                                     self.first + self.binades, upto,
                                                     float(mp.log(self.worst, 2))))


CELLS = CellTable(mp.acosh, "acosh(x)", 1, 6, 32, 7)

TABLES = {
    "acosh": ("acosh(1 + y) / sqrt(2y) in y; acosh(x) on cells of [2, 2^7) in x - x_c",
              [("acosh_near_one", quotient, 0, 2.0 ** -5, 6),
               ("acosh_cells", CELLS, CELLS)]),
}
