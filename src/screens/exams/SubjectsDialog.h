// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class DataGrid;
class DataNavigator;
class DataModule;

// The subjects window: the names every subject box offers, added, changed and deleted in place.
class SubjectsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SubjectsDialog(DataModule* dm, QWidget* parent = nullptr);

    void done(int result) override; // a changed row is written on closing, an empty new one dropped

private:
    DataModule* m_dm;
    DataNavigator* m_navigator;
    DataGrid* m_grid;
};
