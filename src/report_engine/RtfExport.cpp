// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportHelpers.h"
#include "Exporters.h"
#include "TextMeasurer.h"

#include "formats/Windows1254.h"

#include <QHash>

namespace report {

namespace {

int twips(qreal units)
{
    return qRound(units * 1440.0 / 254.0);
}

// Text for an RTF group: every character outside ASCII as its Unicode number followed by its
// Windows-1254 byte for readers that do not know \u.
QByteArray rtfText(const QString& text)
{
    QByteArray out;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\n') {
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (c >= 0x80) {
            const char fallback = Windows1254::byteOf(c);
            out += "\\u" + QByteArray::number(qint16(c)) + "\\'" +
                   QByteArray::number(quint8(fallback ? fallback : '?'), 16).rightJustified(2, '0');
        }
    }
    return out;
}

// Font and colour tables, filled while the body is written.
class Tables {
public:
    int font(const QString& family)
    {
        const int i = int(m_fonts.indexOf(family));
        if (i >= 0)
            return i;
        m_fonts << family;
        return int(m_fonts.size()) - 1;
    }
    int colour(const QColor& c)
    {
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        const int i = int(m_colours.indexOf(rgb));
        if (i >= 0)
            return i + 1; // 0 is the reader's automatic colour
        m_colours << rgb;
        return int(m_colours.size());
    }
    QByteArray header() const
    {
        QByteArray out = "{\\fonttbl";
        if (m_fonts.isEmpty())
            out += "{\\f0\\fswiss\\fcharset162 Arial;}";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset162 " + rtfText(m_fonts[i]) + ";}";
        out += "}\n{\\colortbl;";
        for (QRgb c : m_colours)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
                   "\\blue" + QByteArray::number(qBlue(c)) + ';';
        return out + "}\n";
    }

private:
    QStringList m_fonts;
    QVector<QRgb> m_colours;
};

