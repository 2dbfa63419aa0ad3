// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Screens.h"

#include "MainWindow.h"
#include "data/DataModule.h"
#include "widgets/Dialogs.h"
#include "screens/exams/ExamDefinitionsScreen.h"
#include "screens/reading/ReadingWindow.h"
#include "logic/reports/ReportModule.h"
#include "screens/reports/ReportsScreen.h"
#include "screens/settings/SettingsScreen.h"
#include "screens/students/StudentsScreen.h"

#include <memory>

void registerScreens(MainWindow& window, DataModule* dm, ReportModule* reports)
{
    window.setDataModule(dm);
    Dialogs& dialogs = window.dialogs();
    const ProgramIdentity program = window.program();
    window.registerScreen(Screen::ExamDefinitions,
                          [dm, &dialogs] { return new ExamDefinitionsScreen(dm, dialogs); });
    window.registerScreen(Screen::Reading,
                          [dm, &dialogs, program] { return new ReadingWindow(dm, dialogs, program); });
    // The column the student import marks is kept for the whole run, across openings of the screen.
    const auto importColumn = std::make_shared<int>(0);
    window.registerScreen(Screen::Students, [dm, reports, &dialogs, importColumn] {
        auto* screen = new StudentsScreen(dm, dialogs);
        screen->keepImportColumnIn(importColumn.get());
        // Printing cards moves the register to each student printed: the open list follows.
        QObject::connect(reports, &ReportModule::studentFollowed, screen, &StudentsScreen::showStudent);
        return screen;
    });
    window.registerScreen(Screen::Settings, [dm, &dialogs] { return new SettingsScreen(dm, dialogs); });
    window.registerScreen(Screen::Reports,
                          [reports, &dialogs] { return new ReportsScreen(reports, dialogs); });
}
