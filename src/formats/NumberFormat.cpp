// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumberFormat.h"

#include <QLocale>

#include <cmath>

namespace {

const QChar decimalSeparator = u',';
const QChar groupSeparator = u'.';
const QChar dateSeparator = u'.';

bool isDigitPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u'?';
}

// Splits a code at the semicolons that are not inside quotes, brackets or escapes.
QStringList splitSections(const QString& code)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (!quoted && !bracket && c == u'\\' && i + 1 < code.size()) {
            current += c;
            current += code.at(++i);
            continue;
        }
        if (c == u'"' && !bracket)
            quoted = !quoted;
        else if (c == u'[' && !quoted)
            bracket = true;
        else if (c == u']' && !quoted)
            bracket = false;
        if (c == u';' && !quoted && !bracket) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Fills digit placeholders from the right with the digits of an integer, putting any surplus
// digits at the first placeholder.
QString placeIntegerDigits(const QStringList& pieces, const QList<bool>& isPlaceholder, const QString& digits,
                           bool grouping)
{
    QString out;
    qsizetype next = digits.size() - 1; // next digit to place, from the right
    int placed = 0;
    int firstPlaceholder = -1;
    for (int i = 0; i < pieces.size(); ++i) {
        if (isPlaceholder[i]) {
            firstPlaceholder = i;
            break;
        }
    }
    auto putDigit = [&](QChar digit) {
        if (grouping && placed > 0 && placed % 3 == 0)
            out.prepend(groupSeparator);
        out.prepend(digit);
        ++placed;
    };
    for (int i = int(pieces.size()) - 1; i >= 0; --i) {
        if (!isPlaceholder[i]) {
            out.prepend(pieces[i]);
            continue;
        }
        if (next >= 0) {
            putDigit(digits.at(next--));
        } else if (pieces[i] == u"0") {
            putDigit(u'0');
        } else if (pieces[i] == u"?") {
            out.prepend(u' ');
        }
        if (i == firstPlaceholder) {
            while (next >= 0)
                putDigit(digits.at(next--));
        }
    }
    return out;
}

} // namespace

NumberFormat::NumberFormat(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0 ||
        trimmed.compare(QStringLiteral("Standard"), Qt::CaseInsensitive) == 0)
        return;
    const QStringList parts = splitSections(code);
    for (const QString& part : parts.mid(0, 4))
        m_sections << parseSection(part);
    if (m_sections.size() == 1 && m_sections.first().general)
        m_sections.clear();
}

