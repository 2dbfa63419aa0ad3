// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormatPresets.h"

#include "report_engine/ValueFormatter.h"

#include <QDateTime>

namespace report {

namespace {

// Builds the fixed list of value formats offered for selection and finds the entry that matches a
// given format. The small helpers fill in a ValueFormat per kind, and formatPresets() runs each
// one through formatValue() on a sample to make its label. presetIndex() searches that same list,
// so its result is a position in what formatPresets() returns.
ValueFormat number(int decimals, const QString& decimal, const QString& thousands = {})
{
    ValueFormat f;
    f.kind = QStringLiteral("number");
    f.decimals = decimals;
    f.decimalSeparator = decimal;
    f.thousandSeparator = thousands;
    return f;
}

ValueFormat percent(int decimals)
{
    // Borrows the decimals and the comma from number(), then replaces the kind.
    ValueFormat f = number(decimals, QStringLiteral(","));
    f.kind = QStringLiteral("percent");
    return f;
}

ValueFormat date(const QString& pattern)
{
    ValueFormat f;
    f.kind = QStringLiteral("date");
    f.pattern = pattern;
    return f;
}

} // namespace

QVector<FormatPreset> formatPresets()
{
    const QString comma = QStringLiteral(","), dot = QStringLiteral(".");
    // The left text is only shown in the label and uses Turkish letters; the right side does the
    // formatting. So "ss:dd" stands beside HH:mm, hours and minutes.
    const QVector<std::pair<QString, ValueFormat>> formats = {
        {QStringLiteral("0"), number(0, comma)},
        {QStringLiteral("0,0"), number(1, comma)},
        {QStringLiteral("0,00"), number(2, comma)},
        {QStringLiteral("0.00"), number(2, dot)},
        {QStringLiteral("#.##0"), number(0, comma, dot)},
        {QStringLiteral("#.##0,00"), number(2, comma, dot)},
        {QStringLiteral("%0"), percent(0)},
        {QStringLiteral("%0,00"), percent(2)},
        {QStringLiteral("gg.aa.yyyy"), date(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("g aaaa yyyy"), date(QStringLiteral("d MMMM yyyy"))},
        {QStringLiteral("g aaaa yyyy gggg"), date(QStringLiteral("d MMMM yyyy dddd"))},
        {QStringLiteral("gg.aa.yyyy ss:dd"), date(QStringLiteral("dd.MM.yyyy HH:mm"))},
        {QStringLiteral("ss:dd"), date(QStringLiteral("HH:mm"))},
        {QStringLiteral("ss:dd:nn"), date(QStringLiteral("HH:mm:ss"))},
    };
    // Each entry shows what it makes of a sample value, in the words the report will print.
    const double sampleNumber = 12345.678;
    const QDateTime sampleDate(QDate(2026, 12, 14), QTime(14, 5, 9));
    // The default ValueFormat comes first, so "no format" has index 0.
    QVector<FormatPreset> out{{QStringLiteral("Biçimsiz"), ValueFormat{}}};
    for (const auto& [pattern, format] : formats) {
        const QVariant sample = format.kind == QLatin1String("date")      ? QVariant(sampleDate)
                                : format.kind == QLatin1String("percent") ? QVariant(42.5)
                                                                          : QVariant(sampleNumber);
        // Both texts go in through one arg() call, which does not search inserted text for place
        // markers; patterns such as "%0" contain a percent sign themselves.
        out << FormatPreset{QStringLiteral("%1   (%2)").arg(formatValue(sample, format), pattern), format};
    }
    return out;
}

int presetIndex(const ValueFormat& format)
{
    // Builds the whole list again, samples included, on each call. Only the formats are compared,
    // not the labels, and the first match wins.
    const QVector<FormatPreset> presets = formatPresets();
    for (int i = 0; i < presets.size(); ++i)
        if (presets[i].format == format)
            return i;
    return -1;
}

} // namespace report
