// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The cells of one worksheet as displayed texts, addressed by column and row counted from 1.
// Only cells with text are kept; a missing cell reads as empty text. The used range spans the
// cells that show something.
class SheetCells {
public:
    // Largest sheet a reader accepts, as in the common spreadsheet programs.
    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;

    void setText(int column, int row, const QString& text);
    QString text(int column, int row) const;

    struct Position {
        int column;
        int row;
    };
    // The cells that show something, row by row, each row left to right.
    QList<Position> positionsInOrder() const;

    bool isEmpty() const { return m_cells.isEmpty(); }
    qsizetype cellCount() const { return m_cells.size(); }
    // The used range; all four are 0 on an empty sheet.
    int firstRow() const { return m_firstRow; }
    int lastRow() const { return m_lastRow; }
    int firstColumn() const { return m_firstColumn; }
    int lastColumn() const { return m_lastColumn; }

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

private:
    static quint64 key(int column, int row) { return (quint64(quint32(row)) << 32) | quint32(column); }

    QHash<quint64, QString> m_cells;
    QString m_name;
    int m_firstRow = 0;
    int m_lastRow = 0;
    int m_firstColumn = 0;
    int m_lastColumn = 0;
};
