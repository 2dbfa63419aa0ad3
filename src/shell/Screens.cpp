// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Screens.h"

#include "MainWindow.h"
#include "data/DataModule.h"
#include "screens/exams/ExamDefinitionsScreen.h"
#include "screens/reading/ReadingWindow.h"
#include "logic/reports/ReportModule.h"
#include "screens/reports/ReportsScreen.h"
#include "screens/settings/SettingsScreen.h"
#include "screens/students/StudentsScreen.h"

void registerScreens(MainWindow& window, DataModule* dm, ReportModule* reports)
{
    window.setDataModule(dm);
    window.registerScreen(Screen::ExamDefinitions, [dm] { return new ExamDefinitionsScreen(dm); });
    window.registerScreen(Screen::Reading, [dm] { return new ReadingWindow(dm); });
    window.registerScreen(Screen::Students, [dm, reports] {
        auto* screen = new StudentsScreen(dm);
        // Printing cards moves the register to each student printed: the open list follows.
        QObject::connect(reports, &ReportModule::studentFollowed, screen, &StudentsScreen::showStudent);
        return screen;
    });
    window.registerScreen(Screen::Settings, [dm] { return new SettingsScreen(dm); });
    window.registerScreen(Screen::Reports, [reports] { return new ReportsScreen(reports); });
}
