// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFlags>
#include <QSet>
#include <QString>

#include <memory>

// The one way the program talks to the user through message boxes, confirmations, beeps and file
// dialogs. The program makes the real implementation at start and hands it to the main window,
// which hands it to every screen and dialog it opens; tests hand them a scripted one that records
// every text and answers from a queue.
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

    // The handler of errors nobody expected (database, file, conversion errors): shows the error's
    // own text and lets the program go on. The same text reported again before the event loop
    // turns is shown once.
    void reportError(const QString& text);

private:
    // Shared with the timer that empties it, which may fire after this object is gone.
    std::shared_ptr<QSet<QString>> m_shownThisTurn = std::make_shared<QSet<QString>>();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dialogs::Buttons)

inline bool Dialogs::confirmYesNo(const QString& text)
{
    return ask(Icon::Question, text, Button::Yes | Button::No) == Button::Yes;
}

// Messages to the error output and no files chosen: for the command-line tools, and for tests
// that do not script the dialogs.
class ConsoleDialogs final : public Dialogs {
public:
    Button ask(Icon icon, const QString& text, Buttons buttons) override;
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void beep() override {}
};
