// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Test stand-in for the dialogs, handed to the screens and dialogs under test: answers from a queue, records
// every message shown, and fails the running test on a dialog nobody expected or on an expected text that
// differs.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        Icon icon;
        QString text;
        Buttons buttons;
    };

    // The next message must show `text` (any text when empty) and is answered with `answer`.
    void expect(const QString& text, Button answer = Button::Ok);
    // The next file or folder dialog returns `path`.
    void expectFile(const QString& path);

    bool allConsumed() const { return m_answers.isEmpty() && m_files.isEmpty(); }
    QStringList texts() const;
    const QList<Shown>& shown() const { return m_shown; }
    int beeps() const { return m_beeps; }
    QString lastFilter() const { return m_lastFilter; } // of the last file dialog
    QString lastProposed() const { return m_lastProposed; } // the folder or file it started at
    void clear() { m_shown.clear(); }

    Button ask(Icon icon, const QString& text, Buttons buttons) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString folderName(const QString& caption, const QString& folder) override;
    void beep() override { ++m_beeps; }

private:
    QQueue<QPair<QString, Button>> m_answers;
    QQueue<QString> m_files;
    QList<Shown> m_shown;
    int m_beeps = 0;
    QString m_lastProposed;
    QString m_lastFilter;
};
