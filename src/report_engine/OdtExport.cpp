// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exporters.h"

#include "LayoutGrid.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

namespace report {

// Carries over texts and pictures only: lines and boxes are in neither of the grid's lists, and a
// bar code comes as its text. On failure it writes to error, which must not be null, and returns
// false.
bool exportOdt(const ReportDocument& doc, const QString& path, QString* error)
{
    // Each page becomes a table on the layout grid, its pictures above it, with a page break
    // between pages.
    QTextDocument text;
    QTextCursor cursor(&text);
    const LayoutGrid grid(doc);
    const int columns = std::max(1, int(grid.columns().size()) - 1);
    // The resource name is the image's index, which is how the picture formats below refer to it.
    for (int i = 0; i < doc.images.size(); ++i)
        text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("img%1").arg(i)), doc.images[i]);
    for (int pageIndex = 0; pageIndex < grid.pages().size(); ++pageIndex) {
        const LayoutGrid::Page& page = grid.pages()[pageIndex];
        if (pageIndex > 0) {
            QTextBlockFormat breakFormat;
            breakFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(breakFormat);
        }
        for (const Primitive* pic : page.pictures) {
            QTextImageFormat image;
            image.setName(QStringLiteral("img%1").arg(pic->image));
            // Tenths of a millimetre to pixels at 96 per inch: 508 units become 192.
            image.setWidth(pic->rect.width() / 254.0 * 96);
            image.setHeight(pic->rect.height() / 254.0 * 96);
            cursor.insertImage(image);
        }
        // The rows lie between the edges, so four edges make three rows. A page without texts
        // still gets one.
        const int rows = std::max(1, int(page.rows.size()) - 1);
        QTextTableFormat tableFormat;
        tableFormat.setBorder(0);
        tableFormat.setCellPadding(1);
        tableFormat.setCellSpacing(0);
        QVector<QTextLength> widths;
        for (int c = 0; c < columns; ++c)
            widths << QTextLength(QTextLength::FixedLength,
                                  (grid.columns()[c + 1] - grid.columns()[c]) / 254.0 * 96);
        tableFormat.setColumnWidthConstraints(widths);
        QTextTable* table = cursor.insertTable(rows, columns, tableFormat);
        for (const LayoutGrid::Cell& c : page.cells) {
            const int rowSpan = std::min(c.rowSpan, rows - c.row);
            const int colSpan = std::min(c.colSpan, columns - c.col);
            // Merging swallows no other text, as the grid's spans stop before occupied cells.
            if (rowSpan > 1 || colSpan > 1)
                table->mergeCells(c.row, c.col, rowSpan, colSpan);
            QTextCharFormat format;
            format.setFont(c.item->font);
            format.setForeground(c.item->color);
            QTextTableCell cell = table->cellAt(c.row, c.col);
            if (c.item->background.isValid()) {
                // Starts from the cell's present format because that also holds the spans set by
                // the merge.
                QTextCharFormat cf = cell.format();
                cf.setBackground(c.item->background);
                cell.setFormat(cf);
            }
            QTextCursor cellCursor = cell.firstCursorPosition();
            QTextBlockFormat block;
            // Only the horizontal part of the alignment is kept. It is set before the text goes
            // in, so that paragraphs made by line breaks inherit it.
            block.setAlignment(c.item->align & Qt::AlignHorizontal_Mask);
            cellCursor.setBlockFormat(block);
            cellCursor.insertText(c.text(), format);
        }
        // insertTable() left the cursor in the first cell; without this move the next page would
        // be nested inside this table.
        cursor.movePosition(QTextCursor::End);
    }
    // The format is given explicitly, so the file name's ending does not choose it.
    QTextDocumentWriter writer(path, "odf");
    if (!writer.write(&text)) {
        *error =
            QStringLiteral("%1: %2").arg(path, writer.device() ? writer.device()->errorString() : QString());
        return false;
    }
    return true;
}

} // namespace report