QByteArray shapeProperty(const char* name, const QByteArray& value)
{
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

// Office drawing colours are 0x00BBGGRR.
QByteArray shapeColour(const QColor& c)
{
    return QByteArray::number(c.red() | c.green() << 8 | c.blue() << 16);
}

// The opening of a drawing shape placed on the page, behind the text or in front of it.
QByteArray shapeOpening(const QRectF& r, bool behind, int z)
{
    return "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(twips(r.left())) + "\\shptop" +
           QByteArray::number(twips(r.top())) + "\\shpright" + QByteArray::number(twips(r.right())) +
           "\\shpbottom" + QByteArray::number(twips(r.bottom())) +
           "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt" +
           (behind ? "1" : "0") + "\\shpz" + QByteArray::number(z) + "\\shplid" +
           QByteArray::number(1025 + z) + shapeProperty("fBehindDocument", behind ? "1" : "0");
}

QByteArray pictureShape(const Primitive& p, const QImage& image, const QByteArray& pngHex, int z)
{
    const QRectF r = pictureArea(p, image);
    QByteArray out = shapeOpening(r, true, z);
    out += shapeProperty("shapeType", "75");
    out += shapeProperty("fLine", "0");
    out += shapeProperty("pib", "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                                    QByteArray::number(image.height()) + "\\picwgoal" +
                                    QByteArray::number(twips(r.width())) + "\\pichgoal" +
                                    QByteArray::number(twips(r.height())) + "\n" + pngHex + "}");
    return out + "}}";
}

// A rectangle or a line (of a zero-width or zero-height rectangle).
QByteArray drawing(const QRectF& r, const QColor& fill, const QColor& line, qreal lineWidth, bool behind,
                   int z)
{
    const bool isLine = r.width() == 0 || r.height() == 0;
    QByteArray out = shapeOpening(r, behind, z);
    out += shapeProperty("shapeType", isLine ? "20" : "1");
    out += shapeProperty("fFilled", fill.isValid() ? "1" : "0");
    if (fill.isValid())
        out += shapeProperty("fillColor", shapeColour(fill));
    out += shapeProperty("fLine", line.isValid() ? "1" : "0");
    if (line.isValid()) {
        out += shapeProperty("lineColor", shapeColour(line));
        // Line widths in EMU: 360000 to the centimetre, 3600 to the tenth of a millimetre.
        out += shapeProperty("lineWidth", QByteArray::number(qRound(std::max<qreal>(1, lineWidth) * 3600)));
    }
    return out + "}}\n";
}

// The sides of a frame (bit 1 left, 2 top, 4 right, 8 bottom): one rectangle when it is whole.
QByteArray frameDrawing(const QRectF& r, int sides, const QColor& colour, qreal width, bool behind, int& z)
{
    if (sides == 15)
        return drawing(r, QColor(), colour, width, behind, ++z);
    QByteArray out;
    if (sides & 1)
        out += drawing(QRectF(r.topLeft(), QSizeF(0, r.height())), QColor(), colour, width, behind, ++z);
    if (sides & 2)
        out += drawing(QRectF(r.topLeft(), QSizeF(r.width(), 0)), QColor(), colour, width, behind, ++z);
    if (sides & 4)
        out += drawing(QRectF(r.topRight(), QSizeF(0, r.height())), QColor(), colour, width, behind, ++z);
    if (sides & 8)
        out += drawing(QRectF(r.bottomLeft(), QSizeF(r.width(), 0)), QColor(), colour, width, behind, ++z);
    return out;
}

QByteArray boxOrLine(const Primitive& p, int& z)
{
    if (p.kind == Primitive::Kind::Line) {
        // A line runs along the longer side of its box.
        QRectF r = p.rect;
        if (r.width() > r.height())
            r.setHeight(0);
        else
            r.setWidth(0);
        return drawing(r, QColor(), p.color, p.frameWidth, true, ++z);
    }
    QByteArray out;
    if (p.background.isValid() && p.background.alpha() > 0)
        out += drawing(p.rect, p.background, QColor(), 0, true, ++z);
    if (p.frameSides && p.frameWidth > 0)
        out += frameDrawing(p.rect, p.frameSides, p.frameColor, p.frameWidth, true, z);
    return out;
}

// The frame of a text's cell. A word processor may lose the borders of cells merged over rows
// and of their neighbours: the frame of a text over several rows is drawn on the page instead.
QByteArray cellBorders(const LayoutGrid::Cell& cell, Tables& tables)
{
    const Primitive& p = *cell.item;
    if (!p.frameSides || p.frameWidth <= 0 || cell.rowSpan > 1)
        return {};
    const int sides = p.frameSides;
    QByteArray out;
    const char* names[] = {"\\clbrdrl", "\\clbrdrt", "\\clbrdrr", "\\clbrdrb"};
    for (int i = 0; i < 4; ++i)
        if (sides & (1 << i))
            out += QByteArray(names[i]) + "\\brdrs\\brdrw" +
                   QByteArray::number(std::clamp(twips(p.frameWidth), 1, 75)) + "\\brdrcf" +
                   QByteArray::number(tables.colour(p.frameColor));
    return out;
}

// A cell's paragraph. Word processors wrap what does not fit where the report let a line run
// on, and the exact row height then hides the wrapped part: such a text gets a smaller size.
QByteArray cellText(const LayoutGrid::Cell& cell, qreal width, TextMeasurer& measurer, Tables& tables)
{
    const Primitive& p = *cell.item;
    QByteArray out = "\\pard\\plain\\intbl";
    out += p.align & Qt::AlignRight ? "\\qr" : p.align & Qt::AlignHCenter ? "\\qc" : "\\ql";
    int halfPoints = qRound(p.font.pointSizeF() * 2);
    if (p.rotation == 0) {
        qreal widest = 0;
        for (const QString& line : p.lines)
            widest = std::max(widest, measurer.width(p.font, line));
        for (const QString& line : cell.joined)
            widest += measurer.width(p.font, QLatin1Char(' ') + line);
        // A few per cent to spare for the reader's own measuring.
        const qreal room = width - 2 * TextMeasurer::padX;
        if (widest * 1.04 > room && widest > 0)
            halfPoints = std::max(8, int(halfPoints * room / (widest * 1.04)));
    }
    out += "\\f" + QByteArray::number(tables.font(p.font.family())) + "\\fs" +
           QByteArray::number(halfPoints) + "\\cf" + QByteArray::number(tables.colour(p.color));
    if (p.font.bold())
        out += "\\b";
    if (p.font.italic())
        out += "\\i";
    if (p.font.underline())
        out += "\\ul";
    return out + ' ' + rtfText(cell.text()) + "\\cell\n";
}

// One table row of a page: the grid cells that start in it or reach into it from above, and runs
// of empty columns as single cells.
QByteArray tableRow(const LayoutGrid& grid, const QHash<QPair<int, int>, const LayoutGrid::Cell*>& owners,
                    int row, qreal height, int indent, TextMeasurer& measurer, Tables& tables)
{
    const QVector<qreal>& cols = grid.columns();
    const int columnCount = std::max(1, int(cols.size()) - 1);
    auto edge = [&](int c) {
        return c < cols.size() ? cols[c] : cols.last() + 100.0 * (c - cols.size() + 1);
    };
    const int pad = twips(TextMeasurer::padX);
    QByteArray definitions = "\\trowd\\trgaph0\\trleft" + QByteArray::number(indent) + "\\trrh-" +
                             QByteArray::number(std::max(1, twips(height))) + "\\trpaddl" +
                             QByteArray::number(pad) + "\\trpaddr" + QByteArray::number(pad) +
                             "\\trpaddt0\\trpaddb0\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3\n";
    QByteArray contents;
    for (int c = 0; c < columnCount;) {
        const LayoutGrid::Cell* cell = owners.value({row, c});
        int end = c + 1;
        if (cell) {
            end = cell->col + cell->colSpan;
        } else {
            while (end < columnCount && !owners.contains({row, end}))
                ++end;
        }
        const int right = twips(edge(end) - cols.first()) + indent;
        if (!cell) {
            definitions += "\\cellx" + QByteArray::number(right) + '\n';
            contents += "\\pard\\plain\\intbl\\fs2\\cell\n";
        } else {
            const Primitive& p = *cell->item;
            if (cell->rowSpan > 1)
                definitions += cell->row == row ? "\\clvmgf" : "\\clvmrg";
            definitions += p.align & Qt::AlignTop      ? "\\clvertalt"
                           : p.align & Qt::AlignBottom ? "\\clvertalb"
                                                       : "\\clvertalc";
            if (p.rotation == 90)
                definitions += "\\cltxbtlr";
            else if (p.rotation == 270)
                definitions += "\\cltxtbrl";
            definitions += cellBorders(*cell, tables);
            if (p.background.isValid() && p.background.alpha() > 0)
                definitions += "\\clcbpat" + QByteArray::number(tables.colour(p.background));
            definitions += "\\cellx" + QByteArray::number(right) + '\n';
            contents += cell->row == row ? cellText(*cell, edge(end) - edge(c), measurer, tables)
                                         : QByteArray("\\pard\\plain\\intbl\\fs2\\cell\n");
        }
        c = end;
    }
    return definitions + contents + "\\row\n";
}

} // namespace

