# SPDX-License-Identifier: MIT
# The shortcut of acoshf, for x = 1 + y, 0 < y < 2^-5: acosh(x) = sqrt(2y) P(y), with
#   acosh_near_one: P(y) = acosh(1 + y) / sqrt(2y) on [0, 2^-5].
import mpmath as mp


def quotient(y):
    return mp.acosh(1 + y) / mp.sqrt(2 * y)


TABLES = {
    "acosh": ("acosh(1 + y) / sqrt(2y) in y",
              [("acosh_near_one", quotient, 0, 2.0 ** -5, 6)]),
}
