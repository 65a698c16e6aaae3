#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measured provenance of the documented path's fixed coefficient tables.

    scripts/table_provenance.py [--points N] [--extrema]

Reads every fixed table of libs/math/include/ormix/math/special_functions/
from the headers (the literals themselves, nothing copied here), rounds each
coefficient to the double the library stores (a 64-bit-significand literal
through long double first, as ORMIX_MATH_BIG does on x87), and evaluates the
approximation it defines in high precision, with exact arithmetic on those
doubles, against the exact quantity it stands for.  Prints, for each table,
the file, the table, the interval, the variable, the degrees and the largest
relative error found: at N evenly spaced points of the variable (20000 by
default) and at each local extremum among them, refined by golden-section
search.  --extrema also lists the refined extrema.

The script also checks the code around each table (the branch thresholds, the
variable and the form it is used in), so that the figures describe the code as
it is.  Needs mpmath (Debian: python3-mpmath).  Exits with status 2 and one
line on stderr when a table cannot be found or parsed, or a check fails.
"""
import argparse
import os
import re
import sys
from fractions import Fraction

PROG = "table_provenance.py"


def fail(msg):
    sys.stderr.write(f"{PROG}: {msg}\n")
    sys.exit(2)


try:
    import mpmath as mp
except ImportError:
    fail("needs mpmath (Debian: python3-mpmath)")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
SF = "libs/math/include/ormix/math/special_functions"
PREC = 320  # bits of every high-precision evaluation

# --- literals -------------------------------------------------------------


def round_bits(q, bits):
    """q (a Fraction) rounded to nearest, ties to even, to `bits` significant
    bits: (mantissa, exponent) with q ~ mantissa * 2^exponent."""
    if q == 0:
        return (0, 0)
    sign = -1 if q < 0 else 1
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if Fraction(2) ** e > q:
        e -= 1
    # 2^e <= q < 2^(e+1)
    shift = bits - 1 - e
    scaled = q * (Fraction(2) ** shift)
    m = scaled.numerator // scaled.denominator
    rem = scaled - m
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and m % 2 == 1):
        m += 1
    return (sign * m, -shift)


def to_fraction(me):
    m, e = me
    return Fraction(m) * (Fraction(2) ** e)


def to_double(q):
    """The double nearest to the Fraction q (every value here is normal)."""
    m, e = round_bits(q, 53)
    if m != 0 and not (-1022 <= e + 52 <= 1023):
        fail(f"value {float(q)!r} leaves the normal double range")
    return to_fraction((m, e))


HEX_RE = re.compile(r"^([+-]?)0[xX]([0-9a-fA-F]*)(?:\.([0-9a-fA-F]*))?[pP]([+-]?\d+)$")


def parse_hex(text):
    """A C hexadecimal floating literal, exactly."""
    m = HEX_RE.match(text)
    if not m:
        fail(f"cannot parse hexadecimal literal {text!r}")
    sign, ip, fp, ex = m.groups()
    fp = fp or ""
    mant = int((ip or "0") + fp, 16)
    v = Fraction(mant) * Fraction(2) ** (int(ex) - 4 * len(fp))
    return -v if sign == "-" else v


DEC_RE = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


def parse_literal(text, kind):
    """The value a C++ literal gives in the library.  kind: 'double' (a double
    literal), 'float' (an f-suffixed literal, used widened), 'long double' (an
    L-suffixed literal) or 'big' (ORMIX_MATH_BIG: the literal read as long
    double, then rounded to double)."""
    t = text.strip()
    if kind == "float":
        if not t.endswith(("f", "F")):
            fail(f"expected a float literal, got {text!r}")
        t = t[:-1]
    elif kind == "long double":
        if not t.endswith(("L", "l")):
            fail(f"expected a long double literal, got {text!r}")
        t = t[:-1]
    if t.lower().lstrip("+-").startswith("0x"):
        exact = parse_hex(t)
    elif DEC_RE.match(t):
        exact = Fraction(t)
    else:
        fail(f"cannot parse literal {text!r}")
    if kind == "double":
        return to_double(exact)
    if kind == "float":
        m, e = round_bits(exact, 24)
        return to_fraction((m, e))
    if kind == "long double":
        return to_fraction(round_bits(exact, 64))
    if kind == "big":
        return to_double(to_fraction(round_bits(exact, 64)))
    fail(f"unknown literal kind {kind}")


BIG_RE = re.compile(r"ORMIX_MATH_BIG\(\s*T\s*,\s*([^()\s]+)\s*\)")


def parse_big_list(body, what):
    """The entries of a table written as ORMIX_MATH_BIG(T, literal), ...:
    (the doubles stored, the decimals as written), both as Fractions."""
    items = BIG_RE.findall(body)
    rest = BIG_RE.sub("", body).replace(",", "").strip()
    if not items or rest:
        fail(f"{what}: cannot parse the table ({rest[:40]!r} left over)")
    for it in items:
        if not DEC_RE.match(it):
            fail(f"{what}: {it!r} is not a decimal literal")
    return [parse_literal(it, "big") for it in items], [Fraction(it) for it in items]


def mp_of_fraction(q):
    """A Fraction rounded to the working precision."""
    return mp.mpf(q.numerator) / q.denominator


def parse_plain_list(body, kind, what):
    items = [x.strip() for x in body.split(",") if x.strip()]
    if not items:
        fail(f"{what}: empty table")
    return [parse_literal(it, kind) for it in items]


# --- sources --------------------------------------------------------------


def read_source(rel):
    path = os.path.join(ROOT, rel)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        fail(f"cannot read {rel}: {e.strerror}")
    # Line comments out (no string literal of these headers holds "//").
    return re.sub(r"//[^\n]*", "", text)


def section(text, start, end, rel):
    i = text.find(start)
    if i < 0:
        fail(f"{rel}: {start!r} not found")
    j = text.find(end, i + len(start))
    if j < 0:
        fail(f"{rel}: {end!r} not found after {start!r}")
    return text[i:j]


def squash(s):
    return re.sub(r"\s+", "", s)


def require(text, code, rel, what):
    """The code fragment (whitespace ignored) must occur in text."""
    if squash(code) not in squash(text):
        fail(f"{rel}: {what}: expected code {code!r} not found")


def one(pattern, text, rel, what):
    found = re.findall(pattern, text, re.S)
    if len(found) != 1:
        fail(f"{rel}: {what}: found {len(found)} matches, expected 1")
    return found[0]


# --- high precision -------------------------------------------------------


def mpf(q):
    """A Fraction with a power-of-two denominator, exactly, as an mpf."""
    if q.denominator & (q.denominator - 1):
        fail("internal: non-dyadic coefficient")
    return mp.mpf(q.numerator) / q.denominator  # exact: a power of two


def poly(c, x):
    """Ascending coefficients c (mpf) at x, Horner's rule in high precision."""
    r = mp.mpf(0)
    for a in reversed(c):
        r = r * x + a
    return r


