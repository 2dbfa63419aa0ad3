// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>

// The two roundings the reading and scoring rely on, written out so that they do not depend on the
// floating-point environment.
namespace Rounding {

// Nearest integer, a tie going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double halfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5)
        return down + 1.0;
    if (fraction < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

inline int halfEvenToInt(double value)
{
    return static_cast<int>(halfEven(value));
}

// Two decimals, halves away from zero, applied to the decimal value the number stands for: the
// shortest decimal text that reads back as the same double. So 2.675 becomes 2.68 although the
// nearest double lies just below 2.675.
double toCentsHalfAway(double value);

} // namespace Rounding
