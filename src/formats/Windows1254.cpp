// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Windows1254.h"

#include <algorithm>
#include <array>

namespace Windows1254 {

namespace {

// Bytes 0x80..0x9F (0 where the code page leaves the byte unassigned). Source: the code page's
// published mapping table.
constexpr std::array<char16_t, 32> high{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

// Where the code page differs from Latin-1 in 0xA0..0xFF: six Turkish letters take the places of
// Icelandic ones.
struct Turkish {
    unsigned char byte;
    char16_t letter;
};
constexpr std::array<Turkish, 6> turkish{{
    {0xD0, 0x011E}, // Ğ
    {0xDD, 0x0130}, // İ
    {0xDE, 0x015E}, // Ş
    {0xF0, 0x011F}, // ğ
    {0xFD, 0x0131}, // ı
    {0xFE, 0x015F}, // ş
}};

} // namespace

char byteOf(char16_t c)
{
    if (c == 0)
        return 0;
    if (c < 0x80)
        return char(c);
    for (const Turkish& t : turkish) {
        if (t.letter == c)
            return char(t.byte);
        if (t.byte == c)
            return 0; // Ð, Ý, Þ, ð, ý, þ have no place in the Turkish code page
    }
    if (c >= 0xA0 && c <= 0xFF)
        return char(c);
    const auto it = std::find(high.begin(), high.end(), c);
    return it != high.end() ? char(0x80 + (it - high.begin())) : 0;
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        const char b = byteOf(c);
        out += b || c == 0 ? b : '?';
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        char16_t unicode = c;
        if (c >= 0x80 && c <= 0x9F)
            unicode = high[c - 0x80] ? high[c - 0x80] : char16_t(0xFFFD);
        for (const Turkish& t : turkish)
            if (t.byte == c)
                unicode = t.letter;
        text += QChar(unicode);
    }
    return text;
}

} // namespace Windows1254