def golden_max(f, a, b, iters=48):
    """Maximum of the unimodal f on [a, b]: (u, f(u))."""
    invphi = (mp.sqrt(5) - 1) / 2
    c = b - invphi * (b - a)
    d = a + invphi * (b - a)
    fc, fd = f(c), f(d)
    for _ in range(iters):
        if fc > fd:
            b, d, fd = d, c, fc
            c = b - invphi * (b - a)
            fc = f(c)
        else:
            a, c, fc = c, d, fd
            d = a + invphi * (b - a)
            fd = f(d)
    return (c, fc) if fc > fd else (d, fd)


def measure(err, segments, npoints):
    """Largest |err(x)| over the segments (a, b, weight, x_of_u): x = x_of_u(u)
    for u evenly spaced on [a, b] (npoints in all, shared by weight), then
    each local extremum of |err| refined in u.  Returns (max, x at max,
    extrema as (x, err))."""
    total = sum(seg[2] for seg in segments)
    extrema = []
    for a, b, w, x_of_u in segments:
        a, b = mp.mpf(a), mp.mpf(b)
        n = max(8, int(round(npoints * w / total)))
        us = [a + (b - a) * i / n for i in range(n + 1)]
        es = [err(x_of_u(u)) for u in us]
        for i in range(n + 1):
            ai = abs(es[i])
            left = abs(es[i - 1]) if i > 0 else -1
            right = abs(es[i + 1]) if i < n else -1
            if ai >= left and ai >= right and ai > 0:
                if 0 < i < n:
                    s = 1 if es[i] > 0 else -1
                    u, v = golden_max(lambda t: s * err(x_of_u(t)), us[i - 1], us[i + 1])
                    extrema.append((x_of_u(u), s * v))
                else:
                    extrema.append((x_of_u(us[i]), es[i]))
    if not extrema:
        fail("internal: no extremum found")
    best = max(extrema, key=lambda x: abs(x[1]))
    return abs(best[1]), best[0], extrema


