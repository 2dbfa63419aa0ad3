// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

// A whole number typed in a box or shown by a cell: an optional sign and decimal digits, blanks at
// both ends allowed; anything else (decimals, digit grouping, a value past the int range) is none.
inline std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}
