// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OdsStyles.h"

#include "ExportHelpers.h"

namespace report {

namespace {

// Lengths here are tenths of a millimetre, 254 to the inch, so 254 becomes 72.00pt. The result is
// rounded to two decimals, and column() and row() build their keys from this rounded text.
QString pt(qreal units)
{
    return QString::number(units / 254.0 * 72.0, 'f', 2) + QLatin1String("pt");
}

// Gives #rrggbb without alpha, so a half-transparent colour comes out opaque. Callers test the
// alpha of a background themselves and leave out one that is fully transparent.
QString colour(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

// Builds the whole look as XML first and lets named() decide whether it is new. Anything that
// changes the look has to end up in the key, or two different cells would share one style.
QString OdsStyles::cell(const Primitive& p, bool number)
{
    QString dataStyle;
    // A number with negative decimals gets no data style and keeps the default number format.
    if (number && p.decimals >= 0) {
        dataStyle = QStringLiteral("N%1").arg(p.decimals);
        // The number style depends on the decimals alone, so it is written once however many cell
        // styles use it: bold and plain cells with two decimals both refer to N2. It goes into the
        // XML ahead of the cell style that names it.
        if (!m_numberStyles.contains(p.decimals)) {
            m_numberStyles << p.decimals;
            m_xml += QStringLiteral("<number:number-style style:name=\"%1\"><number:number "
                                    "number:decimal-places=\"%2\" number:min-decimal-places=\"%2\" "
                                    "number:min-integer-digits=\"1\"/></number:number-style>")
                         .arg(dataStyle)
                         .arg(p.decimals);
        }
    }
    // Top wins over bottom; without either flag the text is centred vertically.
    QString cellProps = QStringLiteral("style:vertical-align=\"%1\"")
                            .arg(p.align & Qt::AlignTop      ? QStringLiteral("top")
                                 : p.align & Qt::AlignBottom ? QStringLiteral("bottom")
                                                             : QStringLiteral("middle"));
    if (p.background.isValid() && p.background.alpha() > 0)
        cellProps += QStringLiteral(" fo:background-color=\"%1\"").arg(colour(p.background));
    if (p.lines.size() > 1)
        cellProps += QStringLiteral(" fo:wrap-option=\"wrap\"");
    // Only quarter turns are written; a text at another angle appears upright.
    if (p.rotation == 90 || p.rotation == 270)
        cellProps += QStringLiteral(" style:rotation-angle=\"%1\"").arg(p.rotation);
    // The order follows the bits of frameSides: 1 left, 2 top, 4 right, 8 bottom. A value of 5
    // therefore draws left and right. Reordering the names would move the borders.
    const char* sides[] = {"left", "top", "right", "bottom"};
    // A border has a width of at least 2 units (0.57pt), so a side that is set shows even with a
    // frame width of 0. graphic() differs: it draws no frame at that width.
    for (int i = 0; i < 4; ++i)
        if (p.frameSides & (1 << i))
            cellProps +=
                QStringLiteral(" fo:border-%1=\"%2 solid %3\"")
                    .arg(QLatin1String(sides[i]), pt(std::max<qreal>(p.frameWidth, 2)), colour(p.frameColor));
    const QString align = p.align & Qt::AlignRight     ? QStringLiteral("end")
                          : p.align & Qt::AlignHCenter ? QStringLiteral("center")
                                                       : QStringLiteral("start");
    // font() also records the family for fontDeclarations(), which is why that has to be called
    // after the last cell.
    QString textProps = QStringLiteral("style:font-name=\"%1\" fo:font-size=\"%2pt\" fo:color=\"%3\"")
                            .arg(font(p.font.family()))
                            .arg(p.font.pointSizeF())
                            .arg(colour(p.color));
    if (p.font.bold())
        textProps += QStringLiteral(" fo:font-weight=\"bold\"");
    if (p.font.italic())
        textProps += QStringLiteral(" fo:font-style=\"italic\"");
    if (p.font.underline())
        textProps +=
            QStringLiteral(" style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
                           "style:text-underline-color=\"font-color\"");
    const QString body =
        QStringLiteral("<style:table-cell-properties %1/><style:paragraph-properties fo:text-align=\"%2\"/>"
                       "<style:text-properties %3/>")
            .arg(cellProps, align, textProps);
    // The data style is not part of the body, so it leads the key: a number and a text that look
    // alike get separate styles.
    const QString key = dataStyle + QLatin1Char('|') + body;
    return named(key, QStringLiteral("ce"), [&](const QString& name) {
        return QStringLiteral("<style:style style:name=\"%1\" style:family=\"table-cell\"%2>%3</style:style>")
            .arg(name,
                 dataStyle.isEmpty() ? QString()
                                     : QStringLiteral(" style:data-style-name=\"%1\"").arg(dataStyle),
                 body);
    });
}

// The key holds the rounded width, so columns that differ by less than the rounding share a style:
// 100 units give the key c28.35pt.
QString OdsStyles::column(qreal width)
{
    return named(QStringLiteral("c") + pt(width), QStringLiteral("co"), [&](const QString& name) {
        return QStringLiteral("<style:style style:name=\"%1\" style:family=\"table-column\">"
                              "<style:table-column-properties style:column-width=\"%2\"/></style:style>")
            .arg(name, pt(width));
    });
}

// The page break belongs to the row style, so one height can need two styles: 50 units give
// r14.17pt0 without a break and r14.17pt1 with one. The optimal height is turned off so that rows
// keep the report's height and the shapes stay aligned with them.
QString OdsStyles::row(qreal height, bool pageBreak)
{
    return named(QStringLiteral("r%1%2").arg(pt(height)).arg(pageBreak), QStringLiteral("ro"),
                 [&](const QString& name) {
                     return QStringLiteral("<style:style style:name=\"%1\" style:family=\"table-row\">"
                                           "<style:table-row-properties style:row-height=\"%2\" "
                                           "style:use-optimal-row-height=\"false\"%3/></style:style>")
                         .arg(name, pt(height),
                              pageBreak ? QStringLiteral(" fo:break-before=\"page\"") : QString());
                 });
}

QString OdsStyles::graphic(const Primitive& p)
{
    QString props;
    if (p.kind == Primitive::Kind::Image) {
        props = QStringLiteral("draw:stroke=\"none\" draw:fill=\"none\"");
    } else if (p.kind == Primitive::Kind::Line) {
        // A line is at least 0.1 mm thick, so one with no width still shows.
        props = QStringLiteral("draw:stroke=\"solid\" svg:stroke-color=\"%1\" svg:stroke-width=\"%2\"")
                    .arg(colour(p.color), millimetres(std::max<qreal>(1, p.frameWidth)));
    } else {
        const bool filled = p.background.isValid() && p.background.alpha() > 0;
        props = filled
                    ? QStringLiteral("draw:fill=\"solid\" draw:fill-color=\"%1\"").arg(colour(p.background))
                    : QStringLiteral("draw:fill=\"none\"");
        // The stroke runs round the whole box, whichever sides are set.
        props +=
            p.frameSides && p.frameWidth > 0
                ? QStringLiteral(" draw:stroke=\"solid\" svg:stroke-color=\"%1\" svg:stroke-width=\"%2\"")
                      .arg(colour(p.frameColor), millimetres(p.frameWidth))
                : QStringLiteral(" draw:stroke=\"none\"");
    }
    return named(QStringLiteral("g") + props, QStringLiteral("gr"), [&](const QString& name) {
        return QStringLiteral("<style:style style:name=\"%1\" style:family=\"graphic\">"
                              "<style:graphic-properties %2 style:protect=\"position size\"/></style:style>")
            .arg(name, props);
    });
}

// The list keeps the plain name and the caller gets the escaped one. fontDeclarations() escapes
// again from the plain name, so both spellings match; storing the escaped form would escape it
// twice.
QString OdsStyles::font(const QString& family)
{
    if (!m_fonts.contains(family))
        m_fonts << family;
    return xmlEscaped(family);
}

QString OdsStyles::fontDeclarations() const
{
    QString out;
    for (const QString& f : m_fonts)
        out += QStringLiteral("<style:font-face style:name=\"%1\" svg:font-family=\"&apos;%1&apos;\"/>")
                   .arg(xmlEscaped(f));
    return out;
}

// All kinds of style share one map, so keys must differ between kinds: cells start with N or |,
// columns with c, rows with r, drawings with g. A known key returns its name without calling make.
QString OdsStyles::named(const QString& key, const QString& prefix,
                         const std::function<QString(const QString&)>& make)
{
    const auto it = m_names.constFind(key);
    if (it != m_names.constEnd())
        return *it;
    // Each prefix counts on its own from 1, as a missing counter starts at 0: ce1, ce2, co1.
    const QString name = prefix + QString::number(++m_counts[prefix]);
    m_names.insert(key, name);
    m_xml += make(name);
    return name;
}

} // namespace report
