// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextMeasurer.h"

#include <QFontDatabase>
#include <QRawFont>

namespace report {

TextMeasurer::TextMeasurer()
    : m_device(1, 1, QImage::Format_RGB32)
{
    m_device.setDotsPerMeterX(10000);
    m_device.setDotsPerMeterY(10000);
}

namespace {

#ifdef Q_OS_WIN
// The unique name a font's own data gives its face (the name table's record 3), or an empty
// string when it has none.
QString uniqueNameOf(const QRawFont& raw)
{
    const QByteArray table = raw.fontTable("name");
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= table.size() ? (uchar(table[at]) << 8) | uchar(table[at + 1]) : -1;
    };
    const int count = u16(2), strings = u16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        const int platform = u16(record), nameId = u16(record + 6);
        const int length = u16(record + 8), offset = u16(record + 10);
        if (nameId != 3 || length < 0 || strings + offset + length > table.size())
            continue;
        const QByteArray bytes = table.mid(strings + offset, length);
        if (platform == 1)
            return QString::fromLatin1(bytes);
        QString name;
        for (qsizetype c = 0; c + 1 < bytes.size(); c += 2)
            name += QChar(char16_t((uchar(bytes[c]) << 8) | uchar(bytes[c + 1])));
        return name;
    }
    return {};
}
#endif

// Whether a PDF keeps the regular and the bold face of `family` apart. Windows' font engine (GDI)
// tells faces apart by their unique names, and the PDF writer embeds one face per unique name:
// Liberation Sans and Liberation Mono name their regular and bold faces alike, so under Wine
// (which has them, and no Arial or Courier New) every text of a PDF came out in the face drawn
// first, bold. On Linux faces are told apart by their files.
bool keepsFacesApart(const QString& family)
{
#ifdef Q_OS_WIN
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return true; // not installed: the font matching goes on to the next one
    QFont regular(family);
    regular.setPointSize(12);
    QFont bold = regular;
    bold.setBold(true);
    const QString name = uniqueNameOf(QRawFont::fromFont(regular));
    return name.isEmpty() || name != uniqueNameOf(QRawFont::fromFont(bold));
#else
    Q_UNUSED(family)
    return true;
#endif
}

// The families of `list` whose faces a PDF keeps apart, in their order.
QStringList withFacesApart(const QStringList& list)
{
    QStringList families;
    for (const QString& family : list)
        if (keepsFacesApart(family))
            families << family;
    return families;
}

// Families a design may ask for, and those that stand in for them where they are not installed
// (Linux has no Arial or Courier New, Windows no Liberation or DejaVu): first the metric-compatible
// ones, so a design measured in one prints alike in the other. A ruler and the letters under it
// keep their columns only in a fixed-pitch font.
const QStringList& fixedPitchNames()
{
    static const QStringList families{QStringLiteral("Courier New"),      QStringLiteral("Courier"),
                                      QStringLiteral("Liberation Mono"),  QStringLiteral("Cousine"),
                                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Consolas"),
                                      QStringLiteral("Lucida Console")};
    return families;
}
const QStringList& sansSerifNames()
{
    static const QStringList families{QStringLiteral("Arial"),           QStringLiteral("Helvetica"),
                                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                      QStringLiteral("Nimbus Sans"),     QStringLiteral("DejaVu Sans"),
                                      QStringLiteral("Tahoma")};
    return families;
}
// The same lists without the families whose faces would print alike (decided once).
const QStringList& fixedPitchFamilies()
{
    static const QStringList families = withFacesApart(fixedPitchNames());
    return families;
}
const QStringList& sansSerifFamilies()
{
    static const QStringList families = withFacesApart(sansSerifNames());
    return families;
}

// The asked family first (unless the list dropped it), then the others of its list.
QStringList withStandIns(const QString& family, const QStringList& list)
{
    QStringList families;
    if (list.contains(family, Qt::CaseInsensitive))
        families << family;
    for (const QString& other : list)
        if (other.compare(family, Qt::CaseInsensitive) != 0)
            families << other;
    return families;
}

} // namespace

QFont TextMeasurer::fontOf(const FontStyle& style)
{
    QFont f(style.family);
    if (fixedPitchNames().contains(style.family, Qt::CaseInsensitive)) {
        f.setFamilies(withStandIns(style.family, fixedPitchFamilies()));
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else if (sansSerifNames().contains(style.family, Qt::CaseInsensitive)) {
        f.setFamilies(withStandIns(style.family, sansSerifFamilies()));
        f.setStyleHint(QFont::SansSerif);
    }
    f.setPointSizeF(style.size);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    // Unhinted outlines scale linearly, so widths measured here hold on every device.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QFontMetricsF& TextMeasurer::metrics(const QFont& font)
{
    const QString key = font.key();
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, QFontMetricsF(font, &m_device));
    return *it;
}

qreal TextMeasurer::lineHeight(const QFont& font)
{
    return metrics(font).lineSpacing();
}

qreal TextMeasurer::width(const QFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text);
}

QStringList TextMeasurer::breakLines(const QString& text, const QFont& font, qreal boxWidth, bool wrap)
{
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString& p : paragraphs)
        if (p.endsWith(QLatin1Char('\r')))
            p.chop(1);
    if (!wrap)
        return paragraphs;
    const QFontMetricsF& fm = metrics(font);
    const qreal avail = boxWidth - 2 * padX;
    QStringList lines;
    for (const QString& p : std::as_const(paragraphs)) {
        if (fm.horizontalAdvance(p) <= avail) {
            lines << p;
            continue;
        }
        QString current;
        for (const QString& word : p.split(QLatin1Char(' '))) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= avail || current.isEmpty()) {
                current = candidate;
            } else {
                lines << current;
                current = word;
            }
            // A word wider than the box is broken between characters.
            while (fm.horizontalAdvance(current) > avail && current.size() > 1) {
                qsizetype cut = current.size() - 1;
                while (cut > 1 && fm.horizontalAdvance(current.left(cut)) > avail)
                    --cut;
                lines << current.left(cut);
                current = current.mid(cut);
            }
        }
        lines << current;
    }
    return lines;
}

} // namespace report
