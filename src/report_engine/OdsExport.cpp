// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportHelpers.h"
#include "Exporters.h"
#include "OdsStyles.h"

#include "formats/ZipWriter.h"

#include <QHash>

namespace report {

namespace {

const char* const kNamespaces = " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
                                " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                                " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                                " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                                " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
                                " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                                " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
                                " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
                                " office:version=\"1.2\"";

// Paragraph text with runs of spaces kept, as OpenDocument collapses them otherwise.
QString paragraph(const QString& line)
{
    QString out;
    int spaces = 0;
    auto flush = [&] {
        if (spaces == 1 && !out.isEmpty())
            out += QLatin1Char(' ');
        else if (spaces > 0)
            out += QStringLiteral("<text:s text:c=\"%1\"/>").arg(spaces);
        spaces = 0;
    };
    for (const QChar c : line) {
        if (c == u' ') {
            ++spaces;
            continue;
        }
        flush();
        out += c == u'\t' ? QStringLiteral("<text:tab/>") : xmlEscaped(QString(c));
    }
    flush();
    return QStringLiteral("<text:p>%1</text:p>").arg(out);
}

// The sheet's rows for one page: a spacer for whatever lies above the first text, the grid rows,
// and a spacer for what lies below the last, so that shapes keep their place relative to texts.
struct PageRows {
    QVector<qreal> heights;
    int firstGridRow = 0; // sheet row (within the page) of grid row 0
    qreal top = 0;        // the page position (tenths of a mm) where the page's first sheet row starts
};

PageRows pageRows(const DocPage& page, const LayoutGrid::Page& grid)
{
    PageRows out;
    bool any = !grid.rows.isEmpty();
    qreal top = any ? grid.rows.first() : 0;
    qreal bottom = any ? grid.rows.last() : 0;
    for (const Primitive& p : page.items) {
        if (p.kind == Primitive::Kind::Text)
            continue;
        top = any ? std::min(top, p.rect.top()) : p.rect.top();
        bottom = any ? std::max(bottom, p.rect.bottom()) : p.rect.bottom();
        any = true;
    }
    out.top = top;
    if (!grid.rows.isEmpty() && grid.rows.first() - top > 1) {
        out.heights << grid.rows.first() - top;
        out.firstGridRow = 1;
    }
    int needed = int(grid.rows.size()) - 1;
    for (const LayoutGrid::Cell& c : grid.cells)
        needed = std::max(needed, c.row + c.rowSpan);
    for (int r = 0; r < needed; ++r)
        out.heights << (r + 1 < grid.rows.size() ? grid.rows[r + 1] - grid.rows[r] : 50);
    qreal end = top;
    for (qreal h : std::as_const(out.heights))
        end += h;
    if (bottom - end > 1)
        out.heights << bottom - end;
    if (out.heights.isEmpty())
        out.heights << 50;
    return out;
}

QString manifest(int pictures)
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>");
    for (int i = 0; i < pictures; ++i)
        xml += QStringLiteral("<manifest:file-entry manifest:full-path=\"Pictures/image%1.png\" "
                              "manifest:media-type=\"image/png\"/>")
                   .arg(i);
    return xml + QStringLiteral("</manifest:manifest>");
}

// A grid cell that starts at its row and column: its style, span, value and lines.
QString cellXml(const LayoutGrid::Cell& cell, OdsStyles& styles)
{
    double value = 0;
    const bool number = cellNumber(cell, &value);
    QString attributes = QStringLiteral(" table:style-name=\"%1\"").arg(styles.cell(*cell.item, number));
    if (cell.colSpan > 1 || cell.rowSpan > 1)
        attributes += QStringLiteral(" table:number-columns-spanned=\"%1\" table:number-rows-spanned=\"%2\"")
                          .arg(cell.colSpan)
                          .arg(cell.rowSpan);
    if (number)
        attributes += QStringLiteral(" office:value-type=\"float\" office:value=\"%1\"")
                          .arg(QString::number(value, 'g', 15));
    else
        attributes += QStringLiteral(" office:value-type=\"string\"");
    QString content;
    for (const QString& line : cell.text().split(QLatin1Char('\n')))
        content += paragraph(line);
    return QStringLiteral("<table:table-cell%1>%2</table:table-cell>").arg(attributes, content);
}

// The table rows of one page; the first row of every page after the first starts a new printed
// page.
QString pageTableRows(const LayoutGrid::Page& page, const PageRows& rows, bool breakBefore, int columnCount,
                      bool leadColumn, OdsStyles& styles)
{
    // The grid cells by sheet row; spans leave covered cells behind them.
    QHash<QPair<int, int>, const LayoutGrid::Cell*> starts;
    QSet<QPair<int, int>> covered;
    for (const LayoutGrid::Cell& c : page.cells) {
        const int r = c.row + rows.firstGridRow;
        starts.insert({r, c.col}, &c);
        for (int dr = 0; dr < c.rowSpan; ++dr)
            for (int dc = 0; dc < c.colSpan; ++dc)
                if (dr || dc)
                    covered.insert({r + dr, c.col + dc});
    }
    QString table;
    for (int r = 0; r < rows.heights.size(); ++r) {
        table += QStringLiteral("<table:table-row table:style-name=\"%1\">")
                     .arg(styles.row(rows.heights[r], breakBefore && r == 0));
        int empty = leadColumn ? 1 : 0;
        auto flushEmpty = [&] {
            if (empty == 1)
                table += QStringLiteral("<table:table-cell/>");
            else if (empty > 1)
                table +=
                    QStringLiteral("<table:table-cell table:number-columns-repeated=\"%1\"/>").arg(empty);
            empty = 0;
        };
        for (int c = 0; c < columnCount; ++c) {
            if (covered.contains({r, c})) {
                flushEmpty();
                table += QStringLiteral("<table:covered-table-cell/>");
                continue;
            }
            const LayoutGrid::Cell* cell = starts.value({r, c});
            if (!cell) {
                ++empty;
                continue;
            }
            flushEmpty();
            table += cellXml(*cell, styles);
        }
        flushEmpty();
        table += QStringLiteral("</table:table-row>");
    }
    return table;
}

// The pictures, lines and boxes of one page, floating over the cells: x from the sheet's left edge
// at origin, y from the sheet's top, where the page's rows (from pageTop on the page) begin at base.
QString pageShapes(const ReportDocument& doc, const DocPage& docPage, OdsStyles& styles, qreal origin,
                   qreal base, qreal pageTop)
{
    QString shapes;
    for (const Primitive& p : docPage.items) {
        if (p.kind == Primitive::Kind::Text)
            continue;
        const QRectF r = p.kind == Primitive::Kind::Image && p.image >= 0 && p.image < doc.images.size()
                             ? pictureArea(p, doc.images[p.image])
                             : p.rect;
        const qreal x = r.left() - origin, y = base + r.top() - pageTop;
        if (p.kind == Primitive::Kind::Image) {
            if (p.image < 0 || p.image >= doc.images.size())
                continue;
            shapes += QStringLiteral("<draw:frame draw:style-name=\"%1\" svg:x=\"%2\" svg:y=\"%3\" "
                                     "svg:width=\"%4\" svg:height=\"%5\"><draw:image "
                                     "xlink:href=\"Pictures/image%6.png\" xlink:type=\"simple\" "
                                     "xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>")
                          .arg(styles.graphic(p), millimetres(x), millimetres(y), millimetres(r.width()),
                               millimetres(r.height()))
                          .arg(p.image);
        } else if (p.kind == Primitive::Kind::Line) {
            shapes += QStringLiteral("<draw:line draw:style-name=\"%1\" svg:x1=\"%2\" svg:y1=\"%3\" "
                                     "svg:x2=\"%4\" svg:y2=\"%5\"/>")
                          .arg(styles.graphic(p), millimetres(x), millimetres(y),
                               millimetres(x + (r.width() > r.height() ? r.width() : 0)),
                               millimetres(y + (r.width() > r.height() ? 0 : r.height())));
        } else if ((p.background.isValid() && p.background.alpha() > 0) ||
                   (p.frameSides && p.frameWidth > 0)) {
            // Filled boxes (highlighted rows, shaded headings) lie behind the cells' texts.
            shapes += QStringLiteral("<draw:rect table:table-background=\"true\" draw:style-name=\"%1\" "
                                     "svg:x=\"%2\" svg:y=\"%3\" svg:width=\"%4\" svg:height=\"%5\"/>")
                          .arg(styles.graphic(p), millimetres(x), millimetres(y), millimetres(r.width()),
                               millimetres(r.height()));
        }
    }
    return shapes;
}

// Page size of the first page; margins such that the sheet prints where the report put it: the
// sheet's left edge at `origin`, its widest page ending at `extent`, its rows from `top` down
// `height` on every page.
QString stylesPart(const ReportDocument& doc, qreal origin, qreal extent, qreal top, qreal height)
{
    const QSizeF size = doc.pages.isEmpty() ? QSizeF(2100, 2970) : doc.pages.first().size;
    const qreal left = std::clamp<qreal>(origin, 0, size.width() / 2);
    // Two millimetres to spare, as a spreadsheet program rounds column widths too.
    const qreal right = std::max<qreal>(0, size.width() - std::max(extent, left) - 20);
    const qreal upper = std::clamp<qreal>(top, 0, size.height() / 2);
    // A little room below the tallest page, as a spreadsheet program rounds row heights.
    const qreal lower = std::max<qreal>(0, size.height() - upper - height - 20);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles%1>"
               "<office:automatic-styles><style:page-layout style:name=\"pm1\">"
               "<style:page-layout-properties fo:page-width=\"%2\" fo:page-height=\"%3\" "
               "style:print-orientation=\"%4\" fo:margin-left=\"%5\" fo:margin-right=\"%6\" "
               "fo:margin-top=\"%7\" fo:margin-bottom=\"%8\" style:print=\"objects charts drawings "
               "zero-values\"/>"
               "<style:header-style/><style:footer-style/></style:page-layout></office:automatic-styles>"
               "<office:master-styles><style:master-page style:name=\"Default\" "
               "style:page-layout-name=\"pm1\">"
               "<style:header style:display=\"false\"/><style:footer style:display=\"false\"/>"
               "</style:master-page></office:master-styles></office:document-styles>")
        .arg(QLatin1String(kNamespaces), millimetres(size.width()), millimetres(size.height()),
             size.width() > size.height() ? QStringLiteral("landscape") : QStringLiteral("portrait"),
             millimetres(left), millimetres(right), millimetres(upper), millimetres(lower));
}

} // namespace

