// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

// Acts on the modal window the next step opens, once it is up (the action runs inside its event
// loop). When the window up is no T, or none is, *missing is set and whatever is up is closed, so
// that the test goes on and fails instead of hanging.
template <typename T, typename F> void whenModalShown(QObject* context, bool* missing, F action)
{
    QTimer::singleShot(0, context, [missing, action] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w) {
            *missing = true;
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        action(w);
    });
}
