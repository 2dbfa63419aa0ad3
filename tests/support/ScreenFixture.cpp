// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenFixture.h"

// Builds and takes down what a screen test works on. startFixture() has to come first, because
// finishFixture() and sql() use the objects it makes. Subjects go in through the data module's
// table, and the first one refused ends the start.
bool ScreenFixture::startFixture(const QStringList& subjects)
{
    dialogs = std::make_unique<ScriptedDialogs>();
    db = std::make_unique<TempDatabase>();
    if (!db->start())
        return false;
    DataTable* table = dm()->subjects;
    for (const QString& name : subjects) {
        if (!table->append() || !table->setValue(u"DersAdi", name) || !table->post())
            return false;
    }
    return true;
}

bool ScreenFixture::finishFixture()
{
    // Read before the reset, because the queues go away with the dialogs.
    const bool consumed = dialogs->allConsumed();
    db.reset();
    dialogs.reset();
    return consumed;
}

QSqlQuery ScreenFixture::sql(const QString& statement) const
{
    QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
    if (!q.exec(statement))
        qWarning("%s", qPrintable(statement));
    return q;
}
