// velmora-scan on a real database and a folder of sheet pictures: every picture is scored into
// the results as the reading window would, and a missing subject, exam or key stops it with the
// window's message.
#include "ScanningFixture.h"

#include "data/DataModule.h"
#include "data/DataTexts.h"
#include "reading/ReadingTexts.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestVelmoraScan : public QObject {
    Q_OBJECT

private:
    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    static Run scan(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(VELMORA_SCAN), args);
        p.waitForFinished(60000);
        // Lines end in CR LF on Windows.
        auto text = [](const QByteArray& bytes) {
            return QString::fromUtf8(bytes).remove(QLatin1Char('\r'));
        };
        return {p.exitCode(), text(p.readAllStandardOutput()), text(p.readAllStandardError())};
    }

private slots:
    void scoresAFolderIntoTheResults()
    {
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm());
        ScanningFixture::addStudents(*db.dm(), 10);
        db.stop(); // the tool opens the file itself
        QTemporaryDir pictures;
        ScanningFixture::sheet(4, QLatin1Char('B'), ScanningFixture::keyB())
            .save(pictures.filePath(QStringLiteral("a.png")));
        ScanningFixture::sheet(55, QLatin1Char('A'), ScanningFixture::keyA())
            .save(pictures.filePath(QStringLiteral("b.png")));
        const QString data = db.programFolder() + QStringLiteral("Data");

        const Run run =
            scan({QStringLiteral("--data"), data, QStringLiteral("--ders"), QStringLiteral("fizik"),
                  QStringLiteral("--sinav"), QStringLiteral("K1"), pictures.path()});
        // One picture's result was not stored (its student is not on the list): said, and counted.
        QCOMPARE(run.exitCode, 5);
        QVERIFY2(run.err.contains(ReadingTexts::picturesNotStored(1, 2, 0)), qPrintable(run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("a.png\t4\tbulundu\tB\tD=25\tY=0\tN=25,00\tPuan=100,00"));
        QCOMPARE(lines[1], QStringLiteral("b.png\t55\t55 Nolu Öğrenci Bulunamadı"));
        QCOMPARE(lines[3], QStringLiteral("Öğrenci Sayısı:10/1 Okunan"));

        QVERIFY(db.start());
        QSqlQuery q(QSqlDatabase::database(db.dm()->connectionName()));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*), sum(Puan) FROM SnvSonuc")) && q.next());
        QCOMPARE(q.value(0).toInt(), 10);
        QCOMPARE(q.value(1).toDouble(), 100.0);
    }

    void rowsTheDatabaseRefusesAreCounted()
    {
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm());
        ScanningFixture::addStudents(*db.dm(), 10);
        QSqlQuery q(QSqlDatabase::database(db.dm()->connectionName()));
        for (const QString& statement :
             TempDatabase::refusingTrigger(db.dm(), QStringLiteral("SnvSonuc"), QStringLiteral("UPDATE"),
                                           QStringLiteral("NEW.Puan IS NOT NULL"), QStringLiteral("refused")))
            QVERIFY(q.exec(statement));
        db.stop();
        QTemporaryDir pictures;
        for (int n : {3, 4})
            ScanningFixture::sheet(n, QLatin1Char('A'), ScanningFixture::keyA())
                .save(pictures.filePath(QStringLiteral("%1.png").arg(n)));
        const Run run = scan({QStringLiteral("--data"), db.programFolder() + QStringLiteral("Data"),
                              QStringLiteral("--ders"), QStringLiteral("FİZİK"), QStringLiteral("--sinav"),
                              QStringLiteral("K1"), pictures.path()});
        QCOMPARE(run.exitCode, 5);
        QCOMPARE(run.out.count(QStringLiteral("kaydedilemedi")), 2);
        QVERIFY2(run.err.contains(ReadingTexts::picturesNotStored(2, 2, 2)), qPrintable(run.err));
    }

    void damagedDatabaseIsNotWrittenInto()
    {
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm());
        ScanningFixture::addStudents(*db.dm(), 10);
        db.stop();
        QVERIFY(TempDatabase::damageTable(db.databasePath(), QStringLiteral("Ogrenci")));
        QFile before(db.databasePath());
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        QTemporaryDir pictures;
        ScanningFixture::sheet(4, QLatin1Char('A'), ScanningFixture::keyA())
            .save(pictures.filePath(QStringLiteral("a.png")));
        const Run run = scan({QStringLiteral("--data"), db.programFolder() + QStringLiteral("Data"),
                              QStringLiteral("--ders"), QStringLiteral("fizik"), QStringLiteral("--sinav"),
                              QStringLiteral("K1"), pictures.path()});
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(QStringLiteral("Veritabanı dosyası bozuk")), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QFile after(db.databasePath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }

    void helpListsTheExitStatuses()
    {
        const Run run = scan({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        for (const char* status : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  ", "  5  "})
            QVERIFY2(run.out.contains(QLatin1String(status)), status);
    }

    void aFolderWithoutDatabaseIsNamed()
    {
        // Nothing is made where no database is: the tool says where it looked and how to go on.
        QTemporaryDir empty;
        const QString data = empty.filePath(QStringLiteral("Data"));
        QVERIFY(QDir().mkpath(data));
        const Run run =
            scan({QStringLiteral("--data"), data, QStringLiteral("--ders"), QStringLiteral("fizik"),
                  QStringLiteral("--sinav"), QStringLiteral("K1"), empty.path()});
        QCOMPARE(run.exitCode, 3);
        const QString file = QDir(data).filePath(DataModule::databaseFileName());
        QVERIFY2(run.err.contains(DataTexts::databaseMissing(QDir::toNativeSeparators(file))),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(file));
    }

    void missingChoicesStopWithTheWindowsMessages_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown subject") << "KİMYA"
                                         << "K1" << true << ReadingTexts::chooseSubject();
        QTest::newRow("unknown exam") << "Fizik"
                                      << "K9" << true << ReadingTexts::chooseExam();
        QTest::newRow("no key") << "Fizik"
                                << "K1" << false << ReadingTexts::keyMissing();
    }
    void missingChoicesStopWithTheWindowsMessages()
    {
        QFETCH(QString, subject);
        QFETCH(QString, exam);
        QFETCH(bool, withKey);
        QFETCH(QString, message);
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm(), withKey);
        db.stop();
        const Run run =
            scan({QStringLiteral("--data"), db.programFolder() + QStringLiteral("Data"),
                  QStringLiteral("--ders"), subject, QStringLiteral("--sinav"), exam, db.programFolder()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_MAIN(TestVelmoraScan)
#include "test_velmora_scan.moc"
