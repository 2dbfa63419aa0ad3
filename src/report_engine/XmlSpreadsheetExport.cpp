// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportHelpers.h"
#include "Exporters.h"

#include <QHash>

namespace report {

namespace {

// Writes a report as a single XML workbook text, with lengths converted from tenths of a
// millimetre to points (254 units are 72 points). The layout grid supplies columns, rows and
// cells; the rows are built first, and on the way CellStyles hands out a style id for each cell
// and collects the definitions. Styles stand before the table in the file, so the document is put
// together only after the last cell has been visited. A running row offset places the pages below
// one another and also gives the positions of the breaks.
QString points(qreal units)
{
    return QString::number(units / 254.0 * 72.0, 'f', 2);
}

// Cell styles of the workbook, one per distinct look.
class CellStyles {
public:
    // Builds the XML of the style and uses that very text as the lookup key, so whatever affects
    // the look also tells styles apart. The parts must be added in a fixed order, or equal looks
    // would get different ids.
    QString id(const Primitive& p, bool number)
    {
        // Right wins over centre and top over bottom; without a match the cell is left-aligned and
        // vertically centred.
        QString alignment = QStringLiteral("<Alignment ss:Horizontal=\"%1\" ss:Vertical=\"%2\"")
                                .arg(p.align & Qt::AlignRight     ? QStringLiteral("Right")
                                     : p.align & Qt::AlignHCenter ? QStringLiteral("Center")
                                                                  : QStringLiteral("Left"),
                                     p.align & Qt::AlignTop      ? QStringLiteral("Top")
                                     : p.align & Qt::AlignBottom ? QStringLiteral("Bottom")
                                                                 : QStringLiteral("Center"));
        if (p.lines.size() > 1)
            alignment += QStringLiteral(" ss:WrapText=\"1\"");
        // Of the angles, 90 stays 90 and 270 becomes -90; other values write no rotation.
        if (p.rotation == 90 || p.rotation == 270)
            alignment += QStringLiteral(" ss:Rotate=\"%1\"").arg(p.rotation == 90 ? 90 : -90);
        QString style = alignment + QStringLiteral("/>");
        if (p.frameSides) {
            style += QStringLiteral("<Borders>");
            const char* sides[] = {"Left", "Top", "Right", "Bottom"};
            // Bit i belongs to sides[i], so a value of 9 (1 + 8) draws left and bottom. A frame
            // wider than 4 units gets the heavier line.
            for (int i = 0; i < 4; ++i)
                if (p.frameSides & (1 << i))
                    style += QStringLiteral(
                                 "<Border ss:Position=\"%1\" ss:LineStyle=\"Continuous\" ss:Weight=\"%2\" "
                                 "ss:Color=\"%3\"/>")
                                 .arg(QLatin1String(sides[i]))
                                 .arg(p.frameWidth > 4 ? 2 : 1)
                                 .arg(p.frameColor.name());
            style += QStringLiteral("</Borders>");
        }
        style += QStringLiteral("<Font ss:FontName=\"%1\" ss:Size=\"%2\" ss:Color=\"%3\"%4%5%6/>")
                     .arg(xmlEscaped(p.font.family()))
                     .arg(p.font.pointSizeF())
                     .arg(p.color.name(), p.font.bold() ? QStringLiteral(" ss:Bold=\"1\"") : QString(),
                          p.font.italic() ? QStringLiteral(" ss:Italic=\"1\"") : QString(),
                          p.font.underline() ? QStringLiteral(" ss:Underline=\"Single\"") : QString());
        // A fully transparent background counts as none; otherwise name() would drop the alpha and
        // paint the cell solid.
        if (p.background.isValid() && p.background.alpha() > 0)
            style +=
                QStringLiteral("<Interior ss:Color=\"%1\" ss:Pattern=\"Solid\"/>").arg(p.background.name());
        // 2 decimals give "0.00"; a negative count writes no number format.
        if (number && p.decimals >= 0)
            style += QStringLiteral("<NumberFormat ss:Format=\"%1\"/>")
                         .arg(p.decimals == 0 ? QStringLiteral("0")
                                              : QStringLiteral("0.") + QString(p.decimals, QLatin1Char('0')));
        auto it = m_ids.constFind(style);
        if (it != m_ids.constEnd())
            return *it;
        // Entries are never removed, so the size of the map plus one is always a free number; the
        // first style is s1.
        const QString id = QStringLiteral("s%1").arg(m_ids.size() + 1);
        m_ids.insert(style, id);
        // Both values go in with one call, so a percent sign within the style is not taken for a
        // placeholder.
        m_xml += QStringLiteral("<Style ss:ID=\"%1\">%2</Style>\n").arg(id, style);
        return id;
    }
    const QString& xml() const { return m_xml; }

private:
    // Maps the XML of a style to its id; m_xml holds the same styles in order of creation, ready
    // for the Styles element.
    QHash<QString, QString> m_ids;
    QString m_xml;
};

} // namespace

// Builds the whole workbook in memory and leaves the writing, and the reporting of its failure
// through error, to writeWholeFile.
bool exportXmlSpreadsheet(const ReportDocument& doc, const QString& path, QString* error)
{
    // The XML workbook of the older spreadsheet programs: one worksheet on the layout grid, pages
    // one below the other with row breaks between them, numbers as numbers. The format holds no
    // pictures.
    const LayoutGrid grid(doc);
    const QVector<qreal>& cols = grid.columns();
    // n edges enclose n - 1 columns; the minimum of 1 keeps the table valid for an empty document.
    const int columnCount = std::max(1, int(cols.size()) - 1);
    CellStyles styles;
    QString rowsXml;
    QVector<int> breaks;
    int base = 0;
    for (const LayoutGrid::Page& page : grid.pages()) {
        // Records how many rows lie above the new page.
        if (base > 0)
            breaks << base;
        // A cell may span beyond the last row edge. Counting its end keeps the next page from
        // starting inside a merged cell.
        int rowCount = std::max(1, int(page.rows.size()) - 1);
        for (const LayoutGrid::Cell& c : page.cells)
            rowCount = std::max(rowCount, c.row + c.rowSpan);
        // One cursor runs through the cells of the page while the rows advance. This needs the
        // cells sorted by row: one that came after a later row would stop the cursor for the rest
        // of the page.
        int next = 0;
        for (int r = 0; r < rowCount; ++r) {
            // A row without a lower edge gets 50 units, or 14.17 points.
            const qreal height = r + 1 < page.rows.size() ? page.rows[r + 1] - page.rows[r] : 50;
            // Row and column indexes count from 1 in this format, while the grid counts from 0.
            rowsXml += QStringLiteral("<Row ss:Index=\"%1\" ss:AutoFitHeight=\"0\" ss:Height=\"%2\">")
                           .arg(base + r + 1)
                           .arg(points(height));
            for (; next < page.cells.size() && page.cells[next].row == r; ++next) {
                const LayoutGrid::Cell& c = page.cells[next];
                // Such a cell would lie outside the column count declared for the table; the loop
                // still moves the cursor past it.
                if (c.col >= columnCount)
                    continue;
                double value = 0;
                // The same answer selects the style and the data type, so a number format and a
                // numeric value go together.
                const bool number = cellNumber(c, &value);
                QString attributes = QStringLiteral(" ss:Index=\"%1\" ss:StyleID=\"%2\"")
                                         .arg(c.col + 1)
                                         .arg(styles.id(*c.item, number));
                // The attribute counts the additional cells, so a span of 3 is written as 2; the
                // rows below work the same way.
                if (c.colSpan > 1)
                    attributes += QStringLiteral(" ss:MergeAcross=\"%1\"").arg(c.colSpan - 1);
                if (c.rowSpan > 1)
                    attributes += QStringLiteral(" ss:MergeDown=\"%1\"").arg(c.rowSpan - 1);
                // Line breaks are replaced after the escaping, which would otherwise turn the
                // ampersand of "&#10;" into text. Numbers are written with a decimal point
                // whatever the system's locale.
                const QString data =
                    number
                        ? QStringLiteral("<Data ss:Type=\"Number\">%1</Data>")
                              .arg(QString::number(value, 'g', 15))
                        : QStringLiteral("<Data ss:Type=\"String\">%1</Data>")
                              .arg(xmlEscaped(c.text()).replace(QLatin1Char('\n'), QLatin1String("&#10;")));
                // Attributes and data are filled in together, so a "%1" within a cell's text stays
                // as it is.
                rowsXml += QStringLiteral("<Cell%1>%2</Cell>").arg(attributes, data);
            }
            rowsXml += QStringLiteral("</Row>\n");
        }
        // Uses the extended row count, so the next page's first row, base + 1 in the file, follows
        // directly.
        base += rowCount;
    }
    QString columnsXml;
    // Without grid edges the single column gets 100 units, or 28.35 points.
    for (int c = 0; c < columnCount; ++c)
        columnsXml += QStringLiteral("<Column ss:AutoFitWidth=\"0\" ss:Width=\"%1\"/>\n")
                          .arg(points(c + 1 < cols.size() ? cols[c + 1] - cols[c] : 100));
    QString pageBreaks;
    for (int b : std::as_const(breaks))
        pageBreaks += QStringLiteral("<RowBreak><Row>%1</Row></RowBreak>").arg(b);
    // The first page sets the orientation of the sheet; without pages the A4 size makes it
    // portrait.
    const QSizeF size = doc.pages.isEmpty() ? QSizeF(2100, 2970) : doc.pages.first().size;
    const QString xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
            "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
            "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
            "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
            "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
            "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
            "<Styles>\n<Style ss:ID=\"Default\" ss:Name=\"Normal\"><Alignment ss:Vertical=\"Center\"/>"
            "<Font ss:FontName=\"Arial\" ss:Size=\"10\"/></Style>\n%1</Styles>\n"
            "<Worksheet ss:Name=\"Rapor\">\n<Table ss:ExpandedColumnCount=\"%2\" ss:ExpandedRowCount=\"%3\" "
            "x:FullColumns=\"1\" x:FullRows=\"1\">\n%4%5</Table>\n"
            "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\"><PageSetup>"
            "<Layout x:Orientation=\"%6\"/><PageMargins x:Left=\"0.39\" x:Right=\"0.2\" x:Top=\"0.39\" "
            "x:Bottom=\"0.2\"/></PageSetup><FitToPage/><Print><FitWidth>1</FitWidth><FitHeight>0</FitHeight>"
            "<ValidPrinterInfo/><PaperSizeIndex>9</PaperSizeIndex></Print></WorksheetOptions>\n%7"
            "</Worksheet>\n</Workbook>\n")
            .arg(styles.xml())
            .arg(columnCount)
            .arg(std::max(1, base))
            .arg(columnsXml, rowsXml,
                 size.width() > size.height() ? QStringLiteral("Landscape") : QStringLiteral("Portrait"),
                 pageBreaks.isEmpty()
                     ? QString()
                     : QStringLiteral("<PageBreaks xmlns=\"urn:schemas-microsoft-com:office:excel\">"
                                      "<RowBreaks>%1</RowBreaks></PageBreaks>\n")
                           .arg(pageBreaks));
    // The bytes have to be UTF-8, as the XML declaration at the top of the text says.
    return writeWholeFile(path, xml.toUtf8(), error);
}

} // namespace report
