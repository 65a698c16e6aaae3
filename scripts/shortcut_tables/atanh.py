# SPDX-License-Identifier: MIT
# The shortcut of atanhf, for a = |x|:
#   atanh_small:   Q(u) = (atanh(sqrt(u)) - sqrt(u)) / u^(3/2) on [0, 2^-10], so that
#                  atanh(a) = a + a^3 Q(a^2) for a < 2^-5;
#   atanh_cells:   a degree-6 polynomial in h = a - a_c on each of 32 cells per
#                  binade of [2^-5, 1), a_c the cell's centre, up to 1/2;
#   atanh_t_cells: atanh(1 - t) as a degree-6 polynomial in h = t - t_c on each of
#                  32 cells per binade of [2^-7, 2^-1), for 1/2 < a <= 1 - 2^-7.
import mpmath as mp

from _records import Fit, Polynomials
from acosh import binade_cells


def quotient(u):
    s = mp.sqrt(u)
    return (mp.atanh(s) - s) / (u * s)


TABLES = {
    "atanh": ("(atanh(x) - x) / x^3 in u = x^2; atanh(a) on cells of [2^-5, 1/2] in a - a_c; "
              "atanh(1 - t) on cells of [2^-7, 2^-1) in t - t_c",
              [Polynomials("atanh_small", "(atanh(x) - x) / x^3 in u = x^2",
                           [Fit(quotient, 0, 2.0 ** -10, 4)], single=True),
               Polynomials("atanh_cells",
                           "atanh(a) in a - a_c on 32 cells per binade of [2^-5, 1), up to the "
                           "cell of 1/2", binade_cells(mp.atanh, -5, 5, 32, 7, last=mp.mpf(0.5)),
                           error="relative"),
               Polynomials("atanh_t_cells",
                           "atanh(1 - t) in t - t_c on 32 cells per binade of [2^-7, 2^-1)",
                           binade_cells(lambda t: mp.atanh(1 - t), -7, 6, 32, 7),
                           error="relative")]),
}
