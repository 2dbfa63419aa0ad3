// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportTemplate.h"

#include <QVector>

namespace report {

// A value format the designer offers by name, with a sample of what it prints.
struct FormatPreset {
    QString label;
    ValueFormat format;
};

// The number, percentage, date and time formats of the designer's format box, first "no format".
// Separators are Turkish (decimal comma) except for the "0.00" the built-in reports use.
QVector<FormatPreset> formatPresets();
// The preset a format is, or -1 for a format no preset matches.
int presetIndex(const ValueFormat& format);

} // namespace report
