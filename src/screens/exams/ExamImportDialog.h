// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/SpreadsheetImportDialog.h"

class DataModule;

// The exam import window: the user picks a spreadsheet, sees the chosen sheet in a numbered
// preview grid, says in which columns the code, the description and the first answer stand and
// which rows to take, and starts the transfer into the exams table (rules in ExamImport).
// Modal, made for each use; it closes when the transfer has run to its end.
class ExamImportDialog : public SpreadsheetImportDialog {
    Q_OBJECT
public:
    ExamImportDialog(DataModule* dm, Dialogs& dialogs, QWidget* parent = nullptr);
};
