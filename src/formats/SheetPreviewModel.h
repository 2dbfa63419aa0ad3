// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetCells.h"

#include <QAbstractTableModel>

// The preview of an import window: the cells of one sheet as they are displayed, in a fixed grid of
// 999 rows and 31 columns whose headers carry the sheet's row and column numbers, so the numbers a
// user types in the window are the numbers he reads on the grid. One column can be marked between
// two rows: the cells that a transfer will read.
class SheetPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int rows = 999;
    static constexpr int columns = 31;

    explicit SheetPreviewModel(QObject* parent = nullptr);

    void setSheet(const SheetCells& sheet);
    void clear();
    const SheetCells& sheet() const { return m_sheet; }

    // Marks the cells of `column` from `firstRow` to `lastRow` (all counted from 1); column 0 marks none.
    void setMarked(int column, int firstRow, int lastRow);
    bool isMarked(int column, int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SheetCells m_sheet;
    int m_markedColumn = 0;
    int m_markedFirstRow = 0;
    int m_markedLastRow = 0;
};
