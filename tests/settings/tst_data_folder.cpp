// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where an installation keeps its data: the Data folder beside the program when there is one,
// otherwise the user's own folder, made on the first start with the database the installer tool
// makes; a folder that takes no writes is reported and left as it is.
#include "data/DataModule.h"
#include "data/DataTexts.h"
#include "data/InstallLayout.h"
#include "logic/settings/ShippedDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The folder comes from the build as a macro, which must expand to a plain string literal for
// QStringLiteral to accept it.
const QString seeds = QStringLiteral(VELMORA_SEED_DIR);

// Every table's layout and rows, in a form two databases can be compared by.
QStringList contents(const QString& path)
{
    QStringList out;
    {
        // A connection with its own name leaves the default one alone. The inner block ends the
        // life of the database object and its queries before removeDatabase(), which would
        // otherwise warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dump"));
        db.setDatabaseName(path);
        // Read-only keeps the dump from changing the file, and a missing file is reported as not
        // opened where SQLite would otherwise create an empty one.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return {QStringLiteral("not opened")};
        // Sorted by name, so the order in which tables and indexes were created makes no
        // difference.
        QSqlQuery tables(QStringLiteral("SELECT name, sql FROM sqlite_schema ORDER BY name"), db);
        QStringList names;
        while (tables.next()) {
            out << tables.value(1).toString();
            // Indexes add their definition to the dump but have no rows to read. Those that SQLite
            // makes by itself have no SQL text and add an empty line.
            if (tables.value(1).toString().startsWith(QLatin1String("CREATE TABLE")))
                names << tables.value(0).toString();
        }
        for (const QString& name : names) {
            // Row order is fixed by rowid, so two databases filled in a different order count as
            // different.
            QSqlQuery rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name), db);
            while (rows.next()) {
                QStringList values;
                for (int i = 0; i < rows.record().count(); ++i)
                    values << rows.value(i).toString();
                // The table name and colon at the front are what rowCount() looks for.
                out << name + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dump"));
    return out;
}

// Counts the lines that begin with the table's name and a colon. The colon keeps "Ayar" from
// matching a longer name that starts the same way, and layout lines begin with CREATE, so they are
// not counted.
int rowCount(const QStringList& dump, const QString& table)
{
    return int(std::count_if(dump.begin(), dump.end(),
                             [&](const QString& line) { return line.startsWith(table + QLatin1Char(':')); }));
}

// An unreadable file gives an empty result, which can never equal a real SHA-256 of 32 bytes.
QByteArray digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

} // namespace

