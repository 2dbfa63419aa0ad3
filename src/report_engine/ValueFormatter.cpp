// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ValueFormatter.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace report {

// Turns variants into report text, with numberOf as the shared test for whether a value can be
// taken as a number. It accepts the numeric types, booleans and trimmed texts that parse
// completely, and its result is meaningful only when it returns true. formatValue first tries the
// format's kind; when the value does not suit that kind, control falls through to a plain
// rendering chosen by the value's type. Neither function keeps any state.
bool numberOf(const QVariant& value, double* out)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        *out = value.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        *out = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

namespace {

// Formats the magnitude and puts the sign on last, so grouping never meets a minus. With 2
// decimals, "." for thousands and "," for decimals, 1234567.891 becomes "1234567.89", splits into
// "1234567" and ",89", and ends as "1.234.567,89".
QString fixed(double d, const ValueFormat& f)
{
    QString digits = QString::number(std::fabs(d), 'f', std::max(0, f.decimals));
    QString fraction;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        fraction = f.decimalSeparator + digits.mid(dot + 1);
        digits.truncate(dot);
    }
    // Works from the right, so an insertion does not shift the positions still to come: 4, then 1
    // for seven digits.
    if (!f.thousandSeparator.isEmpty())
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, f.thousandSeparator);
    // -0.00 prints as 0.00
    bool nonZero = false;
    const QString all = digits + fraction;
    for (const QChar c : all)
        nonZero = nonZero || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    // The sign depends on the rounded digits: -0.004 with 2 decimals has no digit from 1 to 9 left
    // and loses its minus.
    const bool negative = d < 0 && nonZero;
    return (negative ? QStringLiteral("-") : QString()) + digits + fraction;
}

QString plainNumber(double d)
{
    // Below 1e15 a whole double converts to qint64 exactly. Other values get 15 significant
    // digits, which hides binary noise: 0.1 + 0.2 prints as 0.3.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// A date and time from a date, a date and time, or a text in ISO form ("2026-12-14",
// "2026-12-14 14:05" or "2026-12-14T14:05:09"); a date alone is taken at midnight.
QDateTime dateTimeOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        QDateTime when =
            QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
        // Falls back to the first ten characters as a date at midnight; if they are no date
        // either, the result stays invalid and the caller has to check it.
        if (!when.isValid())
            when = QDate::fromString(text.left(10), Qt::ISODate).startOfDay();
        return when;
    }
    default:
        return {};
    }
}

} // namespace

QString formatValue(const QVariant& value, const ValueFormat& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    double d = 0;
    // A text that is no number fails here and ends up as its plain text below.
    if (format.kind == QLatin1String("number") && numberOf(value, &d))
        return fixed(d, format);
    if (format.kind == QLatin1String("percent") && numberOf(value, &d)) {
        // The value is a percentage already; Turkish writes the sign before the number: %12,5.
        const QString digits = fixed(d, format);
        // Moves the minus ahead of the percent sign: "-12,5" becomes "-%12,5".
        return digits.startsWith(QLatin1Char('-')) ? QStringLiteral("-%") + digits.mid(1)
                                                   : QStringLiteral("%") + digits;
    }
    if (format.kind == QLatin1String("date")) {
        const QLocale turkish(QLocale::Turkish);
        // A time has no date to convert, so it is formatted directly.
        if (value.typeId() == QMetaType::QTime)
            return turkish.toString(value.toTime(), format.pattern);
        const QDateTime when = dateTimeOf(value);
        if (when.isValid())
            return turkish.toString(when, format.pattern);
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Raw bytes show as nothing instead of being read as text.
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

} // namespace report
