// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetCsv.h"

namespace SheetCsv {

QString toCsv(const SheetCells& sheet)
{
    QString out;
    int row = 1;      // the line being written
    int lastColumn = 0; // the column last written on it
    for (const SheetCells::Position& at : sheet.positionsInOrder()) {
        if (at.row > row) {
            out += QString(at.row - row, u'\n');
            row = at.row;
            lastColumn = 0;
        }
        out += QString(at.column - qMax(lastColumn, 1), u';');
        lastColumn = at.column;
        QString text = sheet.text(at.column, at.row);
        if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
            text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
        out += text;
    }
    if (!sheet.isEmpty())
        out += u'\n';
    return out;
}

} // namespace SheetCsv
