// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Backups, the check at start and the recovery of a damaged database, on real SQLite files: a copy
// taken while another connection writes, the rotation, a file with overwritten pages offered back
// from a backup or opened read-only, a failing backup reported once, and a full disk.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"

#include "shell/DatabaseStartup.h"
#include "data/AutomaticBackups.h"
#include "data/BackupFolder.h"
#include "data/BackupRotation.h"
#include "data/BackupSummary.h"
#include "data/BackupTexts.h"
#include "data/DataFolderLock.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseRecovery.h"
#include "data/IntegrityCheck.h"
#include "data/RunningRestore.h"
#include "data/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Runs statements on a connection of its own, closed at the end (so the log is folded back).
QVariant sql(const QString& path, const QStringList& statements)
{
    // Named after the path and kept apart by its prefix, so the connection does not replace one
    // opened elsewhere under another name.
    const QString name = QStringLiteral("raw:") + path;
    QVariant last;
    {
        // The connection and its query live in this inner block because removeDatabase() must not
        // be called while a handle to the connection still exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            for (const QString& s : statements) {
                // A failing statement is logged and the next one still runs. The function returns
                // the first column of the first row of the last statement; when that gives no row,
                // or the file cannot be opened, the result is an invalid QVariant, which toInt()
                // turns into 0.
                if (!q.exec(s))
                    qWarning() << s << q.lastError().text();
                last = q.next() ? q.value(0) : QVariant();
            }
            q.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return last;
}

// Gives 0 for an empty table and also for a file or table that cannot be read, so only a
// comparison with a positive count proves that the file is readable.
int resultCount(const QString& path)
{
    return sql(path, {QStringLiteral("SELECT count(*) FROM SnvSonuc")}).toInt();
}

// Adds results with the student numbers from up to from + count - 1, so 21 and 5 give 21 to 25.
// Points are the number modulo 100, which makes 0 of 300. One transaction spans them all, as
// SQLite would otherwise commit each row separately.
void addResults(const QString& path, int from, int count)
{
    QStringList statements{QStringLiteral("BEGIN")};
    for (int n = from; n < from + count; ++n)
        statements << QStringLiteral("INSERT INTO SnvSonuc (SinavKd, Ders, OgrNo, Ad, Soyad, Puan, Cevap) "
                                     "VALUES ('S1', 'MATEMATİK', %1, 'Ayşe', 'Yılmaz', %2, '%3')")
                          .arg(n)
                          .arg(n % 100)
                          .arg(QString(60, QLatin1Char('A')));
    statements << QStringLiteral("COMMIT");
    sql(path, statements);
}

bool damageTable(const QString& path, const QString& table)
{
    return TempDatabase::damageTable(path, table);
}

// An unreadable file gives an empty array. That cannot be mistaken for a readable file, since even
// an empty one has a SHA-1 of twenty bytes.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                          : QByteArray();
}

// A fixed time in place of the system clock, so that backup names and the "14.03.2025 09:30" in
// the messages can be predicted.
const QDateTime backupTime(QDate(2025, 3, 14), QTime(9, 30));

} // namespace

// Each test works in a TempDatabase folder of its own and usually prepares the file with sql() and
// addResults(), behind the back of the program's data module. It then runs a backup, a start or a
// restore and looks at the outcome from several sides: the returned result, the scripted dialogs,
// the tables and the files on disk. Hashes taken before and after show whether a file was touched
// at all.
class TestBackups : public QObject {
    Q_OBJECT

private slots:
    void backupWhileAnotherConnectionWrites()
    {
        TempDatabase db;
        addResults(db.databasePath(), 1, 50);
        // A writer in the middle of its transaction, on the write-ahead log the program uses.
        QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        writer.setDatabaseName(db.databasePath());
        QVERIFY(writer.open());
        {
            // The query sits in a block of its own so that it is gone before the writer is closed
            // and its connection removed.
            QSqlQuery q(writer);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
            // Sent before transaction() and therefore committed at once: with the 50 rows from
            // above it makes the 51 the copy must hold. Row 901 comes inside the transaction and
            // may not appear there.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO SnvSonuc (SinavKd, OgrNo) VALUES ('S1', 900)")));
            QVERIFY(writer.transaction());
            QVERIFY(q.exec(QStringLiteral("INSERT INTO SnvSonuc (SinavKd, OgrNo) VALUES ('S1', 901)")));

            const QString target = db.programFolder() + QStringLiteral("copy.db");
            const DatabaseBackup::Result copied = DatabaseBackup::copy(db.databasePath(), target);
            QVERIFY2(copied.ok, qPrintable(copied.error));
            // Committing after the copy shows that copying has left no lock in the writer's way.
            // The original ends with 52 rows.
            QVERIFY(writer.commit());
            QCOMPARE(IntegrityCheck::quickCheck(target).status, IntegrityCheck::Status::Sound);
            // What was committed, not what was still open; a file standing on its own.
            QCOMPARE(resultCount(target), 51);
            QVERIFY(!QFile::exists(target + QStringLiteral("-wal")));
            QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
        }
        writer.close();
        writer = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        QCOMPARE(resultCount(db.databasePath()), 52);
    }

