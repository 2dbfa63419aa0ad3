// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

class Dialogs;
class QTextBrowser;

// The user guide, shipped with the program as an HTML page and shown here without a network: the
// "Yardım" button opens it at its contents, F1 at the section of the window it was pressed in.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    QString section() const;
    QTextBrowser* browser() const { return m_browser; }

private:
    friend class HelpGuide;
    Dialogs& m_dialogs;

    HelpWindow(const QString& guidePath, Dialogs& dialogs, QWidget* parent);
    void go(const QString& section);
    void openInBrowser();

    QString m_guidePath;
    QTextBrowser* m_browser = nullptr;
};

// The guide of one main window: its one help window, and the F1 key.
class HelpGuide : public QObject {
    Q_OBJECT
public:
    // `sharedFolder` holds the guide; the main window owns this object.
    HelpGuide(QWidget* mainWindow, const QString& sharedFolder, Dialogs& dialogs);

    // Shows the guide at `section` (its contents when empty) in the one help window, and returns it;
    // null, after saying so, when the guide is missing. It opens over the main window, or, while a
    // dialog holds the program, over that dialog, where it can be used.
    HelpWindow* showSection(const QString& section);
    // F1 in any window of the program opens the guide at that window's section, for as long as
    // the main window lives.
    void installKey();

private:
    QWidget* m_mainWindow;
    QString m_sharedFolder;
    Dialogs& m_dialogs;
    QPointer<HelpWindow> m_window;
};
