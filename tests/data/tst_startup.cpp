// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The data module's start-up on damaged installations: one message with the engine's own text,
// the failing table and those after it stay closed, and a later access reports an error.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"

#include <QDir>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void missingDataFolder()
    {
        TempDatabase db(false);
        QVERIFY(!db.start());
        QCOMPARE(db.errors().size(), 1);
        QVERIFY2(db.errors().first().contains(QStringLiteral("unable to open database file")),
                 qPrintable(db.errors().first()));
        for (DataTable* t : db.dm()->tablesInOrder())
            QVERIFY(!t->isOpen());
        QVERIFY(!QDir(db.programFolder() + QStringLiteral("Data")).exists()); // nothing created

        // A later access fails with a message instead of a crash.
        QVERIFY(!db.dm()->exams->first());
        QVERIFY(db.dm()->exams->text(u"Ders").isEmpty());
        QVERIFY(!db.dm()->exams->append());
        QCOMPARE(db.errors().size(), 4);
        QVERIFY(db.errors().last().contains(QStringLiteral("TSnvTanim")));
    }

    void missingTableStopsTheSequence()
    {
        TempDatabase db;
        QVERIFY(db.dropTable(QStringLiteral("Frekans")));
        QVERIFY(!db.start());
        QCOMPARE(db.errors().size(), 1);
        QVERIFY2(db.errors().first().contains(QStringLiteral("Frekans"), Qt::CaseInsensitive),
                 qPrintable(db.errors().first()));
        bool reached = false;
        for (DataTable* t : db.dm()->tablesInOrder()) {
            reached = reached || t == db.dm()->frequencies;
            QCOMPARE(t->isOpen(), !reached);
        }
    }

    void closedTableErrorsReachTheUserOnce()
    {
        ScriptedDialogs dialogs;
        TempDatabase db(false);
        dialogs.expect(QString());
        DataModule dm;
        QObject::connect(&dm, &DataModule::errorOccurred, &dm,
                         [&dialogs](const QString& text) { dialogs.reportError(text); });
        QVERIFY(!dm.start(db.programFolder()));
        QCoreApplication::processEvents();
        // The same failure repeated inside one event turn shows once.
        dialogs.expect(QString());
        dm.settings->text(u"ACK3");
        dm.settings->text(u"ACK3");
        QCOMPARE(dialogs.shown().size(), 2);
        QVERIFY(dialogs.allConsumed());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
