// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetCells.h"

#include <algorithm>

void SheetCells::setText(int column, int row, const QString& text)
{
    if (column < 1 || row < 1 || column > maxColumns || row > maxRows)
        return;
    if (text.isEmpty()) {
        m_cells.remove(key(column, row)); // the used range may then be wider than needed; harmless
        return;
    }
    if (m_cells.isEmpty()) {
        m_firstRow = m_lastRow = row;
        m_firstColumn = m_lastColumn = column;
    } else {
        m_firstRow = qMin(m_firstRow, row);
        m_lastRow = qMax(m_lastRow, row);
        m_firstColumn = qMin(m_firstColumn, column);
        m_lastColumn = qMax(m_lastColumn, column);
    }
    m_cells.insert(key(column, row), text);
}

QString SheetCells::text(int column, int row) const
{
    if (column < 1 || row < 1)
        return QString();
    return m_cells.value(key(column, row));
}

QList<SheetCells::Position> SheetCells::positionsInOrder() const
{
    QList<quint64> keys = m_cells.keys();
    std::sort(keys.begin(), keys.end()); // the row is the high half of a key
    QList<Position> positions;
    positions.reserve(keys.size());
    for (const quint64 k : std::as_const(keys))
        positions.append({int(quint32(k)), int(k >> 32)});
    return positions;
}