def log2_text(e):
    if e == 0:
        return "0"
    return f"2^{float(mp.log(e, 2)):.1f}"


def mp_fraction(x):
    """An mpf, exactly, as a Fraction."""
    m, e = mp.mpf(x).man_exp
    return Fraction(m) * Fraction(2) ** e


def nearest_double(x):
    return to_double(mp_fraction(x))


# --- the tables -----------------------------------------------------------

RESULTS = []


def ident(u):
    return u


def record(rel, table, interval, variable, degrees, form, err, segments, npoints,
           z_of_x=ident, note="", written=None, loc="z"):
    """Measures err (the relative error with the coefficients as stored) and,
    where the table is written in decimal, written (the same with the decimals
    as written), and keeps the result."""
    mx, at, extrema = measure(err, segments, npoints)
    wmax = measure(written, segments, npoints)[0] if written else None
    RESULTS.append(dict(file=rel, table=table, interval=interval, variable=variable,
                        degrees=degrees, form=form, max=mx, at=z_of_x(at), loc=loc,
                        extrema=[(z_of_x(x), e) for x, e in extrema], note=note,
                        written=wmax))


def find_tables(body, pattern, count, what):
    """The matches of pattern in body, which must be exactly count."""
    blocks = re.findall(pattern, body, re.S)
    if len(blocks) != count:
        fail(f"{what}: found {len(blocks)}, expected {count}")
    return blocks


def rational_table(tail, code, rel, interval, ytext, ykind, ptext, qtext):
    """The checks of the code after a Y + P/Q table, then Y, (P, P as written)
    and (Q, Q as written)."""
    for cd in code:
        require(tail, cd, rel, f"interval {interval}")
    return (mpf(parse_literal(ytext, ykind)), parse_big_list(ptext, f"P on {interval}"),
            parse_big_list(qtext, f"Q on {interval}"))