    void rotation_data()
    {
        QTest::addColumn<QList<QDateTime>>("dates");
        QTest::addColumn<int>("kept");
        // Must be the same moment as in rotation(), since the rows here are built around it and
        // judged there.
        const QDateTime now(QDate(2025, 6, 20), QTime(12, 0));

        QList<QDateTime> daily;
        for (QDate d(2024, 5, 17); d <= now.date(); d = d.addDays(1))
            daily << QDateTime(d, QTime(8, 0));
        // 10 newest (11..20 June) and the last day of each month from July 2024 to May 2025.
        QTest::newRow("daily for thirteen months") << daily << 10 + 11;

        // One of the three is 400 days old and still stays, because being among the ten newest
        // outweighs age.
        QList<QDateTime> few{now.addDays(-400), now.addDays(-2), now.addSecs(-60)};
        QTest::newRow("fewer than ten: all stay") << few << 3;

        QList<QDateTime> old;
        // Runs from 500 to 780 days back, so no date falls in a month that would keep its newest,
        // and only the rule of ten applies.
        for (int i = 0; i < 15; ++i)
            old << now.addDays(-500 - i * 20);
        QTest::newRow("all older than a year: the ten newest") << old << 10;

        // Thirty backups ten minutes apart reach from 12:00 back to 07:10 on the same day. The ten
        // newest stay, and June's newest is already among them. From May only the 30th stays, the
        // 2nd goes, which makes eleven.
        QList<QDateTime> busyDay;
        for (int i = 0; i < 30; ++i)
            busyDay << now.addSecs(-i * 600);
        busyDay << QDateTime(QDate(2025, 5, 2), QTime(10, 0)) << QDateTime(QDate(2025, 5, 30), QTime(10, 0));
        QTest::newRow("thirty today, two last month") << busyDay << 10 + 1;
    }

    void rotation()
    {
        QFETCH(QList<QDateTime>, dates);
        QFETCH(int, kept);
        const QDateTime now(QDate(2025, 6, 20), QTime(12, 0));
        // The result holds positions in the list as it was passed in, which need not be sorted;
        // the checks below look the dates up again by these positions.
        const QList<int> gone = BackupRotation::expired(dates, now);
        QCOMPARE(dates.size() - gone.size(), kept);
        // The ten newest never go, and no month of the year loses its newest.
        QList<QDateTime> sorted = dates;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        for (int i : gone) {
            // Sorted newest first, so position 9 is the tenth newest and whatever expires must be
            // older. For a list of three the position becomes 2, the oldest, and nothing could
            // pass as expired.
            QVERIFY(dates[i] < sorted[std::min<qsizetype>(9, sorted.size() - 1)]);
            const bool newestOfMonth = std::none_of(dates.begin(), dates.end(), [&](const QDateTime& d) {
                return d > dates[i] && d.date().year() == dates[i].date().year() &&
                       d.date().month() == dates[i].date().month();
            });
            const QDate month(dates[i].date().year(), dates[i].date().month(), 1);
            // A date that is the newest of its month may go only if the month lies twelve or more
            // back. Seen from 20 June 2025, that is June 2024 and earlier, so July 2024 is the
            // oldest month with a protected backup.
            QVERIFY(!newestOfMonth ||
                    month <= QDate(now.date().year(), now.date().month(), 1).addMonths(-12));
        }
    }

