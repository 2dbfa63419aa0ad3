// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Screens.h"

#include "MainWindow.h"
#include "data/DataModule.h"
#include "exams/ExamDefinitionsScreen.h"
#include "reading/ReadingWindow.h"
#include "reports/ReportModule.h"
#include "reports/ReportsScreen.h"
#include "settings/SettingsScreen.h"
#include "students/StudentsScreen.h"

// Hands the window its database and one factory per screen, so no screen is built here, only when
// its factory runs. The factories hold plain copies of the two pointers, so both modules must
// outlive the last screen opened.
void registerScreens(MainWindow& window, DataModule* dm, ReportModule* reports)
{
    window.setDataModule(dm);
    window.registerScreen(Screen::ExamDefinitions, [dm] { return new ExamDefinitionsScreen(dm); });
    window.registerScreen(Screen::Reading, [dm] { return new ReadingWindow(dm); });
    window.registerScreen(Screen::Students, [dm] { return new StudentsScreen(dm); });
    window.registerScreen(Screen::Settings, [dm] { return new SettingsScreen(dm); });
    // Unlike the other factories, this one captures only the report module, not the database.
    window.registerScreen(Screen::Reports, [reports] { return new ReportsScreen(reports); });
}
