// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The parts of the data layer that differ between the station's own file and a school's server:
// Turkish order inside either engine, the unique key of the results with the upgrade that makes
// it, and the server settings file.
#include "TempDatabase.h"

#include "data/DataTexts.h"
#include "data/Schema.h"
#include "data/ServerSettings.h"
#include "data/TurkishCollation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class TestServer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> db;
    DataModule* dm() const { return db->dm(); }
    bool run(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        if (values.isEmpty() ? q.exec(sql) : q.prepare(sql)) { // the server prepares no table definitions
            for (const QVariant& v : values)
                q.addBindValue(v);
            if (values.isEmpty() || q.exec())
                return true;
        }
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }

private slots:
    void init()
    {
        db = std::make_unique<TempDatabase>();
        QVERIFY(db->start());
    }
    void cleanup() { db.reset(); }

    // The same names and codes come back in the same order from either engine.
    void turkishOrderInsideTheEngine()
    {
        const QStringList expected{
            QStringLiteral("10-A"),   QStringLiteral("9-B"),    QStringLiteral("abc"),
            QStringLiteral("Abc"),    QStringLiteral("ABC-10"), QStringLiteral("ABC-9"),
            QStringLiteral("cem"),    QStringLiteral("Cem"),    QStringLiteral("Çağla"),
            QStringLiteral("Çiğdem"), QStringLiteral("Gül"),    QStringLiteral("Güler"),
            QStringLiteral("Ğ"),      QStringLiteral("ılık"),   QStringLiteral("Irmak"),
            QStringLiteral("Işık"),   QStringLiteral("ipek"),   QStringLiteral("İpek"),
            QStringLiteral("İzmir"),  QStringLiteral("Oya"),    QStringLiteral("Ömer"),
            QStringLiteral("Sema"),   QStringLiteral("Şule"),   QStringLiteral("Uğur"),
            QStringLiteral("Ümit"),   QStringLiteral("Zafer")};
        QVERIFY(run(QStringLiteral("CREATE TABLE SiraDeneme (Ad VARCHAR(20))")));
        QStringList shuffled = expected;
        std::reverse(shuffled.begin(), shuffled.end());
        std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
        for (const QString& name : shuffled)
            QVERIFY(run(QStringLiteral("INSERT INTO SiraDeneme (Ad) VALUES (?)"), {name}));
        const QStringList ordered =
            TempDatabase::values(dm(), QStringLiteral("SELECT Ad FROM SiraDeneme ORDER BY ") +
                                           TurkishCollation::textOrder(QStringLiteral("Ad")));
        QCOMPARE(ordered, expected);
    }

    // Two rows for one student and exam are refused by either engine.
    void oneResultRowPerStudentAndExam()
    {
        const QString insert =
            QStringLiteral("INSERT INTO SnvSonuc (Ders, SinavKd, OgrNo, Puan) VALUES (?, ?, ?, ?)");
        QVERIFY(run(insert, {QStringLiteral("Fizik"), QStringLiteral("K1"), 5, 10}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(!run(insert, {QStringLiteral("Fizik"), QStringLiteral("K1"), 5, 20}));
        QVERIFY(run(insert, {QStringLiteral("Fizik"), QStringLiteral("K2"), 5, 20}));
        QVERIFY(run(insert, {QStringLiteral("Kimya"), QStringLiteral("K1"), 5, 20}));
        QCOMPARE(TempDatabase::values(dm(), QStringLiteral("SELECT count(*) FROM SnvSonuc")).value(0),
                 QStringLiteral("3"));
    }

    // A file of the layout before the key: twin rows are merged when it is opened, keeping the
    // newest read row (or the newest when none was read), and the teacher is told how many went.
    void upgradeKeepsTheNewestReadRowOfTwins()
    {
        if (dm()->isServer())
            QSKIP("every server database was made with the key");
        QVERIFY(run(Schema::dropUniqueIndexSql(*Schema::table(u"SnvSonuc"))));
        QVERIFY(run(QStringLiteral("PRAGMA user_version = 3")));
        const QString insert = QStringLiteral(
            "INSERT INTO SnvSonuc (Ders, SinavKd, OgrNo, Puan, Ad) VALUES ('Fizik', 'K1', ?, ?, ?)");
        const QList<QVariantList> rows{{5, 0, QStringLiteral("boş, eski")},
                                       {5, 60, QStringLiteral("okunmuş, eski")},
                                       {5, 75, QStringLiteral("okunmuş, yeni")},
                                       {5, 0, QStringLiteral("boş, en yeni")},
                                       {6, 0, QStringLiteral("boş 1")},
                                       {6, 0, QStringLiteral("boş 2")},
                                       {7, 40, QStringLiteral("tek")}};
        for (const QVariantList& r : rows)
            QVERIFY(run(insert, r));
        QVERIFY(db->start());
        QCOMPARE(db->errors(), QStringList{DataTexts::duplicateResultsRemoved(4)});
        QCOMPARE(
            TempDatabase::values(dm(), QStringLiteral("SELECT Ad FROM SnvSonuc ORDER BY OgrNo")),
            (QStringList{QStringLiteral("okunmuş, yeni"), QStringLiteral("boş 2"), QStringLiteral("tek")}));
        QVERIFY(db->start()); // upgraded once: nothing more to say
        QVERIFY(db->errors().isEmpty());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("UNIQUE")));
        QVERIFY(!run(insert, {7, 50, QStringLiteral("ikinci")}));
    }

    // A statement failing inside a transaction makes the server refuse the rest of it; that is an
    // error of the work, not a server gone away.
    void failedTransactionIsNoLostServer()
    {
        QSqlDatabase connection = QSqlDatabase::database(dm()->connectionName());
        QVERIFY(connection.transaction());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(!run(QStringLiteral("INSERT INTO YokBoyleTablo (A) VALUES (1)")));
        dm()->results->refresh();
        QVERIFY(!dm()->isConnectionLost());
        QVERIFY(connection.rollback());
        QVERIFY(dm()->results->refresh());
        for (const QString& error : db->errors())
            QVERIFY2(!error.contains(QStringLiteral("bağlantı kesildi")), qPrintable(error));
    }

    void settingsFileNamesTheServer()
    {
        QTemporaryDir folder;
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("Data"))));
        QString error;
        QVERIFY(!ServerSettings::read(folder.path(), &error)); // no file: the station's own database
        QVERIFY(error.isEmpty());
        QFile ini(ServerSettings::filePath(folder.path()));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Sunucu]\nAdres=okul-sunucu\nPort=5433\nVeritabani=velmora\nKullanici=ogretmen1\n"
                  "Secenekler=sslmode=verify-full sslrootcert=kok.crt\n");
        ini.close();
        const auto s = ServerSettings::read(folder.path(), &error);
        QVERIFY(s && error.isEmpty());
        QCOMPARE(s->description(), QStringLiteral("ogretmen1@okul-sunucu:5433/velmora"));
        QCOMPARE(s->options, QStringLiteral("sslmode=verify-full sslrootcert=kok.crt"));

        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Sunucu]\nAdres=okul-sunucu\n");
        ini.close();
        QVERIFY(ServerSettings::read(folder.path(), &error));
        QVERIFY(error.contains(QStringLiteral("Veritabani")));
    }

    // A server that cannot be reached stops the start with the engine's words, soon.
    void unreachableServerIsReported()
    {
        QTemporaryDir folder;
        ServerSettings nowhere;
        nowhere.host = QStringLiteral("127.0.0.1");
        nowhere.port = 1; // nothing listens there
        nowhere.database = QStringLiteral("velmora");
        nowhere.user = QStringLiteral("ogretmen");
        QVERIFY(nowhere.write(folder.path()));
        DataModule station;
        QStringList errors;
        connect(&station, &DataModule::errorOccurred, this,
                [&errors](const QString& text) { errors << text; });
        QVERIFY(!station.start(folder.path() + QLatin1Char('/')));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(nowhere.description()), qPrintable(errors.first()));
        QVERIFY(station.isServer());
        QVERIFY(!station.settings->isOpen());
    }
};

QTEST_MAIN(TestServer)
#include "tst_server.moc"
