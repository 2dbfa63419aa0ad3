/*
 * Shows the records of one dataset in a table view and keeps the view's current row and the
 * dataset's current record on the same row. A row picked in the grid goes to the dataset through
 * moveTo; a move made in the dataset comes back through followDataset. The m_syncing flag keeps
 * that second path from starting the first again. setDataSource creates the model and the
 * connections, so it has to run before setEditable can reach a model.
 */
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
    m_model = new DatasetModel(m_dataset, this);
    QList<DatasetModel::Column> wanted;
    for (const auto& [field, title] : columns)
        wanted.append({field, title});
    m_model->setColumns(wanted);
    setModel(m_model);
    applyWidths();

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A change made by followDataset, a cleared selection or a row the dataset already
                // stands on must not cause a move.
                if (m_syncing || !current.isValid() || current.row() == m_dataset->recNo())
                    return;
                if (!m_dataset->moveTo(current.row()))
                    followDataset(m_dataset->recNo()); // the move was refused: show where we are
            });
    connect(m_dataset, &Dataset::currentRowChanged, this, &DataGrid::followDataset);
    connect(m_dataset, &Dataset::resetDone, this, [this] {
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

void DataGrid::followDataset(int row)
{
    // A negative row or one past the end leaves the current cell as it was.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    // The user's column is kept; without a current cell column() is -1, which becomes 0.
    const int column = qMax(0, currentIndex().column());
    setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

void DataGrid::applyWidths()
{
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // With 7-pixel digits a column of 10 characters gets 10 * 7 + 12 = 82 pixels; one of 2
    // characters would get 26 and is raised to 40.
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, qMax(40, m_model->columnWidthChars(c) * charWidth + 12));
}
