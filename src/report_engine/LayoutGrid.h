// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportDocument.h"

namespace report {

// The layout of a document as a grid, for the exporters that write cells (spreadsheet, CSV,
// plain text, ODT): columns from the left and right edges of every text over the whole document,
// rows from the top and bottom edges on each page; each text becomes a cell spanning the grid
// lines it covers. Edges closer than a millimetre and a half are one line. Cells never overlap and
// no text is lost: a text whose cell is taken moves to the next free cell of its row, or joins the
// text there when the row has none; spans stop before a cell another text occupies.
class LayoutGrid {
public:
    struct Cell {
        int row = 0, col = 0, rowSpan = 1, colSpan = 1;
        const Primitive* item = nullptr;
        QStringList joined; // texts that had no cell of their own in this row, written after it
        QString text() const
        {
            return joined.isEmpty() ? item->text()
                                    : (QStringList{item->text()} + joined).join(QLatin1Char(' '));
        }
    };
    struct Page {
        QVector<qreal> rows; // edges
        QVector<Cell> cells; // by row, then column
        QVector<const Primitive*> pictures;
    };

    explicit LayoutGrid(const ReportDocument& doc);
    const QVector<qreal>& columns() const { return m_columns; } // edges
    const QVector<Page>& pages() const { return m_pages; }
    int columnOf(qreal x) const { return indexOf(m_columns, x); }
    static int indexOf(const QVector<qreal>& edges, qreal v);

private:
    QVector<qreal> m_columns;
    QVector<Page> m_pages;
};

} // namespace report