QString NumberFormat::builtInCode(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 5:
    case 37:
        return QStringLiteral("#,##0;-#,##0");
    case 6:
    case 38:
        return QStringLiteral("#,##0;-#,##0");
    case 7:
    case 39:
        return QStringLiteral("#,##0.00;-#,##0.00");
    case 8:
    case 40:
        return QStringLiteral("#,##0.00;-#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 14:
        return QStringLiteral("dd.mm.yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("hh:mm");
    case 21:
        return QStringLiteral("hh:mm:ss");
    case 22:
        return QStringLiteral("dd.mm.yyyy hh:mm");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        break;
    }
    // The East Asian date formats stand for the locale's default date here.
    if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return QStringLiteral("dd.mm.yyyy");
    return QString(); // General, or a fraction format shown as General
}

bool NumberFormat::isDate() const
{
    return !m_sections.isEmpty() && m_sections.first().date;
}

NumberFormat::Section NumberFormat::parseSection(const QString& code)
{
    Section section;
    auto literal = [&section](const QString& text) {
        if (!section.tokens.isEmpty() && section.tokens.last().kind == Kind::Literal)
            section.tokens.last().text += text;
        else
            section.tokens << Token{Kind::Literal, text};
    };
    bool afterPoint = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const QChar lower = c.toLower();
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            literal(code.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' && i + 1 < code.size()) {
            literal(code.at(++i));
        } else if (c == u'_' && i + 1 < code.size()) {
            ++i;
            literal(QStringLiteral(" "));
        } else if (c == u'*' && i + 1 < code.size()) {
            ++i; // repeat-to-fill has no width to fill here
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? code.size() : end;
            if (inside.startsWith(u'$')) {
                const qsizetype dash = inside.indexOf(u'-');
                literal(inside.mid(1, dash < 0 ? -1 : dash - 1));
            } else if (!inside.isEmpty() && inside.count(inside.at(0)) == inside.size()) {
                const QChar unit = inside.at(0).toLower();
                if (unit == u'h')
                    section.tokens << Token{Kind::ElapsedHour, QString(), int(inside.size())};
                else if (unit == u'm')
                    section.tokens << Token{Kind::ElapsedMinute, QString(), int(inside.size())};
                else if (unit == u's')
                    section.tokens << Token{Kind::ElapsedSecond, QString(), int(inside.size())};
                if (unit == u'h' || unit == u'm' || unit == u's')
                    section.date = true;
            } // colours, conditions and locale tags change nothing in the text
        } else if (isDigitPlaceholder(c)) {
            section.tokens << Token{Kind::Digit, QString(c)};
        } else if (c == u'.') {
            // In a date or time only a point right after the seconds starts a fraction.
            const bool afterSeconds =
                !section.tokens.isEmpty() && (section.tokens.last().kind == Kind::Second ||
                                              section.tokens.last().kind == Kind::ElapsedSecond);
            if (afterPoint || (section.date && !afterSeconds))
                literal(QStringLiteral("."));
            else
                section.tokens << Token{Kind::Point, QString(c)};
            afterPoint = afterPoint || !section.date;
        } else if (c == u',') {
            section.tokens << Token{Kind::Comma, QString(c)};
        } else if (c == u'%') {
            section.tokens << Token{Kind::Percent, QString(c)};
        } else if (lower == u'e' && i + 1 < code.size() &&
                   (code.at(i + 1) == u'+' || code.at(i + 1) == u'-')) {
            int digits = 0;
            qsizetype j = i + 2;
            while (j < code.size() && isDigitPlaceholder(code.at(j))) {
                ++digits;
                ++j;
            }
            section.tokens << Token{Kind::Exponent, QString(code.at(i + 1)), qMax(1, digits)};
            i = j - 1;
        } else if (c == u'@') {
            section.tokens << Token{Kind::Text, QString(c)};
            section.text = true;
        } else if (code.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            section.tokens << Token{Kind::AmPm, QString(), 5};
            i += 4;
        } else if (code.mid(i, 3).compare(QStringLiteral("A/P"), Qt::CaseInsensitive) == 0) {
            section.tokens << Token{Kind::AmPm, QString(), 3};
            i += 2;
        } else if (code.mid(i, 7).compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) {
            section.tokens << Token{Kind::General, QString(), 0};
            section.general = true;
            i += 6;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's') {
            int run = 1;
            while (i + run < code.size() && code.at(i + run).toLower() == lower)
                ++run;
            const Kind kind = lower == u'y'   ? Kind::Year
                              : lower == u'm' ? Kind::Month
                              : lower == u'd' ? Kind::Day
                              : lower == u'h' ? Kind::Hour
                                              : Kind::Second;
            section.tokens << Token{kind, QString(), run};
            section.date = true;
            i += run - 1;
        } else if (c == u'/' && section.date) {
            literal(QString(dateSeparator)); // an unescaped slash stands for the locale's date separator
        } else {
            literal(QString(c));
        }
    }
    if (section.date) {
        resolveMinutes(section);
    } else {
        bool hasDigits = false;
        bool slash = false;
        for (const Token& token : section.tokens) {
            hasDigits = hasDigits || token.kind == Kind::Digit;
            slash = slash || (token.kind == Kind::Literal && token.text.contains(u'/'));
        }
        section.fraction = hasDigits && slash; // fractions are shown in General form
    }
    return section;
}

