// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportTemplate.h"

#include <QVariant>

namespace report {

// Turns a value into the text a report shows: numbers with a fixed count of decimals and the
// format's separators, dates in the Turkish locale, everything else as its plain text.
QString formatValue(const QVariant& value, const ValueFormat& format);
// A number from a value that holds one (a number, or a text such as "12.5"); false otherwise.
bool numberOf(const QVariant& value, double* out);

} // namespace report
