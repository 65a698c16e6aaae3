# SPDX-License-Identifier: MIT
# The shortcut of cbrtf: a start for the Halley step, cbrt(m) on [1, 2].
import mpmath as mp

TABLES = {
    "cbrt": ("cbrt(m) on [1, 2]", [("cbrt_start", mp.cbrt, 1, 2, 6)]),
}