// An "m" right after hours or right before seconds means minutes.
void NumberFormat::resolveMinutes(Section& section)
{
    int previous = -1;
    for (int i = 0; i < section.tokens.size(); ++i) {
        Token& token = section.tokens[i];
        if (token.kind == Kind::Literal || token.kind == Kind::Digit || token.kind == Kind::AmPm)
            continue;
        if (token.kind == Kind::Month && token.count <= 2) {
            bool minute = previous >= 0 && (section.tokens[previous].kind == Kind::Hour ||
                                            section.tokens[previous].kind == Kind::ElapsedHour);
            for (int j = i + 1; !minute && j < section.tokens.size(); ++j) {
                const Kind next = section.tokens[j].kind;
                if (next == Kind::Literal || next == Kind::Digit || next == Kind::Point)
                    continue;
                minute = next == Kind::Second || next == Kind::ElapsedSecond;
                break;
            }
            if (minute)
                token.kind = Kind::Minute;
        }
        previous = i;
    }
}

QString NumberFormat::display(double value, bool date1904) const
{
    if (!std::isfinite(value))
        return QStringLiteral("#SAYI!");
    if (m_sections.isEmpty())
        return general(value);
    const Section* section = &m_sections.first();
    bool sign = value < 0;
    if (value < 0 && m_sections.size() >= 2) {
        section = &m_sections[1];
        sign = false;
        value = -value;
    } else if (value == 0 && m_sections.size() >= 3) {
        section = &m_sections[2];
    }
    if (section->general || section->fraction || (section->text && !section->date))
        return (sign ? QStringLiteral("-") : QString()) + general(std::fabs(value));
    if (section->date) {
        if (value < 0)
            return general(sign ? value : -value);
        return displayDate(*section, value, date1904);
    }
    for (const Token& token : section->tokens) {
        if (token.kind == Kind::Exponent)
            return displayScientific(*section, std::fabs(value), sign);
    }
    return displayNumber(*section, std::fabs(value), sign);
}

