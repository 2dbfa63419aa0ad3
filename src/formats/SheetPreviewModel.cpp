// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetPreviewModel.h"

#include <QBrush>
#include <QColor>

// Offers a sheet's texts to a Qt table view as a read-only grid whose size doesn't depend on the
// sheet, with one column's range of rows highlighted. Model indexes count from 0, sheet cells and
// marks from 1. setSheet() resets the views but leaves the mark in place.
SheetPreviewModel::SheetPreviewModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void SheetPreviewModel::setSheet(const SheetCells& sheet)
{
    beginResetModel();
    m_sheet = sheet;
    endResetModel();
}

void SheetPreviewModel::clear()
{
    setSheet(SheetCells());
}

// A column below 1 removes the mark, as isMarked() then matches nothing.
void SheetPreviewModel::setMarked(int column, int firstRow, int lastRow)
{
    if (column == m_markedColumn && firstRow == m_markedFirstRow && lastRow == m_markedLastRow)
        return;
    const int oldColumn = m_markedColumn;
    m_markedColumn = column;
    m_markedFirstRow = firstRow;
    m_markedLastRow = lastRow;
    // The old column must lose its colour and the new one gain it. Each is announced over its full
    // height, which covers both the former and the new rows.
    for (int c : {oldColumn, column}) {
        if (c >= 1 && c <= columns)
            emit dataChanged(index(0, c - 1), index(rows - 1, c - 1), {Qt::BackgroundRole});
    }
}

bool SheetPreviewModel::isMarked(int column, int row) const
{
    // Both ends belong to the mark: rows 2 to 4 colour three cells.
    return column >= 1 && column == m_markedColumn && row >= m_markedFirstRow && row <= m_markedLastRow;
}

int SheetPreviewModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a flat table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows;
}

int SheetPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant SheetPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QString text = m_sheet.text(column, row);
        // An empty cell gives no value at all, so no empty tooltip appears.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::BackgroundRole:
        return isMarked(column, row) ? QVariant(QBrush(QColor(Qt::yellow))) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SheetPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns are headed by numbers like the rows, starting at 1.
    if (role == Qt::DisplayRole)
        return QString::number(section + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant(orientation == Qt::Vertical ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    return {};
}
