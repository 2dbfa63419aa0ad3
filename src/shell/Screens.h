// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class DataModule;
class MainWindow;
class ReportModule;

// Tells the main window how to create each screen, on these modules with the main window's dialogs
// and program place, and which database holds the entry password.
void registerScreens(MainWindow& window, DataModule* dm, ReportModule* reports);
