// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/ProgramIdentity.h"

#include <memory>

class AutomaticBackups;
class DataFolderLock;
class DataModule;
class Dialogs;
class MainWindow;
class ReportModule;

// The program's start, in order: where the program stands and the version file, the update check,
// the main window, the Data folder (made from the shipped database where the program is
// installed), the data module with its folder lock and automatic backups, the report module and
// the screens. It owns what it makes; the main window goes first when it ends.
class ProgramStart {
public:
    struct Options {
        QString programFolder; // empty: the executable's folder
        bool updateCheck = true;
    };

    ProgramStart(Dialogs& dialogs, Options options);
    ~ProgramStart();

    // Runs the start. False when the program ends here: a newly installed version has been started
    // (exit status 0) or the Data folder could not be made (exit status 1).
    bool run();
    int exitStatus() const { return m_exitStatus; }

    const ProgramIdentity& program() const { return m_program; }
    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    // Shows the main window at the screen's size, maximised.
    void showMainWindow();

private:
    Dialogs& m_dialogs;
    Options m_options;
    ProgramIdentity m_program;
    int m_exitStatus = 0;
    std::unique_ptr<DataModule> m_dataModule;
    std::unique_ptr<DataFolderLock> m_dataLock;
    std::unique_ptr<AutomaticBackups> m_backups;
    std::unique_ptr<ReportModule> m_reportModule;
    std::unique_ptr<MainWindow> m_mainWindow;
};
