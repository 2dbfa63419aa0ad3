// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScriptedDialogs.h"
#include "TempDatabase.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QStringList>
#include <QToolButton>

#include <memory>

// What a test of a record screen starts from, for its test class to derive from after QObject: the
// scripted message service, a freshly installed database with a data module on it and the subjects
// the test names; and the screen's widgets looked up by their object names.
class ScreenFixture {
protected:
    // For init(): false when the database did not start or a subject was not stored.
    bool startFixture(const QStringList& subjects = {});
    // For cleanup(): false when a scripted answer or file was left unused. The database goes first,
    // then the message service it reported to.
    bool finishFixture();

    DataModule* dm() const { return db->dm(); }
    // The first column of the first row a statement selects.
    QVariant stored(const QString& sql) const { return TempDatabase::value(dm(), sql); }
    // Runs a statement on the data module's connection (a failed one is said in the test's output).
    QSqlQuery sql(const QString& statement) const;

    // The named widget below `w`; a name the screen does not have ends the test program.
    template <typename T = QLineEdit> static T* child(QWidget& w, const char* name)
    {
        T* found = w.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    static void click(QWidget& w, const char* name) { child<QToolButton>(w, name)->click(); }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TempDatabase> db;
};
