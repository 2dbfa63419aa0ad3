// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class Dialogs;
class DataGrid;
class ReportModule;

// The chooser of stored report designs: the designs of the current report kind in a grid, with
// new, change, copy, delete, run and close. Enter or a double-click picks the row under the
// cursor as the design in use and closes the window.
class DesignChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit DesignChooserDialog(ReportModule* reports, Dialogs& dialogs, QWidget* parent = nullptr);

    void newDesign();
    void changeDesign();
    void copyDesign();
    void deleteDesign();
    void runDesign();
    void chooseDesign();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dialogs& m_dialogs;
    ReportModule* m_reports;
    DataGrid* m_grid = nullptr;
};
