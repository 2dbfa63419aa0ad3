// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dialogs.h"

#include <QCoreApplication>
#include <QSet>
#include <QTimer>

namespace {

// Until an implementation is installed, messages go to the error output.
class StderrDialogs final : public Dialogs {
public:
    Button ask(Icon, const QString& text, Buttons buttons) override
    {
        qWarning("%s", qPrintable(text));
        return buttons.testFlag(Button::Ok) ? Button::Ok : Button::No;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void beep() override {}
};

StderrDialogs g_fallback;
Dialogs* g_dialogs = &g_fallback;
QSet<QString> g_shownThisTurn;

} // namespace

Dialogs& dialogs()
{
    return *g_dialogs;
}

Dialogs* setDialogs(Dialogs* implementation)
{
    Dialogs* previous = g_dialogs;
    g_dialogs = implementation ? implementation : &g_fallback;
    return previous == &g_fallback ? nullptr : previous;
}

void reportError(const QString& text)
{
    if (g_shownThisTurn.contains(text))
        return;
    if (g_shownThisTurn.isEmpty() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { g_shownThisTurn.clear(); });
    g_shownThisTurn.insert(text);
    dialogs().error(text);
}
