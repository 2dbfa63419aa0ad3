// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A database written by the first shipped layout is brought up to the current one, at start and
// by the installer, with every row kept; a newer file is refused with nothing changed.
#include "TempDatabase.h"
#include "data/DataTexts.h"
#include "data/DatabaseBuilder.h"
#include "data/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Runs statements on the file past the data module (no data module may be running).
bool onFile(const QString& path, const QStringList& statements)
{
    // A connection name made from the path keeps this connection apart from the data module's own,
    // so opening and removing it leaves the module's connection alone.
    const QString connection = QStringLiteral("raw:") + path;
    bool ok = true;
    {
        // Qt wants every QSqlDatabase and QSqlQuery of a connection gone before removeDatabase, so
        // both live in an inner block that ends first. Without the block Qt would warn that the
        // connection is still in use.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        raw.setDatabaseName(path);
        ok = raw.open();
        // The first failure, the opening included, turns ok false and the remaining statements are
        // skipped. There is no transaction around them, so the statements before a failed one stay
        // in the file.
        for (const QString& sql : statements) {
            QSqlQuery q(raw);
            if (ok && !q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                ok = false;
            }
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

const QString nine = QStringLiteral("TÜRK DİLİ VE EDEBİYATI 9");
const QString ten = QStringLiteral("TÜRK DİLİ VE EDEBİYATI 10");
// The two names have 24 and 25 characters and differ only after the 23rd, so the first 20 give
// "TÜRK DİLİ VE EDEBİYA" for either. A result stored under it no longer says which subject it
// belongs to.
const QString cut = nine.left(20); // both subjects' results were stored under this

} // namespace

// Each test makes its own TempDatabase, changes the closed file with onFile to look like an older,
// incomplete or newer one, and then lets DataModule or DatabaseBuilder open it. The checks read
// the outcome back by SQL and through the module's tables. Changes to the file come before start
// or after stop, since onFile needs it to itself.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> db;

    // Asks by SQL instead of reading a table's current record, so a check sees what the database
    // holds.
    QVariant stored(const QString& sql) const { return TempDatabase::value(db->dm(), sql); }

    // The first layout as it was shipped: no version in the file, results' subject 20 characters,
    // and a class of rows written by it.
    void writeFirstLayout()
    {
        // The file begins in the layout TempDatabase gives it; only the version number and
        // SnvSonuc are put back to the old state, the other tables keep their present fields.
        db = std::make_unique<TempDatabase>();
        const auto* results = Schema::table(u"SnvSonuc");
        QString oldResults = Schema::createTableSql(*results);
        oldResults.replace(QStringLiteral("Ders VARCHAR(50)"), QStringLiteral("Ders VARCHAR(20)"));
        // If the schema ever words this field differently, replace would change nothing and the
        // tests would run on a table that is already wide enough. This check makes that visible.
        QVERIFY(oldResults.contains(QStringLiteral("Ders VARCHAR(20)")));
        // The order matters: the wide SnvSonuc is dropped before the narrow one is created, and
        // rows follow after that. K1 exists for both subjects, so only the student row can tell
        // whose result is whose; K7 exists for one subject only. The Matematik result has neither
        // student nor exam here, and its short name was never cut.
        QVERIFY(onFile(
            db->databasePath(),
            {QStringLiteral("PRAGMA user_version = 0"), QStringLiteral("DROP TABLE SnvSonuc"), oldResults,
             QStringLiteral("INSERT INTO Ogrenci (REF, OgrNo, Ad, Ders) VALUES (1, 101, 'ALİ', '%1')")
                 .arg(nine),
             QStringLiteral("INSERT INTO Ogrenci (REF, OgrNo, Ad, Ders) VALUES (2, 102, 'AYŞE', '%1')")
                 .arg(ten),
             QStringLiteral("INSERT INTO SnvTanim (SinavKd, Ders) VALUES ('K1', '%1')").arg(nine),
             QStringLiteral("INSERT INTO SnvTanim (SinavKd, Ders) VALUES ('K1', '%1')").arg(ten),
             QStringLiteral("INSERT INTO SnvTanim (SinavKd, Ders) VALUES ('K7', '%1')").arg(ten),
             QStringLiteral(
                 "INSERT INTO SnvSonuc (SinavKd, Ders, OgrRef, OgrNo, Puan) VALUES ('K1', '%1', 1, 101, 70)")
                 .arg(cut),
             QStringLiteral(
                 "INSERT INTO SnvSonuc (SinavKd, Ders, OgrRef, OgrNo, Puan) VALUES ('K1', '%1', 2, 102, 80)")
                 .arg(cut),
             // A student deleted since: only the one exam K7 of that beginning tells the subject.
             QStringLiteral(
                 "INSERT INTO SnvSonuc (SinavKd, Ders, OgrRef, OgrNo, Puan) VALUES ('K7', '%1', 9, 109, 90)")
                 .arg(cut),
             QStringLiteral("INSERT INTO SnvSonuc (SinavKd, Ders, OgrRef, OgrNo, Puan) VALUES ('K1', "
                            "'Matematik', 3, 103, 60)")}));
    }

private slots:
    // Runs after every test, also a failed one, so no data module or file is carried into the
    // next.
    void cleanup() { db.reset(); }

    void startUpgradesTheFirstLayoutKeepingEveryRow()
    {
        writeFirstLayout();
        QVERIFY2(db->start(), qPrintable(db->errors().join(QLatin1Char('\n'))));
        QCOMPARE(stored(QStringLiteral("PRAGMA user_version")).toInt(), Schema::Version);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 4);
        // Results 101 and 102 were stored with the same exam code and the same cut subject; they
        // part again through their students, 1 with the ninth-grade subject and 2 with the tenth.
        // Result 109 has no student and gets its subject from exam K7, and 103 must come through
        // unchanged.
        QCOMPARE(stored(QStringLiteral("SELECT Ders FROM SnvSonuc WHERE OgrNo = 101")).toString(), nine);
        QCOMPARE(stored(QStringLiteral("SELECT Ders FROM SnvSonuc WHERE OgrNo = 102")).toString(), ten);
        QCOMPARE(stored(QStringLiteral("SELECT Ders FROM SnvSonuc WHERE OgrNo = 109")).toString(), ten);
        QCOMPARE(stored(QStringLiteral("SELECT Ders FROM SnvSonuc WHERE OgrNo = 103")).toString(),
                 QStringLiteral("Matematik"));
        QCOMPARE(db->dm()->table(u"ilkod")->recordCount(), 973);
        QVERIFY(QSqlDatabase::database(db->dm()->connectionName())
                    .record(QStringLiteral("Ayar"))
                    .contains(QStringLiteral("OkumaModu")));

        // A result written now keeps the whole subject.
        DataTable* results = db->dm()->results;
        // The 25 characters of this subject would not fit the old field of 20, so getting them
        // back whole shows that the field itself was widened, not just the old rows mended.
        QVERIFY(results->append());
        QVERIFY(results->setValue(u"Ders", ten));
        QVERIFY(results->post());
        QCOMPARE(results->text(u"Ders"), ten);

        // Started again, nothing changes any more.
        db->stop();
        // The three rows are results 102 and 109, mended by the first start, and the one appended
        // above. A second upgrade that changed or doubled rows would alter the count.
        QVERIFY(db->start());
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Ders = '%1'").arg(ten)).toInt(),
                 3);
    }

    void installerAddsWhatTheFileLacks()
    {
        writeFirstLayout();
        // A field and a table the file does not have yet, as a later layout would add them.
        QVERIFY(onFile(db->databasePath(), {QStringLiteral("ALTER TABLE Ayar DROP COLUMN ACK3"),
                                            QStringLiteral("DROP TABLE Brans")}));
        // The installer works on the file by its path, before any data module has opened it.
        const auto result = DatabaseBuilder::install(db->databasePath(), QStringLiteral(VELMORA_SEED_DIR));
        QVERIFY2(result.ok, qPrintable(result.error));
        // Only Brans was missing, so one table is counted; the field put back into Ayar does not
        // count as a table. The file carries version 0, yet is reported as upgraded from 1: a file
        // without a version counts as the first layout.
        QCOMPARE(result.tablesCreated, 1);
        QCOMPARE(result.upgradedFrom, 1);
        QVERIFY(db->start());
        QVERIFY(QSqlDatabase::database(db->dm()->connectionName())
                    .record(QStringLiteral("Ayar"))
                    .contains(QStringLiteral("ACK3")));
        // Brans was dropped together with its rows, so the installer has to fill the new table as
        // well as create it.
        QCOMPARE(db->dm()->branches->recordCount(), 81);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 4);
        QCOMPARE(stored(QStringLiteral("SELECT Ders FROM SnvSonuc WHERE OgrNo = 101")).toString(), nine);
    }

    void startLeavesAMissingTableMissing()
    {
        writeFirstLayout();
        QVERIFY(onFile(db->databasePath(), {QStringLiteral("DROP TABLE RAPOR")}));
        // Unlike the installer, start does not create what is missing: it fails and leaves the gap
        // visible, where an empty new table would hide the loss.
        QVERIFY(!db->start());
        QCOMPARE(db->dm()->table(u"RAPOR")->isOpen(), false);
        // The engine's own table list is asked too, because a table could have been created in the
        // file and still be closed in the module.
        QVERIFY(
            !QSqlDatabase::database(db->dm()->connectionName()).tables().contains(QStringLiteral("RAPOR")));
    }

    // A file of version 4 kept the reading mode as the panel's caption: its row gets the code.
    void readingModeCaptionsBecomeCodes_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("code");
        QTest::newRow("standard") << QStringLiteral("Standart") << QStringLiteral("standard");
        QTest::newRow("robust") << QStringLiteral("Gelişmiş") << QStringLiteral("robust");
        // An empty kept value stands for a field that was never filled; it must not turn into some
        // default code.
        QTest::newRow("never chosen") << QString() << QString();
        // A value that is already a code has to pass through the upgrade as it is.
        QTest::newRow("already a code") << QStringLiteral("standard") << QStringLiteral("standard");
    }
    void readingModeCaptionsBecomeCodes()
    {
        QFETCH(QString, kept);
        QFETCH(QString, code);
        db = std::make_unique<TempDatabase>();
        QVERIFY(db->start());
        QVERIFY(db->dm()->settings->append());
        // A QVariant without a value stores NULL, where an empty string would be a value. Read
        // back, NULL becomes an empty text and so equals the expected empty code.
        QVERIFY(db->dm()->settings->setValue(u"OkumaModu", kept.isEmpty() ? QVariant() : QVariant(kept)));
        QVERIFY(db->dm()->settings->post());
        // The row is written in the current layout first; then the module is stopped, so that the
        // file can be marked as version 4 and the next start takes it for an old one.
        db->stop();
        QVERIFY(onFile(db->databasePath(), {QStringLiteral("PRAGMA user_version = 4")}));
        QVERIFY(db->start());
        QCOMPARE(stored(QStringLiteral("PRAGMA user_version")).toInt(), Schema::Version);
        QCOMPARE(stored(QStringLiteral("SELECT OkumaModu FROM Ayar")).toString(), code);
    }

    void newerFileIsRefusedUntouched()
    {
        db = std::make_unique<TempDatabase>();
        QVERIFY(onFile(db->databasePath(), {QStringLiteral("PRAGMA user_version = 99")}));
        QVERIFY(!db->start());
        // The whole list is compared: exactly one message, naming the file's version 99, and no
        // further errors from tables that were not opened.
        QCOMPARE(db->errors(), QStringList{DataTexts::newerDatabase(99)});
        QVERIFY(!db->dm()->settings->isOpen());
        // The version is still 99, so the refused start did not stamp its own number on the file.
        QCOMPARE(stored(QStringLiteral("PRAGMA user_version")).toInt(), 99);
    }
};

QTEST_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
