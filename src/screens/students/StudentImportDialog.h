// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/SpreadsheetImportDialog.h"

class DataModule;
class DataTable;

// The student import window: the user picks a spreadsheet, sees the chosen sheet in a numbered
// preview grid, types the column of each student field and the first and last row, and starts the
// transfer into the shared students table (rules in StudentImport). The cells the number boxes
// point at are marked in the grid. Modal, made for each use.
class StudentImportDialog : public SpreadsheetImportDialog {
    Q_OBJECT
public:
    // Imports into rows of its own. `markedColumn` holds the column marked in the grid: the one whose
    // box was last changed or entered (0 marks nothing). The caller keeps it, so the window opens
    // again with the column it had.
    StudentImportDialog(DataModule* dm, Dialogs& dialogs, int& markedColumn, QWidget* parent = nullptr);
    // Imports into `students`, the student screen's rows (a table without a parent becomes the
    // window's own).
    StudentImportDialog(DataModule* dm, DataTable* students, Dialogs& dialogs, int& markedColumn,
                        QWidget* parent = nullptr);

    int currentColumn() const { return m_markedColumn; }

private:
    int& m_markedColumn;
};
