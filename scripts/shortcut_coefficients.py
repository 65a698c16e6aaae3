#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Coefficients of the shortcut approximations, as C++ headers.

    scripts/shortcut_coefficients.py [--out DIR] [FUNC...]
        regenerate the named headers (all of them by default), into DIR
        in place of libs/math/include/ormix/math/shortcuts/generated/

Each function's tables come from its module in scripts/shortcut_tables/
(the records of _records.py).  Each polynomial is a Chebyshev fit
(mpmath.chebyfit) of the function on its interval, rounded to double, and is
written as one row {lo, hi, centre, {coefficients}} of a constexpr array of
pieces (piece.hpp), with the fit's largest error, absolute or relative, in the
array's comment; a table of values is a constexpr array of rows.  Every double
is written so that it reads back to the same bits: coefficients and values as
C hex floats, interval ends and centres as the shortest decimals that do.  The
bound each shortcut claims is checked separately, over every float input, by
the shortcut tests.  Needs mpmath (Debian: python3-mpmath).  Exits with status
2 and one line on stderr if anything fails.
"""
import concurrent.futures
import multiprocessing
import os
import sys

try:
    import mpmath as mp
except ImportError:
    sys.stderr.write("shortcut_coefficients.py: needs mpmath (Debian: python3-mpmath)\n")
    sys.exit(2)

mp.mp.dps = 50
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "..", "libs", "math", "include", "ormix", "math", "shortcuts",
                       "generated")
sys.path.insert(0, os.path.join(HERE, "shortcut_tables"))
from _records import Polynomials, Values  # noqa: E402


def load_tables():
    """name -> (header comment, [Polynomials or Values]), one module per
    function in scripts/shortcut_tables/, each defining TABLES."""
    tables = {}
    for name in sorted(os.listdir(os.path.join(HERE, "shortcut_tables"))):
        if name.endswith(".py") and not name.startswith("_"):
            tables.update(__import__(name[:-3]).TABLES)
    return tables


TABLES = load_tables()


def hex_list(values):
    return ", ".join(float.hex(float(v)) for v in values)


def decimal(v):
    """The shortest decimal that reads back to the double nearest v."""
    return repr(float(mp.mpf(v)))


def fit_row(fit, width, error):
    """The row of fit, and the fit's error as error names it."""
    centre = mp.mpf(fit.centre)
    lo, hi = mp.mpf(fit.lo), mp.mpf(fit.hi)
    coeffs, err = mp.chebyfit(lambda t: fit.f(centre + t), [lo - centre, hi - centre], fit.terms,
                              error=True)
    if error == "relative":
        err /= min(abs(fit.f(lo)), abs(fit.f(hi)))
    row = [0.0] * fit.shift + [float(c) for c in reversed(coeffs)]
    row += [0.0] * (width - len(row))
    text = "{%s, %s, %s, {%s}}" % (decimal(fit.lo), decimal(fit.hi), decimal(fit.centre),
                                   hex_list(row))
    return text, err


def fit_error(err, kind):
    return "%s (2^%.1f) %s" % (mp.nstr(err, 4), float(mp.log(err, 2)), kind)


def step_index(table):
    """For s = 0, 1, ...: the row of table holding [lo + s step, lo + (s + 1) step)."""
    ends = [(mp.mpf(f.lo), mp.mpf(f.hi)) for f in table.fits]
    step, first, last = mp.mpf(table.step), ends[0][0], ends[-1][1]
    index = []
    while first + len(index) * step < last:
        x = first + len(index) * step
        index.append(next(k for k, (lo, hi) in enumerate(ends) if lo <= x and x + step <= hi))
    return index


def polynomials(table):
    width = max(f.shift + f.terms for f in table.fits)
    rows, worst = [], mp.mpf(0)
    for f in table.fits:
        text, err = fit_row(f, width, table.error)
        rows.append(text)
        worst = max(worst, err)
    degree = "degree %d" % (width - 1)
    if table.single:
        return ("// %s: %s, %s; fit error %s.\ninline constexpr piece<%d> %s = %s;\n"
                % (table.name, table.what, degree, fit_error(worst, table.error), width,
                   table.name, rows[0]))
    text = ("// %s: %s, %s; largest fit error %s.\ninline constexpr piece<%d> %s[] = {\n%s\n};\n"
            % (table.name, table.what, degree, fit_error(worst, table.error), width, table.name,
               "\n".join("    %s," % r for r in rows)))
    if table.step is not None:
        index = step_index(table)
        text += ("// %s_index: the row of %s holding [%s + s %s, %s + (s + 1) %s), s = 0 .. %d.\n"
                 "inline constexpr unsigned char %s_index[] = {%s};\n"
                 % (table.name, table.name, decimal(table.fits[0].lo), decimal(table.step),
                    decimal(table.fits[0].lo), decimal(table.step), len(index) - 1, table.name,
                    ", ".join(str(k) for k in index)))
    return text


def values(table):
    if not table.width:
        return ("// %s: %s.\ninline constexpr double %s[] = {%s};\n"
                % (table.name, table.what, table.name, hex_list(table.values)))
    rows = [table.values[i:i + table.width] for i in range(0, len(table.values), table.width)]
    return ("// %s: %s.\ninline constexpr double %s[][%d] = {\n%s\n};\n"
            % (table.name, table.what, table.name, table.width,
               "\n".join("    {%s}," % hex_list(r) for r in rows)))


WRITERS = {Polynomials: polynomials, Values: values}


def header(func):
    comment, tables = TABLES[func]
    parts = [WRITERS[type(t)](t) for t in tables]
    include, layout = "", ""
    if any(isinstance(t, Polynomials) for t in tables):
        include = '#include "ormix/math/shortcuts/piece.hpp"\n\n'
        layout = ("\n// Polynomials as pieces (piece.hpp): {lo, hi, centre, {coefficients in "
                  "ascending powers}}.")
    guard = "ORMIX_MATH_SHORTCUTS_%s_COEFFICIENTS_HPP" % func.upper()
    return ("// SPDX-License-Identifier: MIT\n"
            "// Generated by scripts/shortcut_coefficients.py %s; do not edit.\n"
            "// %s.%s\n"
            "#ifndef %s\n#define %s\n\n%snamespace ormix::math::shortcuts::coefficients {\n\n"
            "%s\n}  // namespace ormix::math::shortcuts::coefficients\n\n#endif  // %s\n"
            % (func, comment, layout, guard, guard, include, "\n".join(parts), guard))


def fail(message):
    sys.stderr.write("shortcut_coefficients.py: %s\n" % message)
    return 2


def main(argv):
    out_dir = OUT_DIR
    if argv[:1] == ["--out"]:
        if len(argv) < 2:
            return fail("--out needs a directory")
        out_dir, argv = argv[1], argv[2:]
    names = argv or sorted(TABLES)
    for n in names:
        if n not in TABLES:
            return fail("unknown function '%s'" % n)
    # One process per function: the fits are independent, and the forked
    # workers share the loaded tables.
    context = multiprocessing.get_context("fork")
    try:
        with concurrent.futures.ProcessPoolExecutor(min(len(names), os.cpu_count() or 1),
                                                    mp_context=context) as pool:
            texts = list(pool.map(header, names))
    except Exception as e:  # a table that does not fit, in a worker
        return fail("cannot fit the tables: %s" % e)
    try:
        os.makedirs(out_dir, exist_ok=True)
        for n, text in zip(names, texts):
            with open(os.path.join(out_dir, "%s_coefficients.hpp" % n), "w") as out:
                out.write(text)
    except OSError as e:
        return fail("cannot write %s: %s" % (e.filename or out_dir, e.strerror))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