bool exportRtf(const ReportDocument& doc, const QString& path, QString* error)
{
    // Each page is a section of its own paper size holding one table on the layout grid: rows of
    // exact height, cells at the grid's columns, texts spanning rows as merged cells. Pictures,
    // boxes and lines are drawing shapes placed on the page where the report has them, behind the
    // text; a small paragraph above each table anchors them to their page.
    const LayoutGrid grid(doc);
    Tables tables;
    TextMeasurer measurer;
    QVector<QByteArray> pngHex(doc.images.size());
    QByteArray body;
    int z = 0;
    for (int pi = 0; pi < grid.pages().size(); ++pi) {
        const LayoutGrid::Page& page = grid.pages()[pi];
        const DocPage& docPage = doc.pages[pi];
        const QSizeF size = docPage.size;
        qreal bottom = 0;
        for (const Primitive& p : docPage.items)
            bottom = std::max(bottom, p.rect.bottom());
        const qreal firstRow = page.rows.isEmpty() ? 0 : page.rows.first();
        const qreal left = grid.columns().isEmpty() ? 100 : std::min<qreal>(100, grid.columns().first());
        // The anchor paragraph is at least a point high; the top margin gives way to it.
        const qreal top = std::clamp<qreal>(std::min<qreal>(100, firstRow - 8), 0, 100);
        const qreal marginBottom = std::clamp<qreal>(size.height() - bottom - 30, 0, 100);
        if (pi > 0)
            body += "\\sect";
        body +=
            "\\sectd\\sbkpage\\pgwsxn" + QByteArray::number(twips(size.width())) + "\\pghsxn" +
            QByteArray::number(twips(size.height())) + (size.width() > size.height() ? "\\lndscpsxn" : "") +
            "\\marglsxn" + QByteArray::number(twips(left)) + "\\margrsxn" +
            QByteArray::number(twips(
                std::min<qreal>(100, size.width() - grid.columns().value(grid.columns().size() - 1, 0)))) +
            "\\margtsxn" + QByteArray::number(twips(top)) + "\\margbsxn" +
            QByteArray::number(twips(marginBottom)) + "\\headery0\\footery0\n";
        body += "\\pard\\plain\\sl-" + QByteArray::number(std::max(20, twips(firstRow - top))) +
                "\\slmult0\\fs2 ";
        for (const Primitive& p : docPage.items) {
            if (p.kind == Primitive::Kind::Image && p.image >= 0 && p.image < doc.images.size()) {
                if (pngHex[p.image].isEmpty())
                    pngHex[p.image] = pngBytes(doc.images[p.image]).toHex();
                body += pictureShape(p, doc.images[p.image], pngHex[p.image], ++z) + '\n';
            } else if (p.kind == Primitive::Kind::Box || p.kind == Primitive::Kind::Line) {
                body += boxOrLine(p, z);
            }
        }
        const QVector<qreal>& cols = grid.columns();
        for (const LayoutGrid::Cell& c : page.cells) {
            const Primitive& p = *c.item;
            if (c.rowSpan < 2 || !p.frameSides || p.frameWidth <= 0 || c.col + c.colSpan >= cols.size() ||
                c.row + c.rowSpan >= page.rows.size())
                continue;
            const QRectF area(QPointF(cols[c.col], page.rows[c.row]),
                              QPointF(cols[c.col + c.colSpan], page.rows[c.row + c.rowSpan]));
            body += frameDrawing(area, p.frameSides, p.frameColor, p.frameWidth, false, z);
        }
        body += "\\par\n";
        QHash<QPair<int, int>, const LayoutGrid::Cell*> owners;
        int rowCount = int(page.rows.size()) - 1;
        for (const LayoutGrid::Cell& c : page.cells) {
            rowCount = std::max(rowCount, c.row + c.rowSpan);
            for (int r = 0; r < c.rowSpan; ++r)
                for (int k = 0; k < c.colSpan; ++k)
                    owners.insert({c.row + r, c.col + k}, &c);
        }
        const int indent = grid.columns().isEmpty() ? 0 : twips(grid.columns().first() - left);
        for (int r = 0; r < rowCount; ++r)
            body += tableRow(grid, owners, r, r + 1 < page.rows.size() ? page.rows[r + 1] - page.rows[r] : 50,
                             indent, measurer, tables);
        // A paragraph must follow a table; a one-point one fits below the last row.
        body += "\\pard\\plain\\sl-20\\slmult0\\fs2";
    }
    body += "\\par\n";
    const QSizeF paper = doc.pages.isEmpty() ? QSizeF(2100, 2970) : doc.pages.first().size;
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n" + tables.header() +
                           "{\\*\\generator Velmora;}\\paperw" + QByteArray::number(twips(paper.width())) +
                           "\\paperh" + QByteArray::number(twips(paper.height())) + "\\viewkind1\n" + body +
                           "}\n";
    return writeWholeFile(path, rtf, error);
}

} // namespace report
