# SPDX-License-Identifier: MIT
# The shortcut of asinhf:
#   asinh_small: Q(u) = (asinh(sqrt(u)) - sqrt(u)) / u^(3/2) on [0, 2^-10], so that
#                asinh(x) = x + x^3 Q(x^2) for |x| < 2^-5;
#   asinh_cells: a degree-6 polynomial in h = x - x_c on each of 32 cells per
#                binade of [2^-5, 2^7), x_c the cell's centre.
import mpmath as mp

from _records import Fit, Polynomials
from acosh import binade_cells


def quotient(u):
    s = mp.sqrt(u)
    return (mp.asinh(s) - s) / (u * s)


TABLES = {
    "asinh": ("(asinh(x) - x) / x^3 in u = x^2; asinh(x) on cells of [2^-5, 2^7) in x - x_c",
              [Polynomials("asinh_small", "(asinh(x) - x) / x^3 in u = x^2",
                           [Fit(quotient, 0, 2.0 ** -10, 4)], single=True),
               Polynomials("asinh_cells", "asinh(x) in x - x_c on 32 cells per binade of [2^-5, 2^7)",
                           binade_cells(mp.asinh, -5, 12, 32, 7), error="relative")]),
}