def erf_tables(npoints):
    rel = f"{SF}/erf.hpp"
    text = read_source(rel)
    body = section(text, "T erf_imp(", "struct erf_initializer", rel)
    # The branches, as the intervals below take them.
    for code in ["if (z < T(0.5)) {", "if (z < T(1e-10)) {",
                 "} else if (invert ? (z < 28) : (z < T(0x1.733334p+2))) {",
                 "if (z < T(1.5)) {", "} else if (z < T(2.5)) {", "} else if (z < T(4.5)) {",
                 "result = static_cast<T>(T(1.125) * z + z * c);"]:
        require(body, code, rel, "branches")
    require(text, "return Y + tools::evaluate_polynomial(P, s) / tools::evaluate_polynomial(Q, s);",
            rel, "y_plus_ratio")

    # c: 2z/sqrt(pi) as (1.125 + c) z below 1e-10.
    c = parse_literal(one(r"static const T c = ORMIX_MATH_BIG\(T, ([^()]+)\);", body, rel, "c"),
                      "big")
    cc = mpf(c)
    two_over_sqrt_pi = 2 / mp.sqrt(mp.pi)

    def err_c(z):
        if z == 0:
            return (mp.mpf(1.125) + cc) / two_over_sqrt_pi - 1
        return (mp.mpf(1.125) + cc) * z / mp.erf(z) - 1

    nearest = c == nearest_double(two_over_sqrt_pi - mp.mpf(1.125))
    record(rel, "c", "0 < z < 1e-10", "z", "1 coefficient", "erf(z) ~ (1.125 + c) z",
           err_c, [(0, mpf(parse_literal("1e-10", "double")), 1, ident)],
           max(64, npoints // 100),
           note="c is " + ("" if nearest else "not ") + "the double nearest 2/sqrt(pi) - 1.125")

    blocks = find_tables(
        body, r"static constexpr double Y = ([^;]+);\s*"
        r"static const T P\[\] = \{(.*?)\};\s*"
        r"static const T Q\[\] = \{(.*?)\};(.*?)(?=static constexpr double Y|\Z)",
        5, f"{rel}: Y/P/Q tables in erf_imp")

    lo = mpf(parse_literal("1e-10", "double"))
    erf_end = mpf(parse_hex("0x1.733334p+2"))
    # (interval, variable, [(lo, hi) of the variable], code that forms and
    #  uses it, z of the variable, function)
    specs = [
        ("1e-10 <= z < 0.5", "s = z^2", [(lo * lo, mp.mpf(0.25))],
         ["const T zz = z * z;", "result = z * y_plus_ratio(Y, P, Q, zz);"],
         mp.sqrt, "erf"),
        ("0.5 <= z < 1.5", "s = z - 0.5", [(0, 1)],
         ["const T s = z - T(0.5);", "const T r = y_plus_ratio(Y, P, Q, s);",
          "result = (tools::platform_call([z] { return std::exp(-z * z); }) / z) * r;"],
         lambda s: s + mp.mpf(0.5), "erfc"),
        ("1.5 <= z < 2.5", "s = z - 1.5", [(0, 1)],
         ["const T s = z - T(1.5);", "const T r = y_plus_ratio(Y, P, Q, s);",
          "result = (exp_minus_square(z, pol) / z) * r;"],
         lambda s: s + mp.mpf(1.5), "erfc"),
        ("2.5 <= z < 4.5", "s = z - 3.5", [(-1, 1)],
         ["const T s = z - T(3.5);", "const T r = y_plus_ratio(Y, P, Q, s);",
          "result = (exp_minus_square(z, pol) / z) * r;"],
         lambda s: s + mp.mpf(3.5), "erfc"),
        ("4.5 <= z < 28", "s = 1/z", [(mp.mpf(1) / 28, 1 / mp.mpf(4.5))],
         ["const T s = 1 / z;", "const T r = y_plus_ratio(Y, P, Q, s);",
          "result = (exp_minus_square(z, pol) / z) * r;"],
         lambda s: 1 / s, "erfc"),
    ]
    for (ytext, ptext, qtext, tail), (interval, var, ranges, code, z_of_s, fn) in \
            zip(blocks, specs):
        Y, (P, Pw), (Q, Qw) = rational_table(tail, code, rel, interval, ytext, "double",
                                             ptext, qtext)

        def make(P, Q, Y=Y, z_of_s=z_of_s, fn=fn):
            if fn == "erf":
                def err(s):
                    z = z_of_s(s)
                    return z * (Y + poly(P, s) / poly(Q, s)) / mp.erf(z) - 1
            else:
                def err(s):
                    z = z_of_s(s)
                    return (Y + poly(P, s) / poly(Q, s)) / (mp.erfc(z) * z * mp.exp(z * z)) - 1
            return err

        err = make([mpf(v) for v in P], [mpf(v) for v in Q])
        written = make([mp_of_fraction(v) for v in Pw], [mp_of_fraction(v) for v in Qw])
        form = ("erf(z) ~ z (Y + P(s)/Q(s))" if fn == "erf" else
                "erfc(z) ~ exp(-z^2)/z (Y + P(s)/Q(s))") + f", Y = {mp.nstr(Y, 25)}"
        degrees = f"P {len(P) - 1}, Q {len(Q) - 1}"
        record(rel, f"P/Q on {interval}", interval, var, degrees, form, err,
               [(a, b, 1, ident) for a, b in ranges], npoints, z_of_s, written=written)
        if var == "s = 1/z":
            # The part erf uses, up to its end at 5.80000019073486328125.
            record(rel, f"P/Q on {interval}, erf's part", "4.5 <= z < 5.8000002", var, degrees,
                   form, err, [(1 / erf_end, 1 / mp.mpf(4.5), 1, ident)], npoints // 4, z_of_s,
                   written=written)


def lgamma_tables(npoints):
    rel = f"{SF}/gamma/lgamma.hpp"
    text = read_source(rel)
    body = section(text, "T lgamma_small_imp(", "T lgamma_imp(", rel)
    imp = section(text, "T lgamma_imp(", "struct lgamma_initializer", rel)
    for code in ["if (z1 == 0 || z2 == 0) return 0;", "if (z > 2) {", "if (z >= 3) {",
                 "if (z < 1) {", "if (z <= T(1.5)) {"]:
        require(body, code, rel, "branches")
    require(imp, "} else if (z < 15) {", rel, "lgamma_imp")
    require(imp, "result = lgamma_small_imp(z, T(z - 1), T(z - 2), precision_tag<64>());", rel,
            "lgamma_imp")
    blocks = find_tables(
        body, r"static const T P\[\] = \{(.*?)\};\s*"
        r"static const T Q\[\] = \{(.*?)\};\s*"
        r"static constexpr float Y = ([^;]+);(.*?)(?=static const T P\[\]|\Z)",
        3, f"{rel}: P/Q/Y tables in lgamma_small_imp")
    tiny = mp.mpf(2) ** -80  # stands for t = 0, where both sides vanish
    specs = [
        ("2 < z < 3", "t = z - 2", 1,
         ["const T r = z2 * (z + 1);",
          "const T R = tools::evaluate_polynomial(P, z2) / tools::evaluate_polynomial(Q, z2);",
          "return (T(Y) * r + r * R) + result;"],
         lambda t: 2 + t, lambda t, z: t * (z + 1), "lgamma(z) ~ (z - 2)(z + 1)(Y + P(t)/Q(t))"),
        ("1 < z <= 1.5", "t = z - 1", 0.5,
         ["const T R = tools::evaluate_polynomial(P, z1) / tools::evaluate_polynomial(Q, z1);",
          "const T p = z1 * z2;", "return (T(Y) * p + p * R) + result;"],
         lambda t: 1 + t, lambda t, z: t * (z - 2), "lgamma(z) ~ (z - 1)(z - 2)(Y + P(t)/Q(t))"),
        ("1.5 < z < 2", "t = 2 - z", 0.5,
         ["const T r = z2 * z1;",
          "const T R = tools::evaluate_polynomial(P, T(-z2)) / "
          "tools::evaluate_polynomial(Q, T(-z2));",
          "return (T(Y) * r + r * R) + result;"],
         lambda t: 2 - t, lambda t, z: -t * (z - 1), "lgamma(z) ~ (z - 2)(z - 1)(Y + P(t)/Q(t))"),
    ]
    for (ptext, qtext, ytext, tail), (interval, var, tmax, code, z_of_t, factor, form) in \
            zip(blocks, specs):
        Y, (P, Pw), (Q, Qw) = rational_table(tail, code, rel, interval, ytext, "float",
                                             ptext, qtext)

        def make(P, Q, Y=Y, z_of_t=z_of_t, factor=factor):
            def err(t):
                if t == 0:
                    t = tiny
                z = z_of_t(t)
                return factor(t, z) * (Y + poly(P, t) / poly(Q, t)) / mp.loggamma(z) - 1
            return err

        err = make([mpf(v) for v in P], [mpf(v) for v in Q])
        written = make([mp_of_fraction(v) for v in Pw], [mp_of_fraction(v) for v in Qw])
        record(rel, f"P/Q on {interval}", interval, var, f"P {len(P) - 1}, Q {len(Q) - 1}",
               f"{form}, Y = {mp.nstr(Y, 25)}", err, [(0, tmax, 1, ident)], npoints, z_of_t,
               written=written)


def lanczos_tables(npoints):
    rel = f"{SF}/lanczos.hpp"
    text = read_source(rel)
    st = section(text, "struct lanczos13m53", "#endif", rel)
    g = mpf(parse_literal(one(r"static double g\(\) \{ return ([^;]+); \}", st, rel, "g"),
                          "double"))
    # The order of the chain fixes which power each pair belongs to: pair k of z^(12 - k).
    un = section(text, "inline void lanczos_unscaled(", "inline double lanczos_scaled(", rel)
    for code in ["double en = c[0].num * z2, ed = c[0].den * z2;",
                 "double on = c[1].num * z2, od = c[1].den * z2;", "en = en + c[2].num;",
                 "for (int k = 4; k <= 10; k += 2) {", "en = en * z2 + c[12].num;",
                 "on = on * z;", "sn = en + on;", "sd = ed + od;"]:
        require(un, code, rel, "lanczos_unscaled")
    require(text, "return sn / sd;", rel, "lanczos_rational")
    # Where the two sums are used: tgamma from 2^-26 up, lgamma's far range from 100 up.
    grel = f"{SF}/gamma/gamma.hpp"
    gam = section(read_source(grel), "T gamma_imp(", "inline typename tools::promote_args", grel)
    for code in ["} else if (z < tools::root_epsilon<T>()) {", "result *= l.lanczos_sum(z);",
                 "const T base = z + T(l.g()) - constants::half<T>();"]:
        require(gam, code, grel, "gamma_imp")
    lrel = f"{SF}/gamma/lgamma.hpp"
    lg = section(read_source(lrel), "T lgamma_imp(", "struct lgamma_initializer", lrel)
    for code in ["} else if (z < 100) {", "result = lgamma_log(gamma_imp(z, pol, l));",
                 "result = lgamma_log(l.lanczos_sum_expG_scaled(z)) + result;"]:
        require(lg, code, lrel, "lgamma_imp")
    pair = re.compile(r"\{\s*([^,{}]+?)\s*,\s*([^,{}]+?)\s*\}")
    tables = {}
    for name in ["lanczos_sum", "lanczos_sum_expG_scaled"]:
        fn = section(st, f"static T {name}(", "return detail::lanczos_rational(coeff, z);", rel)
        tb = one(r"static constexpr detail::lanczos_pair coeff\[13\] = \{(.*)\};", fn, rel,
                 f"{name} coeff")
        pairs = pair.findall(tb)
        if len(pairs) != 13 or pair.sub("", tb).replace(",", "").strip():
            fail(f"{rel}: {name}: expected 13 (num, den) pairs, found {len(pairs)}")
        num = [mpf(parse_literal(a, "double")) for a, _ in pairs]  # z^12 first
        den = [mpf(parse_literal(b, "double")) for _, b in pairs]
        tables[name] = (list(reversed(num)), list(reversed(den)))  # ascending
    # Is D(z) = z(z+1)...(z+11)?
    rising = [mp.mpf(1)]  # ascending coefficients
    for k in range(12):
        rising = [k * a + b for a, b in zip(rising + [mp.mpf(0)], [mp.mpf(0)] + rising)]
    c1 = tables["lanczos_sum"]
    c2 = tables["lanczos_sum_expG_scaled"]
    d_note = ("D(z) = z(z+1)...(z+11)" if c1[1] == rising else "D(z) is not z(z+1)...(z+11)") + \
        ("" if c2[1] == c1[1] else "; the two tables' D differ")

    def lz(c, z):
        return poly(c[0], z) / poly(c[1], z)

    half = mp.mpf(0.5)

    def exact_sum(z):  # gamma(z) exp(z + g - 0.5) / (z + g - 0.5)^(z - 0.5)
        base = z + g - half
        return mp.exp(mp.loggamma(z) + base - (z - half) * mp.log(base))

    hi = mp.mpf("171.625")  # gamma(z) exceeds DBL_MAX from 171.6244
    record(rel, "lanczos_sum coeff", "2^-26 <= z <= 171.625", "z", "N 12, D 12",
           "gamma(z) ~ N(z)/D(z) (z + g - 0.5)^(z - 0.5) / exp(z + g - 0.5), "
           f"g = {mp.nstr(g, 30)}; {d_note}",
           lambda z: lz(c1, z) / exact_sum(z) - 1,
           [(-26, 0, 1, lambda u: mp.mpf(2) ** u), (1, hi, 1, ident)], npoints)
    eg = mp.exp(-g)

    def err2(w):  # w = 1/z
        if w == 0:  # the quotient's limit: the leading coefficients; the sum's: sqrt(2 pi)
            return (c2[0][-1] / c2[1][-1]) / (mp.sqrt(2 * mp.pi) * eg) - 1
        z = 1 / w
        return lz(c2, z) / (exact_sum(z) * eg) - 1

    scale = max(abs(a / (b * eg) - 1) for a, b in zip(c2[0], c1[0]))
    record(rel, "lanczos_sum_expG_scaled coeff", "z >= 100", "z", "N 12, D 12",
           "exp(-g) gamma(z) ~ N(z)/D(z) (z + g - 0.5)^(z - 0.5) / exp(z + g - 0.5)",
           err2, [(0, mp.mpf(1) / 100, 1, ident)], npoints // 2,
           lambda w: mp.inf if w == 0 else 1 / w,
           note="numerators = lanczos_sum's times exp(-g) to " + log2_text(scale))


def expm1_table(npoints):
    rel = f"{SF}/expm1.hpp"
    text = read_source(rel)
    body = section(text, "T expm1_imp(", "inline typename tools::promote_args<T>::type expm1(",
                   rel)
    for code in ["if (a > T(0.5)) {", "if (a < tools::epsilon<T>()) return x;",
                 "const T t1 = T(Y) * x;", "T t2 = x * tools::evaluate_polynomial(n, x);",
                 "t2 = t2 / tools::evaluate_polynomial(d, x);", "return t1 + t2;"]:
        require(body, code, rel, "expm1_imp")
    Y = mpf(parse_literal(one(r"static constexpr float Y = ([^;]+);", body, rel, "Y"), "float"))
    n = [mpf(v) for v in parse_plain_list(
        one(r"static constexpr double n\[\] = \{(.*?)\};", body, rel, "n"), "double", "n")]
    d = [mpf(v) for v in parse_plain_list(
        one(r"static constexpr double d\[\] = \{(.*?)\};", body, rel, "d"), "double", "d")]

    def err(x):
        r = Y + poly(n, x) / poly(d, x)
        return r - 1 if x == 0 else r * x / mp.expm1(x) - 1

    record(rel, "n/d", "|x| <= 0.5", "x", f"P {len(n) - 1}, Q {len(d) - 1}",
           f"expm1(x) ~ x (Y + P(x)/Q(x)), Y = {mp.nstr(Y, 25)}; "
           + ("n[0] = 1 - Y exactly" if n[0] == 1 - Y else "n[0] is not 1 - Y"),
           err, [(-0.5, 0.5, 1, ident)], npoints, loc="x")


def cbrt_tables(npoints):
    rel = f"{SF}/cbrt.hpp"
    text = read_source(rel)
    body = section(text, "T cbrt_imp(", "inline typename tools::promote_args<T>::type cbrt(", rel)
    for code in ["const T m = tools::frexp(z, e);", "T g = tools::evaluate_polynomial(P, m);",
                 "const int r = e - 3 * q;", "g = correction[r + 2] * g;"]:
        require(body, code, rel, "cbrt_imp")
    P = [mpf(v) for v in parse_plain_list(
        one(r"static constexpr double P\[\] = \{(.*?)\};", body, rel, "P"), "double", "P")]
    corr = [mpf(v) for v in parse_plain_list(
        one(r"static constexpr double correction\[\] = \{(.*?)\};", body, rel, "correction"),
        "double", "correction")]
    if len(corr) != 5:
        fail(f"{rel}: correction has {len(corr)} entries, expected 5")
    record(rel, "P", "0.5 <= m <= 1", "m", f"degree {len(P) - 1}", "cbrt(m) ~ P(m)",
           lambda m: poly(P, m) / mp.cbrt(m) - 1, [(0.5, 1, 1, ident)], npoints, loc="m")
    exact = [mp.power(2, mp.mpf(r) / 3) for r in range(-2, 3)]
    errs = [c / x - 1 for c, x in zip(corr, exact)]
    nearest = all(mp_fraction(c) == nearest_double(x) for c, x in zip(corr, exact))
    RESULTS.append(dict(file=rel, table="correction", interval="r = -2 .. 2", variable="r",
                        degrees="5 values", form="2^(r/3)", max=max(abs(e) for e in errs),
                        at=None, loc="r", written=None,
                        extrema=[(mp.mpf(r), e) for r, e in zip(range(-2, 3), errs)],
                        note="each the double nearest 2^(r/3)" if nearest
                        else "not each the double nearest 2^(r/3)"))


def factorial_table():
    rel = f"{SF}/gamma/factorials.hpp"
    text = read_source(rel)
    body = one(r"static constexpr std::array<long double, 171> factorials = \{\{(.*?)\}\};",
               text, rel, "factorials")
    vals = parse_plain_list(body, "long double", "factorials")
    if len(vals) != 171:
        fail(f"{rel}: {len(vals)} factorials, expected 171")
    f = 1
    exact_upto = -1
    worst = Fraction(0)
    for i, v in enumerate(vals):
        if i > 0:
            f *= i
        if v != to_fraction(round_bits(Fraction(f), 64)):
            fail(f"{rel}: entry {i} is not {i}! rounded to a 64-bit significand")
        if to_double(v) != to_double(Fraction(f)):
            fail(f"{rel}: entry {i} rounded to double is not {i}! rounded to double")
        if v == f and exact_upto == i - 1:
            exact_upto = i
        worst = max(worst, abs(v / f - 1))
    RESULTS.append(dict(file=rel, table="factorials", interval="i = 0 .. 170", variable="i",
                        degrees="171 values", form="i! rounded to a 64-bit significand",
                        max=mp_of_fraction(worst), at=None, loc="i", written=None, extrema=[],
                        note=f"exact up to {exact_upto}!; each entry rounded to double is i! "
                        "rounded to double"))


def main():
    ap = argparse.ArgumentParser(description="Measured provenance of the fixed tables.")
    ap.error = fail  # a wrong argument is reported on one line, status 2, too
    ap.add_argument("--points", type=int, default=20000)
    ap.add_argument("--extrema", action="store_true", help="list the refined extrema too")
    args = ap.parse_args()
    if args.points < 100:
        fail("--points must be at least 100")
    mp.mp.prec = PREC
    erf_tables(args.points)
    lgamma_tables(args.points)
    lanczos_tables(args.points)
    expm1_table(args.points)
    cbrt_tables(args.points)
    factorial_table()

    print("Largest relative error of each approximation with its coefficients as stored "
          f"(double),\nevaluated exactly (mpmath, {PREC} bits) at {args.points} points and the "
          "local extrema.")
    for r in RESULTS:
        where = "" if r["at"] is None else f" at {r['loc']} = {mp.nstr(r['at'], 12)}"
        print(f"\n{r['file']}: {r['table']}")
        print(f"    interval {r['interval']}; variable {r['variable']}; {r['degrees']}")
        print(f"    {r['form']}")
        print(f"    max relative error {log2_text(r['max'])} ({mp.nstr(r['max'], 4)}){where}")
        if r["written"] is not None:
            print(f"    with the decimals as written: {log2_text(r['written'])} "
                  f"({mp.nstr(r['written'], 4)})")
        if r["note"]:
            print(f"    {r['note']}")
        if args.extrema and r["extrema"]:
            ex = sorted(r["extrema"], key=lambda x: x[0])
            print(f"    extrema ({r['loc']}: error): " +
                  ", ".join(f"{mp.nstr(x, 8)}: {mp.nstr(e, 3)}" for x, e in ex))
    print()
    w = [50, 24, 11, 13, 8]
    head = ["table", "interval", "variable", "degrees", "max rel", "as written"]
    print("  ".join(h.ljust(x) for h, x in zip(head, w + [0])).rstrip())
    for r in RESULTS:
        cells = [f"{os.path.basename(r['file'])}: {r['table']}", r["interval"], r["variable"],
                 r["degrees"], log2_text(r["max"]),
                 "" if r["written"] is None else log2_text(r["written"])]
        print("  ".join(c.ljust(x) for c, x in zip(cells, w + [0])).rstrip())
    sys.stdout.flush()


if __name__ == "__main__":
    try:
        main()
    except SystemExit:
        raise
    except BaseException as e:  # anything unforeseen is a failure, on one line
        fail(f"{type(e).__name__}: {e}")
