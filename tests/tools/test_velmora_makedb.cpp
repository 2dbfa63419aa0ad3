// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// velmora-makedb lays out a new database with the settings record ready for reading, and run
// again over a used database keeps its rows and its settings; the same on a school's server.
#include "TempDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// Runs velmora-makedb as a child process and then looks into the database over connections of the
// test's own. The tests of a used database share one pattern: install, set MinOkuma to 25, install
// again. As a fresh installation holds 10, the 25 shows that the second run kept the settings. The
// damage test compares the file byte for byte instead, and the server test is skipped when the run
// has no test server.
class TestVelmoraMakedb : public QObject {
    Q_OBJECT

private:
    // Returns the exit status of one run. With server set, path names the server's settings file
    // and not a database file.
    static int install(const QString& path, bool server = false)
    {
        QProcess p;
        p.start(QStringLiteral(VELMORA_MAKEDB),
                server ? QStringList{QStringLiteral("--sunucu"), path, QStringLiteral(VELMORA_SEED_DIR)}
                       : QStringList{path, QStringLiteral(VELMORA_SEED_DIR)});
        p.waitForFinished(60000);
        return p.exitCode();
    }
    // Returns the columns of the first row selected. The list stays empty when the statement fails
    // or selects nothing, so a comparison with expected values fails then too.
    static QVariantList row(const QString& path, const QString& sql)
    {
        QVariantList values;
        {
            // The inner block ends the database handle and the query before removeDatabase() is
            // called. Qt warns that the connection is still in use if either outlives it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return values;
    }

private slots:
    void newDatabaseCarriesTheSettingsRecord()
    {
        QTemporaryDir dir;
        // Nothing here creates the Data folder, so the run must make it as well as the file.
        const QString path = dir.filePath(QStringLiteral("Data/velmora.db"));
        QCOMPARE(install(path), 0);
        // SQLite allows plain columns beside count(*), and gives a comparison as 1 or 0, which is
        // why the expected list ends in two ones.
        const QString settings = QStringLiteral(
            "SELECT count(*), MinOkuma, Ciftark, length(kotu) > 1000, length(pekiyi) > 1000 FROM Ayar");
        QCOMPARE(row(path, settings), (QVariantList{1, 10, 3, 1, 1}));
        QCOMPARE(row(path, QStringLiteral("SELECT hex(substr(iyi, 1, 2)) FROM Ayar")),
                 QVariantList{QStringLiteral("FFD8")});

        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("use"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("UPDATE Ayar SET MinOkuma = 25"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("use"));
        QCOMPARE(install(path), 0);
        QCOMPARE(row(path, QStringLiteral("SELECT count(*), MinOkuma FROM Ayar")), (QVariantList{1, 25}));
    }

    // A damaged or empty file is never written into: the program's start offers it back from a
    // backup, and that needs it as it was.
    void damagedDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("a page of the settings overwritten") << false;
        QTest::newRow("an empty file") << true;
    }
    void damagedDatabaseIsLeftAlone()
    {
        QFETCH(bool, empty);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velmora.db"));
        if (empty) {
            // Opening for writing is enough to create the file with no bytes in it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            // The damage needs a complete database to start from, with the table already in it.
            QCOMPARE(install(path), 0);
            QVERIFY(TempDatabase::damageTable(path, QStringLiteral("Ayar")));
        }
        // The bytes are taken after the damage and before the run, so they are what the tool
        // finds.
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        QProcess p;
        // Started here and not through install(), because the error text is needed besides the
        // status.
        p.start(QStringLiteral(VELMORA_MAKEDB), {path, QStringLiteral(VELMORA_SEED_DIR)});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        const QString said = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("Veritabanı dosyası bozuk")), qPrintable(said));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }

    void schoolServerGetsTheSameInstallation()
    {
        if (TempDatabase::serverConnection().isEmpty())
            QSKIP("no PostgreSQL server for this run (tests/tools/pg-test-server.sh starts one)");
        // The process id keeps test programs that share a server apart. The name is all lower case
        // because PostgreSQL folds unquoted names to lower case, while a connection asks for the
        // name exactly.
        const QString name = QStringLiteral("velmora_makedb_%1").arg(QCoreApplication::applicationPid());
        QString error;
        // A new database may differ in encoding from its template only when that is template0.
        QVERIFY2(TempDatabase::onTestServer(
                     QStringLiteral("postgres"),
                     {QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name)},
                     &error),
                 qPrintable(error));
        QTemporaryDir dir;
        QVERIFY(TempDatabase::serverSettings(name).write(dir.path()));
        const QString ini = dir.filePath(QStringLiteral("Data/sunucu.ini"));
        QCOMPARE(install(ini, true), 0);
        // Gives the first row as text joined with bars, so one string comparison covers all
        // columns; it is empty when the statement fails.
        const auto rows = [&](const QString& sql) {
            QStringList values;
            const QString connection = QStringLiteral("check-server");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
                TempDatabase::serverSettings(name).applyTo(db);
                db.open();
                QSqlQuery q(db);
                if (q.exec(sql) && q.next()) {
                    for (int i = 0; i < q.record().count(); ++i)
                        values << q.value(i).toString();
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
            return values.join(QLatin1Char('|'));
        };
        // PostgreSQL refuses a plain column beside count(*), hence min(), which over a single row
        // is that row's value. The comparison arrives as a boolean and reads "true", not 1.
        QCOMPARE(rows(QStringLiteral(
                     "SELECT count(*), min(MinOkuma), min(Ciftark), min(length(kotu)) > 1000 FROM Ayar")),
                 QStringLiteral("1|10|3|true"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ilkod")), QStringLiteral("973"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'turkce'")),
                 QStringLiteral("1"));
        QCOMPARE(
            rows(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'snvsonuc_idxsonuc'")),
            QStringLiteral("1"));
        QVERIFY(TempDatabase::onTestServer(name, {QStringLiteral("UPDATE Ayar SET MinOkuma = 25")}));
        QCOMPARE(install(ini, true), 0); // again: rows and settings stay
        QCOMPARE(rows(QStringLiteral("SELECT count(*), min(MinOkuma) FROM Ayar")), QStringLiteral("1|25"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ilkod")), QStringLiteral("973"));
        // A database cannot be dropped over a connection to itself, so this goes through
        // "postgres"; FORCE ends sessions still open on it.
        TempDatabase::onTestServer(QStringLiteral("postgres"),
                                   {QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name)});
    }
};

QTEST_MAIN(TestVelmoraMakedb)
#include "test_velmora_makedb.moc"
