// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>

class Dataset;

// Adapts a dataset to item views: one row per dataset row (a row being appended included), the
// columns of its grid (every field not marked hidden) or a chosen list. Editing a cell moves the
// dataset to that row, puts it into editing and writes the field.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title; // empty: the field's grid label
    };

    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return m_dataset; }
    void setColumns(const QList<Column>& columns); // empty: the dataset's grid columns
    void setEditable(bool editable) { m_editable = editable; }
    QString columnField(int column) const;
    int columnWidthChars(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void resolveColumns();

    Dataset* m_dataset;
    QList<Column> m_wanted;
    QVector<int> m_fieldOf;      // dataset column of each model column
    QVector<QString> m_titles;
    bool m_editable = false;
};