    void rotationOnDisk()
    {
        TempDatabase db;
        AutomaticBackups backups(db.databasePath());
        QDateTime clock(QDate(2024, 1, 10), QTime(10, 0));
        // The lambda holds the clock by reference, so moving the variable in the loop moves the
        // time for the next backup.
        backups.setClock([&clock] { return clock; });
        const QString foreign = QDir(backups.folder().path()).filePath(QStringLiteral("benim-kopyam.db"));
        for (int i = 0; i < 24; ++i) { // every two weeks for about eleven months
            QVERIFY(backups.backUp());
            // Copied in after the first backup, because by then the backup folder exists.
            if (i == 0)
                QVERIFY(QFile::copy(db.databasePath(), foreign));
            clock = clock.addDays(14);
        }
        // The loop moved the clock on once more after its last backup. Stepping back gives the
        // next one the very same time, 27 November 2024, which is what makes the two collide.
        clock = clock.addDays(-14);
        // Two within the same second keep both.
        QVERIFY(backups.backUp());
        const QList<BackupFolder::Entry> entries = backups.folder().entries();
        QList<QDateTime> dates;
        for (const BackupFolder::Entry& e : entries)
            dates << e.taken;
        // Nothing is left to expire, which means the rotation was already applied on disk while
        // the backups were made.
        QVERIFY(BackupRotation::expired(dates, clock).isEmpty());
        QCOMPARE(entries.first().taken, clock);
        QCOMPARE(entries[1].taken, clock);
        // Of the 25 backups at least one must have gone, and more than the ten newest must have
        // stayed, which only the monthly rule can bring about.
        QVERIFY(entries.size() > 10 && entries.size() < 25);
        QVERIFY(QFile::exists(foreign)); // not one of ours: never removed
        QCOMPARE(IntegrityCheck::quickCheck(entries.first().path).status, IntegrityCheck::Status::Sound);
    }

    void damagedFileIsOfferedBackAndRestored()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        addResults(db.databasePath(), 1, 300);
        AutomaticBackups backups(db.databasePath());
        backups.setClock([] { return backupTime; });
        QVERIFY(backups.backUp());
        addResults(db.databasePath(), 1000, 5); // after the backup: lost with the damage
        QVERIFY(damageTable(db.databasePath(), QStringLiteral("SnvSonuc")));
        const QByteArray damaged = hashOf(db.databasePath());
        QCOMPARE(IntegrityCheck::quickCheck(db.databasePath()).status, IntegrityCheck::Status::Damaged);

        // The first answer accepts the restore, the second expectation takes the message that
        // follows it. Both are queued before start(), which asks while it runs.
        dialogs.expect(QString(), Dialogs::Button::Yes);
        dialogs.expect(QString());
        DataModule dm;
        QStringList errors;
        connect(&dm, &DataModule::errorOccurred, [&errors](const QString& e) { errors << e; });
        const DatabaseStartup::Outcome outcome =
            DatabaseStartup::start(dm, db.programFolder(), backups, dialogs);
        QVERIFY(dialogs.allConsumed());
        QVERIFY(dialogs.texts().first().startsWith(QStringLiteral("Veritabanı dosyası bozuk")));
        QVERIFY(dialogs.texts().first().contains(QStringLiteral("14.03.2025 09:30")));
        QCOMPARE(dialogs.shown().first().buttons, Dialogs::Button::Yes | Dialogs::Button::No);
        QVERIFY(outcome.restored && outcome.started && !outcome.readOnly);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // 300 and not 305: the five results added after the backup are not in it.
        QCOMPARE(dm.results->recordCount(), 300);