QString NumberFormat::general(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#SAYI!");
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return QStringLiteral("0");
    if (magnitude < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString text;
    if (magnitude >= 1e15 || magnitude < 1e-9) {
        text = QString::number(value, 'E', 5); // "1.23457E+15"
        const qsizetype e = text.indexOf(u'E');
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        while (mantissa.contains(u'.') && (mantissa.endsWith(u'0') || mantissa.endsWith(u'.')))
            mantissa.chop(1);
        // Two exponent digits at least, as spreadsheets show them.
        const QChar expSign = exponent.at(0);
        exponent = exponent.mid(1);
        while (exponent.size() > 2 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = mantissa + u'E' + expSign + exponent;
    } else {
        const int integerDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
        text = QString::number(value, 'f', qMax(0, 10 - integerDigits));
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        if (text == u"-0")
            text = QStringLiteral("0");
    }
    text.replace(u'.', decimalSeparator);
    return text;
}

QDate NumberFormat::serialToDate(qint64 serial, bool date1904)
{
    if (serial < 0 || serial > 2958465)
        return QDate();
    if (date1904)
        return QDate(1904, 1, 1).addDays(serial);
    if (serial == 0)
        return QDate(1899, 12, 31);
    if (serial < 60)
        return QDate(1899, 12, 31).addDays(serial);
    if (serial == 60)
        return QDate(1900, 2, 28); // the day that 1900 never had; its neighbour stands in
    return QDate(1899, 12, 30).addDays(serial);
}

QString NumberFormat::displayNumber(const Section& section, double value, bool negativeSign)
{
    // Roles of the commas: between digit placeholders they group thousands, after the last
    // placeholder of the integer part each divides by a thousand.
    int decimals = 0;
    int pointIndex = -1;
    bool grouping = false;
    int scale = 0;
    bool percent = false;
    const QList<Token>& tokens = section.tokens;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == Kind::Point && pointIndex < 0)
            pointIndex = i;
        else if (token.kind == Kind::Digit && pointIndex >= 0)
            ++decimals;
        else if (token.kind == Kind::Percent)
            percent = true;
        else if (token.kind == Kind::Comma && pointIndex < 0) {
            bool digitBefore = false;
            bool digitAfter = false;
            for (int j = i - 1; j >= 0 && !digitBefore; --j)
                digitBefore = tokens[j].kind == Kind::Digit;
            for (int j = i + 1; j < tokens.size() && tokens[j].kind != Kind::Point; ++j) {
                if (tokens[j].kind == Kind::Digit) {
                    digitAfter = true;
                    break;
                }
            }
            if (digitBefore && digitAfter)
                grouping = true;
            else if (digitBefore)
                ++scale;
        }
    }
    if (percent)
        value *= 100;
    for (int i = 0; i < scale; ++i)
        value /= 1000;
    if (value >= 1e300)
        return general(negativeSign ? -value : value);
    const QString fixed = QString::number(value, 'f', decimals);
    const qsizetype dot = fixed.indexOf(u'.');
    QString integerDigits = dot < 0 ? fixed : fixed.left(dot);
    const QString fractionDigits = dot < 0 ? QString() : fixed.mid(dot + 1);
    if (integerDigits == u"0")
        integerDigits.clear();
    const bool zero = integerDigits.isEmpty() && fractionDigits.count(u'0') == fractionDigits.size();

    // The integer part: every token before the point, placeholders filled from the right.
    QStringList pieces;
    QList<bool> placeholders;
    const int integerEnd = pointIndex < 0 ? int(tokens.size()) : pointIndex;
    for (int i = 0; i < integerEnd; ++i) {
        const Token& token = tokens[i];
        if (token.kind == Kind::Digit) {
            pieces << token.text;
            placeholders << true;
        } else if (token.kind == Kind::Literal || token.kind == Kind::Percent) {
            pieces << token.text;
            placeholders << false;
        }
    }
    bool anyPlaceholder = placeholders.contains(true);
    QString out = anyPlaceholder ? placeIntegerDigits(pieces, placeholders, integerDigits, grouping)
                                 : pieces.join(QString());
    if (pointIndex >= 0) {
        out += decimalSeparator;
        // Trailing zeros under "#" are left out, under "?" they become blanks.
        int lastShown = int(fractionDigits.size()) - 1;
        {
            int k = int(fractionDigits.size()) - 1;
            for (int i = int(tokens.size()) - 1; i > pointIndex && k >= 0; --i) {
                if (tokens[i].kind != Kind::Digit)
                    continue;
                if (tokens[i].text != u"0" && fractionDigits.at(k) == u'0' && lastShown == k)
                    --lastShown;
                else if (lastShown == k)
                    break;
                --k;
            }
        }
        int k = 0;
        for (int i = pointIndex + 1; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            if (token.kind == Kind::Digit) {
                if (k <= lastShown)
                    out += fractionDigits.at(k);
                else if (token.text == u"?")
                    out += u' ';
                ++k;
            } else if (token.kind == Kind::Literal || token.kind == Kind::Percent) {
                out += token.text;
            }
        }
    }
    if (negativeSign && !zero)
        out.prepend(u'-');
    return out;
}

QString NumberFormat::displayScientific(const Section& section, double value, bool negativeSign)
{
    int integerPlaceholders = 0;
    int decimals = 0;
    bool afterPoint = false;
    QString expSign;
    int expDigits = 2;
    QString prefix;
    for (const Token& token : section.tokens) {
        if (token.kind == Kind::Exponent) {
            expSign = token.text;
            expDigits = token.count;
            break;
        }
        if (token.kind == Kind::Point)
            afterPoint = true;
        else if (token.kind == Kind::Digit)
            (afterPoint ? decimals : integerPlaceholders)++;
        else if (token.kind == Kind::Literal && integerPlaceholders == 0)
            prefix += token.text;
    }
    // With several integer placeholders the exponent is a multiple of their count (engineering).
    const int step = qMax(1, integerPlaceholders);
    int exponent = value == 0 ? 0 : int(std::floor(std::log10(value)));
    exponent = int(std::floor(double(exponent) / step)) * step;
    double mantissa = value == 0 ? 0 : value / std::pow(10.0, exponent);
    QString text = QString::number(mantissa, 'f', decimals);
    if (text.section(u'.', 0, 0).size() > step) { // rounding carried into another digit
        exponent += step;
        mantissa /= std::pow(10.0, step);
        text = QString::number(mantissa, 'f', decimals);
    }
    text.replace(u'.', decimalSeparator);
    QString exponentText = QString::number(std::abs(exponent)).rightJustified(expDigits, u'0');
    const QString signText =
        exponent < 0 ? QStringLiteral("-") : (expSign == u"+" ? QStringLiteral("+") : QString());
    return (negativeSign && value != 0 ? QStringLiteral("-") : QString()) + prefix + text + u'E' + signText +
           exponentText;
}

