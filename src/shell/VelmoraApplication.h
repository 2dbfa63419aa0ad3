// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

class Dialogs;
class QTranslator;

// The application object: Turkish locale, the program's font, and the last line of defence that
// turns an error escaping an event handler into a message instead of ending the program.
class VelmoraApplication : public QApplication {
    Q_OBJECT
public:
    VelmoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Where notify() reports such errors; until set they go to the error output.
    void setErrorDialogs(Dialogs* dialogs) { m_errorDialogs = dialogs; }

    // Qt's own Turkish translation, for the texts Qt draws itself: the file, print and page
    // dialogs, the buttons of message boxes, the context menus of text fields. Null when it is
    // not installed.
    static QTranslator* installQtTranslation(QCoreApplication* app);

private:
    void reportError(const QString& text);

    Dialogs* m_errorDialogs = nullptr;
};
