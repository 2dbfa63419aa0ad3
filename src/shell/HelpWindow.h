// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QTextBrowser;

// The user guide, shipped with the program as an HTML page and shown here without a network: the
// "Yardım" button opens it at its contents, F1 at the section of the window it was pressed in.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the guide at `section` (its contents when empty) in the one help window, and returns it;
    // null, after saying so, when the guide is missing. It opens over the main window, or, while a
    // dialog holds the program, over that dialog, where it can be used.
    static HelpWindow* showSection(const QString& section, QWidget* mainWindow);
    // F1 in any window of the program opens the guide at that window's section, for as long as
    // the main window lives.
    static void installKey(QWidget* mainWindow);

    QString section() const;
    QTextBrowser* browser() const { return m_browser; }

private:
    HelpWindow(const QString& guidePath, QWidget* parent);
    void go(const QString& section);
    void openInBrowser();

    QString m_guidePath;
    QTextBrowser* m_browser = nullptr;
};