        // The damaged file is beside it, byte for byte, under the name the message gave.
        const QString keptAs = DatabaseRecovery::damagedName(db.databasePath(), backupTime);
        QVERIFY(!QFile::exists(keptAs)); // that name is taken now, the next one would differ
        const QStringList kept = QDir(db.programFolder() + QStringLiteral("Data"))
                                     .entryList({QStringLiteral("velmora.bozuk-*.db")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QVERIFY(dialogs.texts().last().contains(kept.first()));
        // The same hash as before the start shows that the damaged file was set aside unchanged,
        // so whatever it still holds remains available.
        QCOMPARE(hashOf(db.programFolder() + QStringLiteral("Data/") + kept.first()), damaged);
    }

    void damagedFileOpensReadOnlyAsFarAsItReads()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        // A row in a table that is not going to be damaged, looked up later to prove that the
        // sound tables can really be read.
        sql(db.databasePath(), {QStringLiteral("INSERT INTO Dersler (DersAdi) VALUES ('FİZİK')")});
        addResults(db.databasePath(), 1, 300);
        AutomaticBackups backups(db.databasePath());
        QVERIFY(backups.backUp());
        QVERIFY(damageTable(db.databasePath(), QStringLiteral("SnvSonuc")));
        const QByteArray damaged = hashOf(db.databasePath());

        // Declining the restore is what leads to the read-only opening.
        dialogs.expect(QString(), Dialogs::Button::No);
        DataModule dm;
        QStringList errors;
        connect(&dm, &DataModule::errorOccurred, [&errors](const QString& e) { errors << e; });
        const DatabaseStartup::Outcome outcome =
            DatabaseStartup::start(dm, db.programFolder(), backups, dialogs);
        QVERIFY(outcome.readOnly && !outcome.restored && !outcome.started);
        QVERIFY(dm.isReadOnly());
        // Every table but the damaged one is there to read.
        for (DataTable* t : dm.tablesInOrder())
            QCOMPARE(t->isOpen(), t != dm.results);
        QVERIFY(dm.subjects->locate(QStringLiteral("DersAdi"), {QStringLiteral("FİZİK")}));
        QVERIFY(dm.table(u"ilkod")->recordCount() > 0);
        // The damaged table is the only one to report an error; the others open without a message.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("Veritabanı dosyası bozuk")),
                 qPrintable(errors.first()));
        QVERIFY(errors.first().contains(QStringLiteral("malformed")));
        // A change is refused in Turkish, and the file is left as it was.
        QVERIFY(dm.subjects->append());
        dm.subjects->setValue(u"DersAdi", QStringLiteral("KİMYA"));
        // append() and setValue() still work on a read-only database, as they change only the
        // record being edited. The refusal comes with post(), and cancel() then drops the pending
        // record.
        QVERIFY(!dm.subjects->post());
        dm.subjects->cancel();
        QVERIFY2(errors.last().startsWith(QStringLiteral("Veritabanı salt okunur")),
                 qPrintable(errors.last()));
        QCOMPARE(hashOf(db.databasePath()), damaged);
    }

    // An empty file passes the engine's own check but is no database of ours: it is damaged, it is
    // not backed up, and the restore offers the newest backup with rows, passing over newer ones
    // that are empty or hold none of the program's tables.
    void emptyFileIsDamagedAndTheNewestBackupWithRowsIsOffered()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        addResults(db.databasePath(), 1, 40);
        AutomaticBackups backups(db.databasePath());
        backups.setClock([] { return backupTime; });
        QVERIFY(backups.backUp());
        const QDir folder(backups.folder().path());
        // Both files get names the backup folder recognises, dated one and two days after the real
        // backup. One has no bytes, the other is a valid SQLite file with a table foreign to the
        // program, so choosing by date alone would offer the wrong file.
        QFile empty(folder.filePath(BackupFolder::fileName(backupTime.addDays(1))));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        sql(folder.filePath(BackupFolder::fileName(backupTime.addDays(2))),
            {QStringLiteral("CREATE TABLE x (y)")});
        {
            // Opening with Truncate empties the file, and the end of the block closes it before
            // the check reads it.
            QFile database(db.databasePath());
            QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        QCOMPARE(IntegrityCheck::quickCheck(db.databasePath()).status, IntegrityCheck::Status::Damaged);

        dialogs.expect(QString(), Dialogs::Button::Yes);
        dialogs.expect(QString());
        DataModule dm;
        const DatabaseStartup::Outcome outcome =
            DatabaseStartup::start(dm, db.programFolder(), backups, dialogs);
        QVERIFY(dialogs.allConsumed());
        const QString asked = dialogs.texts().first();
        // The question must name the oldest of the three backups together with its 40 results, as
        // the user decides on the strength of this text.
        QVERIFY2(asked.contains(BackupTexts::when(backupTime)), qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("40 sınav sonucu")), qPrintable(asked));
        QVERIFY(outcome.restored && outcome.started);
        QCOMPARE(dm.results->recordCount(), 40);
        QCOMPARE(backups.folder().entries().size(), 3); // nothing new: the empty file was not backed up
    }

    // Results read after the backup are named before the user chooses the backup.
    void resultsTheRestoreWouldDropAreNamed()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        addResults(db.databasePath(), 1, 30);
        AutomaticBackups backups(db.databasePath());
        QVERIFY(backups.backUp());
        addResults(db.databasePath(), 500, 7);
        // The students' table is damaged and the results are left alone, so the results in the
        // file can still be compared with those in the backup: 37 against 30, and the seven extra
        // ones are named.
        QVERIFY(damageTable(db.databasePath(), QStringLiteral("Ogrenci")));
        dialogs.expect(QString(), Dialogs::Button::No);
        {
            // The data module ends with this block, so the file is closed before further damage is
            // done to it below.
            DataModule dm;
            QVERIFY(DatabaseStartup::start(dm, db.programFolder(), backups, dialogs).readOnly);
        }
        const QString asked = dialogs.texts().first();
        QVERIFY2(asked.contains(QStringLiteral("S1 – MATEMATİK: 7 sonuç")), qPrintable(asked));
        QVERIFY(!asked.contains(QStringLiteral("okunamadı;")));

        // With the results themselves damaged, it cannot be told what a restore drops: said so.
        QVERIFY(damageTable(db.databasePath(), QStringLiteral("SnvSonuc")));
        // SQLite can answer some queries from an index alone, so the index is damaged along with
        // the table to make the results truly unreadable.
        QVERIFY(damageTable(db.databasePath(), QStringLiteral("SnvSonuc_IDXSonuc")));
        const DatabaseRecovery::DroppedResults unknown =
            DatabaseRecovery::droppedByRestore(db.databasePath(), backups.folder().entries().first().path);
        QVERIFY(!unknown.complete);
    }

    void damagedFileWithoutBackup()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        addResults(db.databasePath(), 1, 300);
        QVERIFY(damageTable(db.databasePath(), QStringLiteral("SnvSonuc")));
        AutomaticBackups backups(db.databasePath());
        // Without a backup there is nothing to choose: a single message is expected, and the start
        // goes on to read-only by itself.
        dialogs.expect(QString());
        DataModule dm;
        const DatabaseStartup::Outcome outcome =
            DatabaseStartup::start(dm, db.programFolder(), backups, dialogs);
        QVERIFY(outcome.readOnly);
        QVERIFY(dialogs.texts().first().contains(QStringLiteral("sağlam bir yedek bulunamadı")));
        QVERIFY(dm.settings->isOpen());
        QVERIFY(backups.folder().entries().isEmpty()); // a damaged file is not backed up
    }

    void restoreOfAnOlderLayoutUpgradesIt()
    {
        TempDatabase db;
        addResults(db.databasePath(), 1, 20);
        const QString backup = db.programFolder() + QStringLiteral("old.db");
        QVERIFY(DatabaseBackup::copy(db.databasePath(), backup).ok);
        // The first layout: no stored version, and results without the class columns.
        sql(backup, {QStringLiteral("ALTER TABLE SnvSonuc DROP COLUMN SnfOrt"),
                     QStringLiteral("PRAGMA user_version = 0")});
        QVERIFY(damageTable(db.databasePath(), QStringLiteral("SnvSonuc")));

        const DatabaseRecovery::Result restored =
            DatabaseRecovery::restore(db.databasePath(), backup, backupTime);
        QVERIFY2(restored.ok, qPrintable(restored.error));
        // The missing column and the version are looked for after a normal start on the restored
        // file, the way the program would go on to use it.
        QVERIFY(db.start());
        QCOMPARE(db.dm()->results->recordCount(), 20);
        QVERIFY(db.dm()->results->fieldIndex(u"SnfOrt") >= 0);
        // The data module is stopped before the raw connection reads the version from the file.
        db.stop();
        QCOMPARE(sql(db.databasePath(), {QStringLiteral("PRAGMA user_version")}).toInt(), Schema::Version);
    }

    void failingBackupIsReportedOnceAndTheProgramGoesOn()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        // A file where the backup folder should be: nothing can be written there.
        QFile blocker(db.programFolder() + QStringLiteral("Data/Yedek"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        AutomaticBackups backups(db.databasePath());
        // Connected before the start, because the first backup is attempted, and fails, during it.
        DatabaseStartup::reportBackupFailures(backups, dialogs);

        dialogs.expect(QString());
        DataModule dm;
        dm.setAutomaticBackups(&backups);
        const DatabaseStartup::Outcome outcome =
            DatabaseStartup::start(dm, db.programFolder(), backups, dialogs);
        QVERIFY(outcome.started && !outcome.readOnly);
        QVERIFY(dialogs.texts().first().startsWith(QStringLiteral("Veritabanının yedeği alınamadı")));
        // Two more attempts, one through the data module and one directly. The second is seen to
        // fail, yet the count of messages stays at one.
        dm.backUpAfterChanges();
        QVERIFY(!backups.backUp());
        QCOMPARE(dialogs.shown().size(), 1);
        // The data is still there to work on.
        QVERIFY(dm.subjects->append());
        dm.subjects->setValue(u"DersAdi", QStringLiteral("TARİH"));
        QVERIFY(dm.subjects->post());
    }

#ifdef Q_OS_UNIX
    void fullDiskLeavesTheDatabaseUntouched()
    {
        TempDatabase db;
        addResults(db.databasePath(), 1, 2000);
        const QByteArray before = hashOf(db.databasePath());
        const qint64 size = QFileInfo(db.databasePath()).size();
        // Makes the limit of a quarter at least 64 KiB, so the copy gets well under way before it
        // runs out of room.
        QVERIFY(size > 256 * 1024);
        const QString target = db.programFolder() + QStringLiteral("stick/copy.db");
        QVERIFY(QDir().mkpath(db.programFolder() + QStringLiteral("stick")));

        // Files may grow to a quarter of the database: the copy runs out of room half way.
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default this signal ends the process when a write goes past the limit. Ignored, the
        // write fails with an error instead, much as on a full disk, and the copy can report it.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        small.rlim_cur = rlim_t(size / 4);
        setrlimit(RLIMIT_FSIZE, &small);
        const DatabaseBackup::Result copied = DatabaseBackup::copy(db.databasePath(), target);
        // Limit and signal are put back before the first check: a failing QVERIFY leaves the
        // function at once, and the tests after it would otherwise run with the small limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QVERIFY(!copied.ok);
        QVERIFY(!copied.error.isEmpty());
        QVERIFY(QDir(db.programFolder() + QStringLiteral("stick")).isEmpty()); // no half copy left
        QCOMPARE(hashOf(db.databasePath()), before);
        QCOMPARE(IntegrityCheck::quickCheck(db.databasePath()).status, IntegrityCheck::Status::Sound);
    }
#endif

    // Two data modules have the same file open and take turns: one adds a subject, the other finds
    // and edits it, and the first reads the change back. Each has to call refresh() before it
    // looks for what the other wrote.
    void secondCopyOnTheSameDataFolder()
    {
        TempDatabase db;
        DataModule first;
        DataModule second;
        QVERIFY(first.start(db.programFolder()));
        QVERIFY(second.start(db.programFolder()));
        QVERIFY(first.subjects->append());
        first.subjects->setValue(u"DersAdi", QStringLiteral("COĞRAFYA"));
        QVERIFY(first.subjects->post());
        QVERIFY(second.subjects->refresh());
        QVERIFY(second.subjects->locate(QStringLiteral("DersAdi"), {QStringLiteral("COĞRAFYA")}));
        QVERIFY(second.subjects->edit());
        second.subjects->setValue(u"Derskd", QStringLiteral("CG"));
        QVERIFY(second.subjects->post());
        QVERIFY(first.subjects->refresh());
        QVERIFY(first.subjects->locate(QStringLiteral("DersAdi"), {QStringLiteral("COĞRAFYA")}));
        QCOMPARE(first.subjects->text(u"Derskd"), QStringLiteral("CG"));
        QCOMPARE(IntegrityCheck::quickCheck(db.databasePath()).status, IntegrityCheck::Status::Sound);
    }

    void runningRestoreOfAnOlderLayoutUpgradesIt()
    {
        TempDatabase db;
        addResults(db.databasePath(), 1, 20);
        const QString backup = db.programFolder() + QStringLiteral("old.db");
        QVERIFY(DatabaseBackup::copy(db.databasePath(), backup).ok);
        sql(backup, {QStringLiteral("ALTER TABLE SnvSonuc DROP COLUMN SnfOrt"),
                     QStringLiteral("PRAGMA user_version = 0")});
        const BackupSummary::Summary summary = BackupSummary::read(backup);
        QVERIFY2(summary.ok, qPrintable(summary.error));
        QCOMPARE(summary.results, 20);
        // addResults() writes results only and defines no exam, hence none here beside the 20
        // results.
        QCOMPARE(summary.exams, 0);
        QCOMPARE(summary.taken, QFileInfo(backup).lastModified()); // not a name of the backup folder
        QVERIFY(db.start());
        // Written past the open data module, so refresh() is needed before it counts 25. The
        // backup has 20, and the difference tells the two states apart in every count below.
        addResults(db.databasePath(), 21, 5);
        DataModule& dm = *db.dm();
        QVERIFY(dm.results->refresh());
        QCOMPARE(dm.results->recordCount(), 25);
        // A query left open runs again on the restored file.
        dm.resultQuery->setSql(QStringLiteral("SELECT count(*) AS n FROM SnvSonuc"));
        QVERIFY(dm.resultQuery->open());
        QCOMPARE(dm.resultQuery->integer(u"n"), 25);
        int reopenings = 0;
        // Counts how often the module announces that its tables were opened anew; one restore must
        // announce it once.
        QObject::connect(&dm, &DataModule::reopened, &dm, [&reopenings] { ++reopenings; });

        const RunningRestore::Result restored = RunningRestore::restore(dm, backup, backupTime);
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(reopenings, 1);
        // The replaced file was sound, so it is not set aside as a damaged one. Its state is in
        // the pre-restore copy instead, which holds all 25 results and is named after the time
        // passed in.
        QVERIFY(restored.keptAs.isEmpty());
        QCOMPARE(dm.results->recordCount(), 20);
        QVERIFY(dm.results->fieldIndex(u"SnfOrt") >= 0);
        // The same query object gave 25 before the restore. Nobody reopens it here, so the 20
        // shows that the restore ran it again on the new file.
        QCOMPARE(dm.resultQuery->integer(u"n"), 20);
        QCOMPARE(resultCount(restored.preRestoreCopy), 25);
        QCOMPARE(QFileInfo(restored.preRestoreCopy).fileName(), BackupFolder::fileName(backupTime));
        QCOMPARE(sql(db.databasePath(), {QStringLiteral("PRAGMA user_version")}).toInt(), Schema::Version);
        QVERIFY(dm.subjects->append());
        dm.subjects->setValue(u"DersAdi", QStringLiteral("TARİH"));
        QVERIFY(dm.subjects->post());
    }

    void runningRestoreOfADamagedFileKeepsIt()
    {
        TempDatabase db;
        addResults(db.databasePath(), 1, 300);
        const QString backup = db.programFolder() + QStringLiteral("good.db");
        QVERIFY(DatabaseBackup::copy(db.databasePath(), backup).ok);
        QVERIFY(damageTable(db.databasePath(), QStringLiteral("SnvSonuc")));
        const QByteArray damaged = hashOf(db.databasePath());
        DataModule dm;
        // Opened read-only, as the program does with a damaged file the user chose not to replace.
        // The restore must bring the module back to a writable state.
        dm.startReadOnly(db.programFolder());
        QVERIFY(dm.isReadOnly());

        const RunningRestore::Result restored = RunningRestore::restore(dm, backup, backupTime);
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QVERIFY(!dm.isReadOnly());
        QCOMPARE(dm.results->recordCount(), 300);
        QCOMPARE(hashOf(restored.keptAs), damaged);
        // A backup that fails the check is refused, and the open file stays as it is.
        QVERIFY(!BackupSummary::read(restored.keptAs).ok);
        // The file set aside is still damaged, which makes it a fitting backup to refuse. The 300
        // results counted afterwards show that the refusal left the open tables in working order.
        QVERIFY(!RunningRestore::restore(dm, restored.keptAs, backupTime.addSecs(60)).ok);
        QCOMPARE(dm.results->recordCount(), 300);
    }

    void secondCopyIsToldOfTheFirst()
    {
        TempDatabase db;
        DataFolderLock first(db.databasePath());
        QCOMPARE(first.acquire(), DataFolderLock::State::Held);
        QVERIFY(!DataFolderLock::heldByAnotherProcess(db.databasePath())); // held by this process

        ScriptedDialogs dialogs;
        DataFolderLock second(db.databasePath());
        // Both locks belong to this process, so the second names our own process as the holder.
        // acquire() refuses it all the same, while heldByAnotherProcess() above looks at the
        // process and says no.
        QCOMPARE(second.acquire(), DataFolderLock::State::HeldByOther);
        QCOMPARE(second.otherPid(), QCoreApplication::applicationPid());
        dialogs.expect(BackupTexts::otherCopyRunning(second.otherPid(), second.otherHost()));
        QVERIFY(!DatabaseStartup::lockDataFolder(second, dialogs));
        QVERIFY(dialogs.allConsumed());
    }

    void lockOfAProgramThatEndedIsTakenOver()
    {
        TempDatabase db;
        // The host named as a lock of this machine names it (Windows: the computer name).
        QString host;
        {
            // A real lock is taken in a folder of its own just to read back the host name as
            // QLockFile writes it; a name spelled differently would make the lock below look like
            // another machine's.
            QTemporaryDir folder;
            QLockFile own(folder.filePath(QStringLiteral("own.lock")));
            QVERIFY(own.tryLock(0));
            qint64 pid = 0;
            QString application;
            QVERIFY(own.getLockInfo(&pid, &host, &application));
        }
        QFile stale(DataFolderLock::lockPath(db.databasePath()));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // Process number, program and host, a line each, as QLockFile stores them. The number is
        // the largest an int can hold, which no running process is expected to have, so the lock
        // counts as left behind and is taken over.
        stale.write(QByteArray::number(qint64(std::numeric_limits<int>::max())) + "\nvelmora\n" +
                    host.toUtf8() + "\n");
        stale.close();
        DataFolderLock lock(db.databasePath());
        QCOMPARE(lock.acquire(), DataFolderLock::State::Held);
    }

    void engineErrorsInTurkish_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("heading");
        QTest::newRow("damaged") << "database disk image is malformed Unable to execute statement"
                                 << "Veritabanı dosyası bozuk";
        QTest::newRow("not a database") << "file is not a database"
                                        << "Veritabanı dosyası bozuk";
        QTest::newRow("locked") << "database is locked Unable to fetch row"
                                << "Veritabanı kilitli";
        QTest::newRow("full") << "database or disk is full"
                              << "Disk dolu";
        QTest::newRow("read-only") << "attempt to write a readonly database"
                                   << "Veritabanı salt okunur";
        // An error without a Turkish heading of its own: the empty second column asks that the
        // engine's text come back unchanged.
        QTest::newRow("other") << "no such table: Frekans"
                               << "";
    }

    // Checks the two ends of the message separately: the Turkish heading in front and the engine's
    // own words, complete, at the end.
    void engineErrorsInTurkish()
    {
        QFETCH(QString, engine);
        QFETCH(QString, heading);
        const QString shown = BackupTexts::engineError(engine);
        QVERIFY(shown.endsWith(engine)); // the engine's text stays for support
        if (heading.isEmpty())
            QCOMPARE(shown, engine);
        else
            QVERIFY2(shown.startsWith(heading), qPrintable(shown));
    }
};

QTEST_MAIN(TestBackups)
#include "tst_backups.moc"
