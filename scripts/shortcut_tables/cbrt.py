# SPDX-License-Identifier: MIT
# The shortcut of cbrtf: cbrt(m) as a degree-6 polynomial in h = m - m_c on
# each of 32 cells of [1, 2), m_c the cell's centre; 2^(r/3) for the
# exponent's remainder r = 0, 1, 2.
import mpmath as mp

from _records import Polynomials, Values
from acosh import binade_cells

TABLES = {
    "cbrt": ("cbrt(m) on cells of [1, 2) in m - m_c; 2^(r/3)",
             [Polynomials("cbrt_cells", "cbrt(m) in m - m_c on 32 cells of [1, 2)",
                          binade_cells(mp.cbrt, 0, 1, 32, 7), error="relative"),
              Values("cbrt_2r", "2^(r/3), r = 0, 1, 2", [mp.cbrt(2) ** r for r in range(3)])]),
}
