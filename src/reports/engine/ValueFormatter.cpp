/*
 * Turns data values into the text a report prints, following a format of kind "number", "date" or
 * neither. formatValue tries the asked kind first and falls back to a plain form by type when the
 * value does not suit it, so unsuitable data still shows as text.
 */
#include "reports/engine/ValueFormatter.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace report {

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
    // Text is read in the C locale with outer spaces removed: " 1.5 " is a number, "1,5" is not.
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

QString fixed(double d, const ValueFormat& f)
{
    // The sign is left off here and decided last, so grouping sees digits only.
    QString digits = QString::number(std::fabs(d), 'f', std::max(0, f.decimals));
    QString fraction;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        fraction = f.decimalSeparator + digits.mid(dot + 1);
        digits.truncate(dot);
    }
    // Runs from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234.567, then 1.234.567.
    if (!f.thousandSeparator.isEmpty())
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, f.thousandSeparator);
    // -0.00 prints as 0.00
    bool nonZero = false;
    const QString all = digits + fraction;
    for (const QChar c : all)
        nonZero = nonZero || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    // Judged on the rounded digits: with two decimals -0.004 gives 0.00, but -0.006 gives -0.01.
    const bool negative = d < 0 && nonZero;
    return (negative ? QStringLiteral("-") : QString()) + digits + fraction;
}

QString plainNumber(double d)
{
    // Finite values only, as infinity and NaN have no integer form.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace

QString formatValue(const QVariant& value, const ValueFormat& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    double d = 0;
    if (format.kind == QLatin1String("number") && numberOf(value, &d))
        return fixed(d, format);
    if (format.kind == QLatin1String("date")) {
        QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        // Timestamps held as text may not parse as a date; their first ten characters do, such as
        // 2024-03-05 from "2024-03-05 10:20".
        if (!date.isValid() && value.typeId() == QMetaType::QString)
            date = QDate::fromString(value.toString().left(10), Qt::ISODate);
        if (date.isValid())
            return QLocale(QLocale::Turkish).toString(date, format.pattern);
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

} // namespace report
