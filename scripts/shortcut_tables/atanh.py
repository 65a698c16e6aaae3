# SPDX-License-Identifier: MIT
# The shortcut of atanhf, for a = |x|:
#   atanh_small:   Q(u) = (atanh(sqrt(u)) - sqrt(u)) / u^(3/2) on [0, 2^-10], so that
#                  atanh(a) = a + a^3 Q(a^2) for a < 2^-5;
#   atanh_cells:   a degree-6 polynomial in h = a - a_c on each of 32 cells per
#                  binade of [2^-5, 1), a_c the cell's centre, up to 1/2;
#   atanh_t_cells: atanh(1 - t) as a degree-6 polynomial in h = t - t_c on each of
#                  32 cells per binade of [2^-7, 2^-1), for 1/2 < a <= 1 - 2^-7.
import mpmath as mp

from acosh import CellTable


def quotient(u):
    s = mp.sqrt(u)
    return (mp.atanh(s) - s) / (u * s)


CELLS = CellTable(mp.atanh, "atanh(a)", -5, 5, 32, 7, last=mp.mpf(0.5))
T_CELLS = CellTable(lambda t: mp.atanh(1 - t), "atanh(1 - t)", -7, 6, 32, 7)

TABLES = {
    "atanh": ("(atanh(x) - x) / x^3 in u = x^2; atanh(a) on cells of [2^-5, 1/2] in a - a_c; "
              "atanh(1 - t) on cells of [2^-7, 2^-1) in t - t_c",
              [("atanh_small", quotient, 0, 2.0 ** -10, 4),
               ("atanh_cells", CELLS, CELLS),
               ("atanh_t_cells", T_CELLS, T_CELLS)]),
}
