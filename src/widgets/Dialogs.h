// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFlags>
#include <QString>

// The one way the program talks to the user through message boxes, confirmations, beeps and file
// dialogs. Screens call dialogs(); the application installs the real implementation and tests a
// scripted one that records every text and answers from a queue.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Button { None = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    virtual ~Dialogs() = default;

    // Shows a message and returns the button pressed.
    virtual Button ask(Icon icon, const QString& text, Buttons buttons) = 0;
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString folderName(const QString& caption, const QString& folder) = 0;
    virtual void beep() = 0;

    // A plain message: OK button, no icon.
    void message(const QString& text) { ask(Icon::None, text, Button::Ok); }
    void error(const QString& text) { ask(Icon::Error, text, Button::Ok); }
    // A question with Yes and No; true on Yes.
    bool confirmYesNo(const QString& text);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dialogs::Buttons)

inline bool Dialogs::confirmYesNo(const QString& text)
{
    return ask(Icon::Question, text, Button::Yes | Button::No) == Button::Yes;
}

Dialogs& dialogs();
// Installs the implementation; the caller keeps ownership. Returns the previous one.
Dialogs* setDialogs(Dialogs* implementation);

// The application-level handler of errors nobody expected (database, file, conversion errors):
// shows the error's own text and lets the program go on. The same text reported again before the
// event loop turns is shown once.
void reportError(const QString& text);
