// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QList>
#include <QString>

// A spreadsheet number format code ("0.00", "#,##0", "0%", "dd.mm.yyyy", "[h]:mm", up to four
// sections for positive;negative;zero;text) and the text a spreadsheet shows for a number under it.
// Numbers are shown the Turkish way: decimal comma, dot between thousands, dd.mm.yyyy dates.
class NumberFormat {
public:
    NumberFormat() = default; // General
    explicit NumberFormat(const QString& code);

    // The code of a built-in format by its number in a workbook's styles; General when unknown.
    // The locale-dependent ones (default date, date and time, currency) are given in Turkish form.
    static QString builtInCode(int id);

    bool isGeneral() const { return m_sections.isEmpty(); }
    bool isDate() const; // the positive section shows a date or a time
    QString display(double value, bool date1904 = false) const;

    // The General format: integers in full up to 15 digits, other numbers with up to 10
    // significant digits, very large or very small ones in scientific notation.
    static QString general(double value);
    // The day a serial number stands for (day 1 = 1900-01-01 with the fictitious 1900-02-29 as 60,
    // or day 0 = 1904-01-01); an invalid date outside 1899-12-31 .. 9999-12-31.
    static QDate serialToDate(qint64 serial, bool date1904);
    static QString shortDate(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

private:
    enum class Kind {
        Literal,
        Digit,
        Point,
        Comma,
        Percent,
        Exponent,
        Text,
        Year,
        Month,
        Day,
        Hour,
        Minute,
        Second,
        ElapsedHour,
        ElapsedMinute,
        ElapsedSecond,
        AmPm,
        General
    };
    struct Token {
        Kind kind;
        QString text;  // literal text, the placeholder character, or the exponent sign
        int count = 0; // letters of a date token, digits of an exponent
    };
    struct Section {
        QList<Token> tokens;
        bool date = false;
        bool general = false;
        bool fraction = false;
        bool text = false;
    };

    static Section parseSection(const QString& code);
    static void resolveMinutes(Section& section);
    static QString displayNumber(const Section& section, double value, bool negativeSign);
    static QString displayScientific(const Section& section, double value, bool negativeSign);
    static QString displayDate(const Section& section, double value, bool date1904);

    QList<Section> m_sections;
};
