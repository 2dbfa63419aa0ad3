// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Code128.h"

#include <numeric>

namespace report::code128 {

namespace {

// Bar and space widths of the symbol values 0 to 106 (stop), from the Code 128 symbology table
// (ISO/IEC 15417, table 1; the same table is printed in most bar code references). Each symbol
// is 11 modules; the stop carries a seventh element, its 2-module final bar.
const char* const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitRun(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return int(end - from);
}

int pairValue(const QString& text, qsizetype at)
{
    return (text[at].unicode() - '0') * 10 + (text[at + 1].unicode() - '0');
}

} // namespace

bool encode(const QString& text, QVector<int>* symbols, QString* error)
{
    symbols->clear();
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 127) {
            *error = QStringLiteral("\"%1\" cannot be written in a Code 128 bar code").arg(c);
            return false;
        }
    if (text.isEmpty()) {
        *error = QStringLiteral("the bar code has no text");
        return false;
    }
    // Code set C pays off for a run of four digits or more at either end, six or more in between,
    // and for a text of exactly two digits. An odd run keeps its first digit in code set B.
    auto worthC = [&](qsizetype at) {
        const int run = digitRun(text, at);
        const bool atEdge = at == 0 || at + run == text.size();
        return (run == 2 && run == text.size()) || run >= (atEdge ? 4 : 6);
    };
    bool inC = worthC(0) && digitRun(text, 0) % 2 == 0;
    *symbols << (inC ? startC : startB);
    qsizetype i = 0;
    while (i < text.size()) {
        if (inC) {
            if (digitRun(text, i) >= 2) {
                *symbols << pairValue(text, i);
                i += 2;
                continue;
            }
            *symbols << codeB;
            inC = false;
        }
        if (worthC(i)) {
            if (digitRun(text, i) % 2 == 1) {
                *symbols << text[i].unicode() - 32;
                ++i;
            }
            *symbols << codeC;
            inC = true;
            continue;
        }
        *symbols << text[i].unicode() - 32;
        ++i;
    }
    int sum = symbols->first();
    for (int k = 1; k < symbols->size(); ++k)
        sum += k * (*symbols)[k];
    *symbols << sum % 103 << stop;
    return true;
}

QByteArray widths(const QVector<int>& symbols)
{
    QByteArray out;
    for (int s : symbols) {
        if (s < 0 || s > stop)
            return {};
        for (const char* p = kPatterns[s]; *p; ++p)
            out += char(*p - '0');
    }
    return out;
}

int totalModules(const QByteArray& widths)
{
    return std::accumulate(widths.cbegin(), widths.cend(), 0) + 2 * quietModules;
}

} // namespace report::code128