QString NumberFormat::displayDate(const Section& section, double value, bool date1904)
{
    int fractionDigits = 0;
    bool ampm = false;
    for (int i = 0; i < section.tokens.size(); ++i) {
        const Token& token = section.tokens[i];
        if (token.kind == Kind::AmPm)
            ampm = true;
        if (token.kind == Kind::Digit && token.text == u"0")
            ++fractionDigits;
    }
    fractionDigits = qMin(fractionDigits, 3);
    qint64 perSecond = 1;
    for (int i = 0; i < fractionDigits; ++i)
        perSecond *= 10;
    const qint64 perDay = 86400 * perSecond;
    if (value >= 2958466)
        return general(value);
    const qint64 total = std::llround(value * double(perDay));
    const qint64 days = total / perDay;
    const qint64 withinDay = total % perDay;
    const QDate date = serialToDate(days, date1904);
    if (!date.isValid())
        return general(value);
    const qint64 seconds = withinDay / perSecond;
    const qint64 fraction = withinDay % perSecond;
    const int hour = int(seconds / 3600);
    const int minute = int(seconds / 60 % 60);
    const int second = int(seconds % 60);
    const qint64 totalSeconds = total / perSecond;
    const QLocale turkish(QLocale::Turkish);

    auto pad = [](qint64 number, int width) { return QString::number(number).rightJustified(width, u'0'); };
    QString out;
    int fractionDigit = 0;
    const QString fractionText = pad(fraction, fractionDigits);
    for (const Token& token : section.tokens) {
        const int n = token.count;
        switch (token.kind) {
        case Kind::Literal:
            out += token.text;
            break;
        case Kind::Point:
            out += decimalSeparator;
            break;
        case Kind::Digit:
            if (fractionDigit < fractionText.size())
                out += fractionText.at(fractionDigit++);
            break;
        case Kind::Year:
            out += n <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        case Kind::Month:
            if (n == 1 || n == 2)
                out += pad(date.month(), n);
            else if (n == 3)
                out += turkish.monthName(date.month(), QLocale::ShortFormat);
            else if (n == 4)
                out += turkish.monthName(date.month(), QLocale::LongFormat);
            else
                out += turkish.monthName(date.month(), QLocale::LongFormat).left(1);
            break;
        case Kind::Day:
            if (n <= 2)
                out += pad(date.day(), n);
            else
                out += turkish.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Kind::Hour: {
            int shown = hour;
            if (ampm) {
                shown = hour % 12;
                if (shown == 0)
                    shown = 12;
            }
            out += pad(shown, qMin(n, 2));
            break;
        }
        case Kind::Minute:
            out += pad(minute, qMin(n, 2));
            break;
        case Kind::Second:
            out += pad(second, qMin(n, 2));
            break;
        case Kind::ElapsedHour:
            out += pad(totalSeconds / 3600, n);
            break;
        case Kind::ElapsedMinute:
            out += pad(totalSeconds / 60, n);
            break;
        case Kind::ElapsedSecond:
            out += pad(totalSeconds, n);
            break;
        case Kind::AmPm:
            if (n == 5)
                out += hour < 12 ? QStringLiteral("ÖÖ") : QStringLiteral("ÖS");
            else
                out += hour < 12 ? QStringLiteral("Ö") : QStringLiteral("S");
            break;
        default:
            break;
        }
    }
    return out;
}
