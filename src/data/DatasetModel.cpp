// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DatasetModel.h"

#include "DataTable.h"

// Translates the dataset's signals into the begin and end calls that Qt's item models require, and
// answers views straight from the dataset without copying rows. Model columns are mapped to
// dataset fields by resolveColumns(), which runs again at each reset because the fields may have
// changed. Edits go back through the dataset's cursor, and the repaint comes from its rowChanged
// signal. The dataset is not owned and must outlive the calls made on the model.
DatasetModel::DatasetModel(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
{
    resolveColumns();
    connect(dataset, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    connect(dataset, &Dataset::resetDone, this, [this] {
        resolveColumns();
        endResetModel();
    });
    connect(dataset, &Dataset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset, &Dataset::rowInserted, this, [this] { endInsertRows(); });
    connect(dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &Dataset::rowRemoved, this, [this] { endRemoveRows(); });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DatasetModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_wanted = columns;
    resolveColumns();
    endResetModel();
}

// Fills m_fieldOf and m_titles in parallel, so both must always grow together. With three fields
// of which field 1 is hidden, the map is {0, 2} and model column 1 shows field 2. Callers run it
// inside a model reset because the column count can change.
void DatasetModel::resolveColumns()
{
    m_fieldOf.clear();
    m_titles.clear();
    if (m_wanted.isEmpty()) {
        for (int i = 0; i < m_dataset->fieldCount(); ++i) {
            if (!m_dataset->field(i).hidden) {
                m_fieldOf << i;
                m_titles << m_dataset->field(i).label();
            }
        }
        return;
    }
    for (const Column& c : m_wanted) {
        const int i = m_dataset->fieldIndex(c.field);
        // A chosen field the dataset does not have is skipped, so later columns move left. It
        // stays in m_wanted and is looked up again at the next reset.
        if (i < 0)
            continue;
        m_fieldOf << i;
        m_titles << (c.title.isEmpty() ? m_dataset->field(i).label() : c.title);
    }
}

// The column must be a valid model column: value() yields 0 for any other, which would name the
// first field.
QString DatasetModel::columnField(int column) const
{
    return m_dataset->fieldName(m_fieldOf.value(column));
}

int DatasetModel::columnWidthChars(int column) const
{
    return m_dataset->field(m_fieldOf.value(column)).displayWidth();
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a table have no children.
    return parent.isValid() || !m_dataset->isOpen() ? 0 : m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fieldOf.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int field = m_fieldOf[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return m_dataset->textAt(index.row(), field);
    case Qt::EditRole:
        // The editor gets the typed value, while the display role above gives formatted text.
        return m_dataset->valueAt(index.row(), field);
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_titles.value(section);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only a DataTable can be written to, so other datasets stay read-only even when the model is
    // set editable.
    if (index.isValid() && m_editable && qobject_cast<DataTable*>(m_dataset))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    auto* table = qobject_cast<DataTable*>(m_dataset);
    if (!table || !m_editable || role != Qt::EditRole || !index.isValid())
        return false;
    // An editor closed without a change leaves the row alone.
    if (m_dataset->textAt(index.row(), m_fieldOf[index.column()]) == value.toString())
        return true;
    // The order matters: moveTo() leaves any other open row first and can fail, and edit() then
    // opens the target. The value is written to the dataset's current row, not to the index,
    // because leaving a row may have shifted the rows. The row is not posted here.
    if (!table->moveTo(index.row()) || !table->edit())
        return false;
    return table->setValue(table->fieldName(m_fieldOf[index.column()]), value);
}
