// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptedDialogs.h"

#include <QTest>

// Plays back prepared answers in the order they were queued, with one queue for messages and
// another for files. Save and folder dialogs go through openFileName(), so they draw on the same
// file queue. A surprise is reported with qFail, which marks the test as failed but returns, so
// the caller still gets an answer and can go on.
void ScriptedDialogs::expect(const QString& text, Button answer)
{
    m_answers.enqueue({text, answer});
}

void ScriptedDialogs::expectFile(const QString& path)
{
    m_files.enqueue(path);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    for (const Shown& s : m_shown)
        list << s.text;
    return list;
}

Dialogs::Button ScriptedDialogs::ask(Icon icon, const QString& text, Buttons buttons)
{
    m_shown.append({icon, text, buttons});
    // Falls back to Ok where the message offers it, otherwise to No.
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: ") + text), __FILE__, __LINE__);
        return buttons.testFlag(Button::Ok) ? Button::Ok : Button::No;
    }
    const auto [expected, answer] = m_answers.dequeue();
    // The entry is used up even when the text differs, so later messages still meet their own
    // entries.
    if (!expected.isEmpty() && expected != text) {
        QTest::qFail(qPrintable(QStringLiteral("dialog shows \"%1\", expected \"%2\"").arg(text, expected)),
                     __FILE__, __LINE__);
    }
    return answer;
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    m_lastFilter = filter;
    m_lastProposed = folder;
    if (m_files.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected file dialog: ") + caption), __FILE__, __LINE__);
        return {};
    }
    return m_files.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return openFileName(caption, folder, filter);
}

QString ScriptedDialogs::folderName(const QString& caption, const QString& folder)
{
    return openFileName(caption, folder, QString());
}
