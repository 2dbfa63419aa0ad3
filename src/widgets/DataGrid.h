// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTableView>

class DataSource;
class Dataset;
class DatasetModel;

// A grid bound to a data source: it shows the dataset's grid columns (or a chosen list) and keeps
// its current row and the dataset's current row the same, both ways, so every grid over one
// dataset follows the same row.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // columns: pairs of field name and title (empty title: the field's grid label).
    void setDataSource(DataSource* source, const QList<QPair<QString, QString>>& columns = {});
    DatasetModel* datasetModel() const { return m_model; }
    void setEditable(bool editable);
    // Writes what an open cell editor holds into the dataset and closes the editor.
    void commitOpenEditor();

private:
    void followDataset(int row);
    void applyWidths();

    DatasetModel* m_model = nullptr;
    Dataset* m_dataset = nullptr;
    bool m_syncing = false;
};
