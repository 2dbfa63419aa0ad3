// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dialogs.h"

#include <QCoreApplication>
#include <QTimer>

void Dialogs::reportError(const QString& text)
{
    if (m_shownThisTurn->contains(text))
        return;
    if (m_shownThisTurn->isEmpty() && QCoreApplication::instance()) {
        const std::weak_ptr<QSet<QString>> shown = m_shownThisTurn;
        QTimer::singleShot(0, QCoreApplication::instance(), [shown] {
            if (const auto set = shown.lock())
                set->clear();
        });
    }
    m_shownThisTurn->insert(text);
    error(text);
}

Dialogs::Button ConsoleDialogs::ask(Icon, const QString& text, Buttons buttons)
{
    qWarning("%s", qPrintable(text));
    return buttons.testFlag(Button::Ok) ? Button::Ok : Button::No;
}
