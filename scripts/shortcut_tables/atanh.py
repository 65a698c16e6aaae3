# SPDX-License-Identifier: MIT
# The shortcut of atanhf, for |x| < 2^-5: atanh(x) = x + x^3 Q(x^2), with
#   atanh_small: Q(u) = (atanh(sqrt(u)) - sqrt(u)) / u^(3/2) on [0, 2^-10].
import mpmath as mp


def quotient(u):
    s = mp.sqrt(u)
    return (mp.atanh(s) - s) / (u * s)


TABLES = {
    "atanh": ("(atanh(x) - x) / x^3 in u = x^2",
              [("atanh_small", quotient, 0, 2.0 ** -10, 4)]),
}
