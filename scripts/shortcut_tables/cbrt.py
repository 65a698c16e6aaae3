# SPDX-License-Identifier: MIT
# The shortcut of cbrtf: a start u for m^(-1/3) on [1, 2], refined without a
# division; 2^(r/3) for the exponent's remainder r = 0, 1, 2; the first two
# terms of (1 - e)^(-2/3) - 1 = 2/3 e + 5/9 e^2 + ..., the refinement.
import mpmath as mp

TABLES = {
    "cbrt": ("m^(-1/3) on [1, 2]; 2^(r/3); the refinement's series",
             [("cbrt_inverse", lambda m: m ** (-mp.mpf(1) / 3), 1, 2, 6),
              ("cbrt_2r", "2^(r/3), r = 0, 1, 2", [mp.cbrt(2) ** r for r in range(3)]),
              ("cbrt_refine", "2/3 and 5/9", [mp.mpf(2) / 3, mp.mpf(5) / 9])]),
}
