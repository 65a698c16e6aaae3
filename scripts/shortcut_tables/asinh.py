# SPDX-License-Identifier: MIT
# The shortcut of asinhf:
#   asinh_small: Q(u) = (asinh(sqrt(u)) - sqrt(u)) / u^(3/2) on [0, 2^-10], so that
#                asinh(x) = x + x^3 Q(x^2) for |x| < 2^-5;
#   asinh_cells: a degree-6 polynomial in h = x - x_c on each of 32 cells per
#                binade of [2^-5, 2^7), x_c the cell's centre.
import mpmath as mp

from acosh import CellTable


def quotient(u):
    s = mp.sqrt(u)
    return (mp.asinh(s) - s) / (u * s)


CELLS = CellTable(mp.asinh, "asinh(x)", -5, 12, 32, 7)

TABLES = {
    "asinh": ("(asinh(x) - x) / x^3 in u = x^2; asinh(x) on cells of [2^-5, 2^7) in x - x_c",
              [("asinh_small", quotient, 0, 2.0 ** -10, 4),
               ("asinh_cells", CELLS, CELLS)]),
}
