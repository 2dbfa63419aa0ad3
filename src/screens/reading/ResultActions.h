// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class ControlColumn;
class DataModule;
class Dialogs;
class ScanningSession;
class QWidget;

// What the reading window does to the chosen exam's results when the teacher asks: delete the
// current one, delete them all, or export them as text. Each asks first, and needs a subject and
// an exam chosen; scanning stops before anything is changed.
class ResultActions : public QObject {
    Q_OBJECT
public:
    ResultActions(DataModule& dm, ScanningSession& session, Dialogs& dialogs, ControlColumn& controls,
                  QWidget* window);

    // False after telling the teacher what to choose first; its list opens while the window shows.
    bool checkSelection();
    void deleteOne();
    void deleteAll();
    void exportResults();

signals:
    void aboutToAct(); // the teacher asked for an action on the chosen results: scanning stops
    void changed();    // results were deleted

private:
    DataModule& m_dm;
    ScanningSession& m_session;
    Dialogs& m_dialogs;
    ControlColumn& m_controls;
    QWidget* m_window;
};
