#include "reports/engine/TextMeasurer.h"

namespace report {

TextMeasurer::TextMeasurer()
    : m_device(1, 1, QImage::Format_RGB32)
{
    m_device.setDotsPerMeterX(10000);
    m_device.setDotsPerMeterY(10000);
}

namespace {

// Families a design may ask for, and those that stand in for them where they are not installed
// (Linux has no Arial or Courier New, Windows no Liberation or DejaVu): first the metric-compatible
// ones, so a design measured in one prints alike in the other. A ruler and the letters under it
// keep their columns only in a fixed-pitch font.
const QStringList& fixedPitchFamilies()
{
    static const QStringList families{QStringLiteral("Courier New"),      QStringLiteral("Courier"),
                                      QStringLiteral("Liberation Mono"),  QStringLiteral("Cousine"),
                                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Consolas"),
                                      QStringLiteral("Lucida Console")};
    return families;
}
const QStringList& sansSerifFamilies()
{
    static const QStringList families{QStringLiteral("Arial"),           QStringLiteral("Helvetica"),
                                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                      QStringLiteral("Nimbus Sans"),     QStringLiteral("DejaVu Sans"),
                                      QStringLiteral("Tahoma")};
    return families;
}

// The asked family first, then the others of its list.
QStringList withStandIns(const QString& family, const QStringList& list)
{
    QStringList families{family};
    for (const QString& other : list)
        if (other.compare(family, Qt::CaseInsensitive) != 0)
            families << other;
    return families;
}

} // namespace

QFont TextMeasurer::fontOf(const FontStyle& style)
{
    QFont f(style.family);
    if (fixedPitchFamilies().contains(style.family, Qt::CaseInsensitive)) {
        f.setFamilies(withStandIns(style.family, fixedPitchFamilies()));
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else if (sansSerifFamilies().contains(style.family, Qt::CaseInsensitive)) {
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