bool exportOds(const ReportDocument& doc, const QString& path, QString* error)
{
    // One sheet on the layout grid, the pages one below the other with a page break between them.
    // Numbers are written as numbers with their decimals as the cell's format; pictures, boxes and
    // lines float over the cells where the page shows them.
    const LayoutGrid grid(doc);
    const QVector<qreal>& cols = grid.columns();
    const int columnCount = std::max(1, int(cols.size()) - 1);
    // The sheet starts at the leftmost thing on any page: a column before the grid's first one
    // makes room for pictures and lines left of every text.
    qreal origin = cols.isEmpty() ? 0 : cols.first();
    qreal extent = cols.isEmpty() ? 0 : cols.last();
    for (const DocPage& page : doc.pages)
        for (const Primitive& p : page.items)
            if (p.kind != Primitive::Kind::Text || cols.isEmpty())
                origin = std::min(origin, p.rect.left()), extent = std::max(extent, p.rect.right());
    const bool leadColumn = !cols.isEmpty() && cols.first() - origin > 1;
    QVector<PageRows> pages;
    qreal top = -1, height = 0;
    for (int pi = 0; pi < grid.pages().size(); ++pi) {
        pages << pageRows(doc.pages[pi], grid.pages()[pi]);
        qreal sum = 0;
        for (qreal h : std::as_const(pages.last().heights))
            sum += h;
        height = std::max(height, sum);
        top = top < 0 ? pages.last().top : std::min(top, pages.last().top);
    }
    OdsStyles styles;
    QString table;
    if (leadColumn)
        table += QStringLiteral("<table:table-column table:style-name=\"%1\"/>")
                     .arg(styles.column(cols.first() - origin));
    for (int c = 0; c < columnCount; ++c)
        table += QStringLiteral("<table:table-column table:style-name=\"%1\"/>")
                     .arg(styles.column(c + 1 < cols.size() ? cols[c + 1] - cols[c] : 100));
    // A narrow last column takes what shapes draw right of the texts, line ends included, so that
    // printing needs no page for a column of its own.
    if (!cols.isEmpty()) {
        const qreal tail = std::max<qreal>(0, extent - cols.last()) + 20;
        table += QStringLiteral("<table:table-column table:style-name=\"%1\"/>").arg(styles.column(tail));
        extent = cols.last() + tail;
    }
    QString shapes;
    qreal base = 0; // sheet position of the page's first row
    for (int pi = 0; pi < grid.pages().size(); ++pi) {
        const LayoutGrid::Page& page = grid.pages()[pi];
        const DocPage& docPage = doc.pages[pi];
        const PageRows& rows = pages[pi];
        table += pageTableRows(page, rows, pi > 0, columnCount, leadColumn, styles);
        shapes += pageShapes(doc, docPage, styles, origin, base, rows.top);
        for (qreal h : rows.heights)
            base += h;
    }
    if (grid.pages().isEmpty())
        table +=
            QStringLiteral("<table:table-row><table:table-cell/></table:table-row>"); // a table has a row
    const QString content =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content%1>"
            "<office:font-face-decls>%2</office:font-face-decls>"
            "<office:automatic-styles><style:style style:name=\"ta1\" style:family=\"table\" "
            "style:master-page-name=\"Default\"><style:table-properties table:display=\"true\"/>"
            "</style:style>%3</office:automatic-styles>"
            "<office:body><office:spreadsheet><table:table table:name=\"Rapor\" table:style-name=\"ta1\">"
            "%4%5</table:table></office:spreadsheet></office:body></office:document-content>")
            .arg(QLatin1String(kNamespaces), styles.fontDeclarations(), styles.xml(),
                 shapes.isEmpty() ? QString() : QStringLiteral("<table:shapes>%1</table:shapes>").arg(shapes),
                 table);

    ZipWriter zip;
    zip.add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true);
    zip.add(QStringLiteral("META-INF/manifest.xml"), manifest(int(doc.images.size())).toUtf8());
    zip.add(QStringLiteral("styles.xml"),
            stylesPart(doc, origin, extent, std::max<qreal>(0, top), height).toUtf8());
    zip.add(QStringLiteral("content.xml"), content.toUtf8());
    for (int i = 0; i < doc.images.size(); ++i)
        zip.add(QStringLiteral("Pictures/image%1.png").arg(i), pngBytes(doc.images[i]), true);
    return zip.save(path, error);
}

} // namespace report
