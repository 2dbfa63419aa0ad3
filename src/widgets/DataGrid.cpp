// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DataGrid.h"

#include "data/DataSource.h"
#include "data/Dataset.h"
#include "data/DatasetModel.h"

#include <QHeaderView>

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void DataGrid::setDataSource(DataSource* source, const QList<QPair<QString, QString>>& columns)
{
    m_dataset = source->dataset();
    // While rows come and go the view may move its cursor on its own; that must not move the
    // dataset. Connected before the model, so these run before the view hears of the change.
    for (auto signal : {&Dataset::rowAboutToBeInserted, &Dataset::rowAboutToBeRemoved})
        connect(m_dataset, signal, this, [this] { m_syncing = true; });
    connect(m_dataset, &Dataset::aboutToReset, this, [this] { m_syncing = true; });
    m_model = new DatasetModel(m_dataset, this);
    QList<DatasetModel::Column> wanted;
    for (const auto& [field, title] : columns)
        wanted.append({field, title});
    m_model->setColumns(wanted);
    setModel(m_model);
    applyWidths();

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_syncing || !current.isValid() || current.row() == m_dataset->recNo())
                    return;
                if (!m_dataset->moveTo(current.row()))
                    followDataset(m_dataset->recNo()); // the move was refused: show where we are
            });
    for (auto signal : {&Dataset::rowInserted, &Dataset::rowRemoved}) {
        connect(m_dataset, signal, this, [this] {
            m_syncing = false;
            followDataset(m_dataset->recNo());
        });
    }
    connect(m_dataset, &Dataset::currentRowChanged, this, &DataGrid::followDataset);
    connect(m_dataset, &Dataset::resetDone, this, [this] {
        m_syncing = false;
        applyWidths();
        followDataset(m_dataset->recNo());
    });
    followDataset(m_dataset->recNo());
}

void DataGrid::setEditable(bool editable)
{
    if (m_model)
        m_model->setEditable(editable);
    // Not on a change of the current cell: following the dataset must never open an editor.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
}

void DataGrid::commitOpenEditor()
{
    // Cell editors live on the viewport; a click on a button that takes no focus leaves them open.
    const auto editors = viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* editor : editors) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::followDataset(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    const int column = qMax(0, currentIndex().column());
    setCurrentIndex(m_model->index(row, column));
    m_syncing = wasSyncing;
}

void DataGrid::applyWidths()
{
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, qMax(40, m_model->columnWidthChars(c) * charWidth + 12));
}
