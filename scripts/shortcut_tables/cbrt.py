# SPDX-License-Identifier: MIT
# The shortcut of cbrtf: cbrt(m) as a degree-6 polynomial in h = m - m_c on
# each of 32 cells of [1, 2), m_c the cell's centre; 2^(r/3) for the
# exponent's remainder r = 0, 1, 2.
import mpmath as mp

from acosh import CellTable

CELLS = CellTable(mp.cbrt, "cbrt(m)", 0, 1, 32, 7)

TABLES = {
    "cbrt": ("cbrt(m) on cells of [1, 2) in m - m_c; 2^(r/3)",
             [("cbrt_cells", CELLS, CELLS),
              ("cbrt_2r", "2^(r/3), r = 0, 1, 2", [mp.cbrt(2) ** r for r in range(3)])]),
}