// The tests work in temporary folders of their own, so they need no order among themselves and
// never touch the data of the user who runs them.
class TestDataFolder : public QObject {
    Q_OBJECT

private slots:
    void chooseFolder_data()
    {
        QTest::addColumn<QString>("besideProgram"); // what stands as "Data" beside the program
        QTest::addColumn<bool>("usesProgramFolder");
        QTest::newRow("Data folder beside the program") << "folder" << true;
        QTest::newRow("nothing beside the program") << "" << false;
        // The name alone is not enough: a plain file called Data must send the program to the
        // user's folder.
        QTest::newRow("a file named Data") << "file" << false;
    }
    void chooseFolder()
    {
        QFETCH(QString, besideProgram);
        QFETCH(bool, usesProgramFolder);
        QTemporaryDir program, user;
        if (besideProgram == QLatin1String("folder"))
            QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Data")));
        if (besideProgram == QLatin1String("file")) {
            QFile f(program.filePath(QStringLiteral("Data")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString home = InstallLayout::dataHome(program.path(), user.path());
        // The result ends in a slash, so file names can be appended to it directly.
        QCOMPARE(home, (usesProgramFolder ? program.path() : user.path()) + QLatin1Char('/'));
    }

    void sharedFilesBesideOrInShare()
    {
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("usr/bin")) && dir.mkpath(QStringLiteral("usr/share/velmora/seed")));
        QCOMPARE(InstallLayout::sharedFolder(root.filePath(QStringLiteral("usr/bin"))),
                 root.filePath(QStringLiteral("usr/share/velmora/")));
        // Made after the first check on purpose: the same call now gives the program's own folder,
        // so a form folder beside the program wins over the share folder even when both exist.
        QVERIFY(dir.mkpath(QStringLiteral("usr/bin/form"))); // a program folder with its own files
        QCOMPARE(InstallLayout::sharedFolder(root.filePath(QStringLiteral("usr/bin"))),
                 root.filePath(QStringLiteral("usr/bin/")));
    }

    void firstStartMakesWhatTheInstallerMakes()
    {
        QTemporaryDir user, installer;
        const ShippedDatabase::Preparation p = ShippedDatabase::prepareDataFolder(user.path() + QLatin1Char('/'), seeds);
        QVERIFY2(p.ok && p.created && !p.readOnly, qPrintable(p.error));
        const QString made = DataModule::databasePath(user.path());
        QVERIFY(QFile::exists(made));

        const QString byInstaller = installer.filePath(QStringLiteral("velmora.db"));
        const DatabaseBuilder::Result r = ShippedDatabase::make(byInstaller, seeds);
        QVERIFY2(r.ok, qPrintable(r.error));
        // Compared by content, because two SQLite files with the same tables and rows need not
        // have the same bytes.
        const QStringList first = contents(made);
        QCOMPARE(first, contents(byInstaller));
        // Equality alone would also hold for two empty databases, so the sizes of the shipped
        // lists are fixed here. They change together with the seed files.
        QCOMPARE(rowCount(first, QStringLiteral("ilkod")), 973);
        QCOMPARE(rowCount(first, QStringLiteral("Brans")), 81);
        QCOMPARE(rowCount(first, QStringLiteral("Ayar")), 1);
    }

    void existingFolderIsKept()
    {
        QTemporaryDir user;
        const QString home = user.path() + QLatin1Char('/');
        QVERIFY(ShippedDatabase::prepareDataFolder(home, seeds).created);
        const QString path = DataModule::databasePath(home);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mark"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // Leaves one row of 81, a state the shipped lists could not produce. If the second
            // start filled the table again, the count at the end would show it.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM Brans WHERE KOD <> '101'")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mark"));
        const QByteArray before = digest(path);

        const ShippedDatabase::Preparation again = ShippedDatabase::prepareDataFolder(home, seeds);
        QVERIFY(again.ok && !again.created && !again.readOnly && again.error.isEmpty());
        // The same bytes, not just the same rows: a second start must not write to the file at
        // all.
        QCOMPARE(digest(path), before);
        QCOMPARE(rowCount(contents(path), QStringLiteral("Brans")), 1);
    }

    // With a server named in the settings file the data lives elsewhere, so preparing the folder
    // succeeds without making a local database.
    void serverSettingsNeedNoDatabase()
    {
        QTemporaryDir user;
        QVERIFY(QDir(user.path()).mkdir(QStringLiteral("Data")));
        QFile ini(user.filePath(QStringLiteral("Data/sunucu.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Sunucu]\nAdres=okul-sunucu\nVeritabani=velmora\n");
        // Closed so that the text is on disk before the folder is looked at.
        ini.close();
        const ShippedDatabase::Preparation p = ShippedDatabase::prepareDataFolder(user.path() + QLatin1Char('/'), seeds);
        QVERIFY(p.ok && !p.created);
        QVERIFY(!QFile::exists(DataModule::databasePath(user.path())));
    }

    void folderThatCannotBeMade()
    {
        // A file where the Data folder should be: no folder, no database, the file as it was.
        QTemporaryDir user;
        QFile blocker(user.filePath(QStringLiteral("Data")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("kept");
        blocker.close();
        const ShippedDatabase::Preparation p = ShippedDatabase::prepareDataFolder(user.path() + QLatin1Char('/'), seeds);
        QVERIFY(!p.ok && !p.created);
        // The message names the Data folder itself, in the separators of the platform, so the user
        // can find what stands in the way.
        QCOMPARE(p.error, DataTexts::dataFolderNotWritable(QDir::toNativeSeparators(user.filePath(QStringLiteral("Data")))));
        QVERIFY(blocker.open(QIODevice::ReadOnly));
        QCOMPARE(blocker.readAll(), QByteArray("kept"));
    }

    void missingReferenceListsAreReported()
    {
        QTemporaryDir user;
        // This folder is never created, which stands for an installation without its reference
        // lists.
        const QString nowhere = user.filePath(QStringLiteral("no-seed"));
        const ShippedDatabase::Preparation p = ShippedDatabase::prepareDataFolder(user.path() + QLatin1Char('/'), nowhere);
        QVERIFY(!p.ok);
        QCOMPARE(p.error, DataTexts::seedMissing(QDir::toNativeSeparators(nowhere)));
        // A failed start leaves no database behind, which a later start could take for a finished
        // one.
        QVERIFY(!QFile::exists(DataModule::databasePath(user.path())));
    }

#ifdef Q_OS_UNIX
    void readOnlyFolderKeepsTheData()
    {
        // The user's folder with a database, then taken away from writing (a copy from another
        // account, a full or read-only disk): the data opens read-only, with a message, unchanged.
        QTemporaryDir user;
        const QString home = user.path() + QLatin1Char('/');
        QVERIFY(ShippedDatabase::prepareDataFolder(home, seeds).created);
        const QString data = user.filePath(QStringLiteral("Data"));
        const QString path = DataModule::databasePath(home);
        const QByteArray before = digest(path);
        // Others get read and search rights because a temporary folder is open to its owner alone,
        // and the ordinary user taken on below has to reach the data inside.
        QVERIFY(QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        // Permission bits do not bind the superuser: the check then runs as an ordinary user.
        const bool asRoot = geteuid() == 0;
        // Changes the effective user alone. The real user stays root, which is what allows the way
        // back with seteuid(0).
        if (asRoot)
            QVERIFY(seteuid(65534) == 0);
        const ShippedDatabase::Preparation p = ShippedDatabase::prepareDataFolder(home, seeds);
        if (asRoot)
            QVERIFY(seteuid(0) == 0);
        // Given back before the checks, so that the temporary folder can be removed even when one
        // of them fails.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Read-only counts as a success that carries a message: ok is true and the error text is
        // still filled in, so callers cannot take an empty text as the sign of success.
        QVERIFY(p.ok && p.readOnly && !p.created);
        QCOMPARE(p.error, DataTexts::dataFolderReadOnly(QDir::toNativeSeparators(data)));
        QCOMPARE(digest(path), before);
    }
#endif
};

// Files and SQL need no window system, so a plain core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
