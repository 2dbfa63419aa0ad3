// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Rounding.h"

#include <charconv>
#include <cstdint>

namespace Rounding {

double toCentsHalfAway(double value)
{
    // Beyond this the double carries no cents any more, and the cents would not fit an integer.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value;

    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return value;
    const char* p = text;
    const char* const end = result.ptr;

    const bool negative = *p == '-';
    if (negative)
        ++p;

    std::int64_t cents = 0;
    for (; p != end && *p != '.'; ++p)
        cents = cents * 10 + (*p - '0');
    int fractionDigits[3] = {0, 0, 0};
    if (p != end)
        ++p; // the point
    for (int i = 0; i < 3 && p != end; ++i, ++p)
        fractionDigits[i] = *p - '0';
    cents = cents * 100 + fractionDigits[0] * 10 + fractionDigits[1];
    // The third decimal decides alone: any digit after a 5 only makes the distance larger.
    if (fractionDigits[2] >= 5)
        ++cents;

    if (cents == 0)
        return 0.0; // no negative zero for a value that rounds away entirely
    const double rounded = static_cast<double>(cents) / 100.0;
    return negative ? -rounded : rounded;
}

} // namespace Rounding
