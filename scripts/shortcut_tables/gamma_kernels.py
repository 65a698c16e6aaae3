# SPDX-License-Identifier: MIT
# Kernels shared by the shortcuts of lgammaf and tgammaf:
#   log(m) = (m - 1) * P_i(m - c_i) for m in [0.75, 1.5), sixteen intervals
#     (eight of width 1/32 below 1, eight of width 1/16 above), c_i the middle;
#   sin(pi r) = pi r * S(r^2) for |r| <= 1/2.
import mpmath as mp

from _records import Fit, Polynomials

LOG_INTERVALS = ([(0.75 + i / 32, 0.75 + (i + 1) / 32) for i in range(8)] +
                 [(1 + i / 16, 1 + (i + 1) / 16) for i in range(8)])


def log_ratio(m):
    m = mp.mpf(m)
    return mp.mpf(1) if m == 1 else mp.log(m) / (m - 1)


def sinc_pi(v):
    if v == 0:
        return mp.mpf(1)
    r = mp.sqrt(v)
    return mp.sin(mp.pi * r) / (mp.pi * r)


TABLES = {
    "gamma_kernels": (
        "log(m)/(m - 1) around the middle c_i of each interval of m, in t = m - c_i; "
        "sin(pi r)/(pi r) in v = r^2",
        [Polynomials("gamma_log",
                     "log(m)/(m - 1) in m - c_i, c_i the middle of [0.75 + i/32, 0.75 + (i + 1)/32) "
                     "for i < 8, of [1 + (i - 8)/16, 1 + (i - 7)/16) from 8 on",
                     [Fit(log_ratio, lo, hi, 9, centre=(lo + hi) / 2) for lo, hi in LOG_INTERVALS],
                     error="relative"),
         Polynomials("gamma_sinc", "sin(pi r)/(pi r) in v = r^2", [Fit(sinc_pi, 0, 0.25, 8)],
                     error="relative", single=True)]),
}
