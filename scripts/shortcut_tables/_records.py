# SPDX-License-Identifier: MIT
# The entries of a table module's TABLES, read by scripts/shortcut_coefficients.py:
#   Polynomials: fitted polynomials, each a row {lo, hi, centre, {coefficients}}
#                of a constexpr array (or one such piece);
#   Values:      values rounded to double, a constexpr array of rows.
from typing import Callable, NamedTuple, Optional


class Fit(NamedTuple):
    """f(x) on [lo, hi] as terms coefficients in ascending powers of
    t = x - centre (a Chebyshev fit in t), placed from power shift on: shift 1
    stores x Q(x) for a fit of Q.  lo and hi are numbers, or decimal strings
    read at the working precision; only the double nearest each is written."""
    f: Callable
    lo: object
    hi: object
    terms: int
    centre: object = 0
    shift: int = 0


class Polynomials(NamedTuple):
    """The fits, written as an array of pieces, or as one piece when single.
    error names what the fit error of the comment measures: "absolute", the
    largest |f - P| the fit finds, or "relative", that over the smaller |f| at
    the ends of the piece (for functions monotone and without zeros on each
    piece).  With step, also NAME_index: for s = 0, 1, ..., the row that holds
    [lo + s step, lo + (s + 1) step), lo the first row's lower end."""
    name: str
    what: str
    fits: list
    error: str = "absolute"
    single: bool = False
    step: Optional[object] = None


class Values(NamedTuple):
    """values rounded to double, width to a row (an array of rows), or all on
    one line (width 0)."""
    name: str
    what: str
    values: list
    width: int = 0
