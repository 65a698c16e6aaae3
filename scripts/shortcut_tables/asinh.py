# SPDX-License-Identifier: MIT
# The shortcut of asinhf, for |x| < 2^-5: asinh(x) = x + x^3 Q(x^2), with
#   asinh_small: Q(u) = (asinh(sqrt(u)) - sqrt(u)) / u^(3/2) on [0, 2^-10].
import mpmath as mp


def quotient(u):
    s = mp.sqrt(u)
    return (mp.asinh(s) - s) / (u * s)


TABLES = {
    "asinh": ("(asinh(x) - x) / x^3 in u = x^2",
              [("asinh_small", quotient, 0, 2.0 ** -10, 4)]),
}
