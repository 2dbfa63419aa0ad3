// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// velmora-scan on a real database and a folder of sheet pictures (and PDFs, a scanner's feeder, a
// phone's stream): every picture is scored into the results as the reading window would, and a
// missing subject, exam or key stops it with the window's message.
#include "ScanningFixture.h"

#include "CopierScan.h"
#include "MjpegTestServer.h"

#include "data/DataModule.h"
#include "data/DataTexts.h"
#include "reading/DocumentScanner.h"
#include "reading/PdfPages.h"
#include "reading/ReadingTexts.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Runs the velmora-scan program as a child process and judges it from outside, by exit status,
// output lines and stored rows. A scoring test fills a temporary database, closes it, prepares
// pictures, a PDF, a feeder or a stream, calls scan() and compares the returned Run; some then
// reopen the database to read SnvSonuc. The order matters, since the tool opens the same file
// itself. In these tests status 1 means a missing choice, 3 a database that cannot be used, 5
// pictures left out of the results and 6 a source that could not be read.
class TestVelmoraScan : public QObject {
    Q_OBJECT

private:
    // scan() fills this by position, so the order of the fields must stay exit status, output,
    // errors.
    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    // Starts the tool at the path built in as VELMORA_SCAN and collects what it wrote once it has
    // ended. The environment can be replaced, which the scanner test uses to lead SANE to its own
    // configuration.
    static Run scan(const QStringList& args, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral(VELMORA_SCAN), args);
        // The event loop runs meanwhile: a stream the test serves goes on.
        QSignalSpy finished(&p, &QProcess::finished);
        // A process that is not running at this point sends no further finished signal, and
        // waiting for one would use up the whole two minutes.
        if (p.state() != QProcess::NotRunning)
            finished.wait(120000);
        // Lines end in CR LF on Windows.
        auto text = [](const QByteArray& bytes) {
            return QString::fromUtf8(bytes).remove(QLatin1Char('\r'));
        };
        return {p.exitCode(), text(p.readAllStandardOutput()), text(p.readAllStandardError())};
    }

private slots:
    // Two sheets are read but one student is known: number 4 is among the ten students added,
    // number 55 is not. The run goes on past the unknown number and still stores the other result.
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
        // The name is joined without a slash, so programFolder() has to end in a separator.
        const QString data = db.programFolder() + QStringLiteral("Data");

        const Run run =
            scan({QStringLiteral("--data"), data, QStringLiteral("--ders"), QStringLiteral("fizik"),
                  QStringLiteral("--sinav"), QStringLiteral("K1"), pictures.path()});
        // One picture's result was not stored (its student is not on the list): said, and counted.
        QCOMPARE(run.exitCode, 5);
        // The three counts are pictures not stored, pictures read, and those the database refused.
        // Here one of two was left out, and the database refused none.
        QVERIFY2(run.err.contains(ReadingTexts::picturesNotStored(1, 2, 0)), qPrintable(run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two picture lines are followed by two closing lines, the last of which gives ten
        // students and one read.
        QCOMPARE(lines.size(), 4);
        // The sheet is marked B and filled in with the B key, so all 25 answers match: D=25, Y=0
        // and the full 100 points.
        QCOMPARE(lines[0], QStringLiteral("a.png\t4\tbulundu\tB\tD=25\tY=0\tN=25,00\tPuan=100,00"));
        QCOMPARE(lines[1], QStringLiteral("b.png\t55\t55 Nolu Öğrenci Bulunamadı"));
        QCOMPARE(lines[3], QStringLiteral("Öğrenci Sayısı:10/1 Okunan"));

        QVERIFY(db.start());
        QSqlQuery q(QSqlDatabase::database(db.dm()->connectionName()));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*), sum(Puan) FROM SnvSonuc")) && q.next());
        // Scoring one sheet leaves a row for each of the ten students. The sum of 100 shows that
        // no other row adds any points.
        QCOMPARE(q.value(0).toInt(), 10);
        QCOMPARE(q.value(1).toDouble(), 100.0);
    }

    // Both students are on the list, so a refusal by the database is the one reason left for a
    // result not to be stored. The tool must report this per picture and carry on, not stop at the
    // first.
    void rowsTheDatabaseRefusesAreCounted()
    {
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm());
        ScanningFixture::addStudents(*db.dm(), 10);
        QSqlQuery q(QSqlDatabase::database(db.dm()->connectionName()));
        // The trigger refuses an UPDATE that sets Puan. Rows without points can still be made, so
        // the failure comes at the moment a score is written.
        for (const QString& statement :
             TempDatabase::refusingTrigger(db.dm(), QStringLiteral("SnvSonuc"), QStringLiteral("UPDATE"),
                                           QStringLiteral("NEW.Puan IS NOT NULL"), QStringLiteral("refused")))
            QVERIFY(q.exec(statement));
        db.stop();
        QTemporaryDir pictures;
        for (int n : {3, 4})
            ScanningFixture::sheet(n, QLatin1Char('A'), ScanningFixture::keyA())
                .save(pictures.filePath(QStringLiteral("%1.png").arg(n)));
        // The subject is given here as FİZİK and elsewhere as fizik or Fizik; the tests expect the
        // same subject each time, with the Turkish dotted İ matched too.
        const Run run = scan({QStringLiteral("--data"), db.programFolder() + QStringLiteral("Data"),
                              QStringLiteral("--ders"), QStringLiteral("FİZİK"), QStringLiteral("--sinav"),
                              QStringLiteral("K1"), pictures.path()});
        QCOMPARE(run.exitCode, 5);
        QCOMPARE(run.out.count(QStringLiteral("kaydedilemedi")), 2);
        QVERIFY2(run.err.contains(ReadingTexts::picturesNotStored(2, 2, 2)), qPrintable(run.err));
    }

    // The tool has to notice the damage before it scores anything: status 3, no output line, and a
    // file that is the same byte for byte afterwards.
    void damagedDatabaseIsNotWrittenInto()
    {
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm());
        ScanningFixture::addStudents(*db.dm(), 10);
        db.stop();
        QVERIFY(TempDatabase::damageTable(db.databasePath(), QStringLiteral("Ogrenci")));
        // The bytes are taken after the damage and before the run, so the comparison at the end
        // shows just what the tool itself did to the file.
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
        // The blanks around the digit keep a number elsewhere in the help from matching. No test
        // here makes the tool end with 2 or 4, so this is the one check on those two.
        for (const char* status : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  ", "  5  ", "  6  "})
            QVERIFY2(run.out.contains(QLatin1String(status)), status);
    }

    // A copier's stack: each page is read, one fed upside down too; a page without a sheet, and a
    // file that is no PDF, are said by name and page, and the rest goes on.
    void scoresEveryPageOfAScannedPdf()
    {
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm());
        ScanningFixture::addStudents(*db.dm(), 10);
        db.stop();
        QTemporaryDir folder;
        // An A4 page at 150 dots per inch: 210 / 25.4 * 150 is 1240 and 297 / 25.4 * 150 is 1754.
        // This fits the 150 given to scannedPdf below.
        QImage blank(1240, 1754, QImage::Format_Grayscale8);
        // A new QImage holds undefined pixels; without the fill the blank page could carry noise.
        blank.fill(235);
        const QByteArray stack = CopierScan::scannedPdf(
            {ScanningFixture::scannedPage(4, QLatin1Char('B'), ScanningFixture::keyB()), blank,
             ScanningFixture::scannedPage(5, QLatin1Char('A'), ScanningFixture::keyA(), 150, false, 180)},
            150);
        // The blank and the Turkish letter in the name check that it reaches the output unharmed.
        // It also sorts before z.pdf, which the order of the lines below depends on.
        QFile pdf(folder.filePath(QStringLiteral("sınıf 9-A.pdf")));
        QVERIFY(pdf.open(QIODevice::WriteOnly) && pdf.write(stack) == stack.size());
        pdf.close();
        QFile damaged(folder.filePath(QStringLiteral("z.pdf")));
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("not a PDF at all") > 0);
        damaged.close();
        const Run run = scan({QStringLiteral("--data"), db.programFolder() + QStringLiteral("Data"),
                              QStringLiteral("--ders"), QStringLiteral("fizik"), QStringLiteral("--sinav"),
                              QStringLiteral("K1"), folder.path()});
        // Pictures left out would give 5, but a file that cannot be read outranks that with 6. The
        // check stands before the branch because a build without PDF support ends with 6 as well.
        QCOMPARE(run.exitCode, 6);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!PdfPages::supported()) { // a build without PDF pages says so for each file
            QVERIFY2(run.out.contains(ReadingTexts::pdfUnsupported(QStringLiteral("sınıf 9-A.pdf"))), qPrintable(run.out));
            return;
        }
        // Three pages and one line for the damaged file make four, then come the two closing
        // lines.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("sınıf 9-A.pdf, sayfa 1\t4\tbulundu\tB\tD=25\tY=0\tN=25,00\tPuan=100,00"));
        QCOMPARE(lines[1], QStringLiteral("sınıf 9-A.pdf, sayfa 2\t-\toptik form bulunamadı: ") + ReadingTexts::blankPage());
        QCOMPARE(lines[2], QStringLiteral("sınıf 9-A.pdf, sayfa 3\t5\tbulundu\tA\tD=25\tY=0\tN=25,00\tPuan=100,00"));
        QCOMPARE(lines[3], QStringLiteral("z.pdf\t-\toptik form bulunamadı: ") + ReadingTexts::pdfUnreadable(QStringLiteral("z.pdf")));
        // The damaged file counts as one picture: the blank page and z.pdf are the two left out,
        // of three pages plus one file.
        QVERIFY2(run.err.contains(ReadingTexts::picturesNotStored(2, 4, 0)), qPrintable(run.err));
        QVERIFY(db.start());
        QSqlQuery q(QSqlDatabase::database(db.dm()->connectionName()));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan = 100")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
    }

    // SANE's own test device: a feeder of ten sheets (test patterns, not answer sheets), or one
    // that reports a jam, no paper, or a lost connection at the first sheet.
    void readsAScannersFeeder_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("message");
        // The test patterns hold no answer sheet, so all ten pages count as not stored and the run
        // ends with 5. In the other rows the device fails before the first page, which gives no
        // picture lines and status 6.
        QTest::newRow("ten sheets") << "Default" << 5 << 10 << ReadingTexts::picturesNotStored(10, 10, 0);
        QTest::newRow("jammed") << "SANE_STATUS_JAMMED" << 6 << 0 << ReadingTexts::scannerJammed();
        QTest::newRow("no paper") << "SANE_STATUS_NO_DOCS" << 6 << 0 << ReadingTexts::scannerFeederEmpty();
        QTest::newRow("connection lost") << "SANE_STATUS_IO_ERROR" << 6 << 0 << ReadingTexts::scannerGone();
    }
    void readsAScannersFeeder()
    {
        QFETCH(QString, status);
        QFETCH(int, exitCode);
        QFETCH(int, sheets);
        QFETCH(QString, message);
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm());
        ScanningFixture::addStudents(*db.dm(), 10);
        db.stop();
        // A private SANE configuration: dll.conf names the test backend alone, so scanners
        // attached to the machine play no part.
        QTemporaryDir config;
        QFile dll(config.filePath(QStringLiteral("dll.conf")));
        QVERIFY(dll.open(QIODevice::WriteOnly) && dll.write("test\n") > 0);
        dll.close();
        // With one device configured, the test backend calls it test:0, the name given to --source
        // below. The status code decides how reading a page ends.
        QFile test(config.filePath(QStringLiteral("test.conf")));
        QVERIFY(test.open(QIODevice::WriteOnly) &&
                test.write("number_of_devices 1\nread-status-code \"" + status.toUtf8() + "\"\n") > 0);
        test.close();
        // The variable is added to the system's environment instead of an empty one, so the tool
        // keeps the settings it needs to start.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SANE_CONFIG_DIR"), config.path());
        const Run run = scan({QStringLiteral("--data"), db.programFolder() + QStringLiteral("Data"),
                              QStringLiteral("--ders"), QStringLiteral("fizik"), QStringLiteral("--sinav"),
                              QStringLiteral("K1"), QStringLiteral("--source"), QStringLiteral("sane:test:0"),
                              QStringLiteral("--dpi"), QStringLiteral("50")},
                             environment);
        // Without scanner support the tool gives the same answer whatever the row asks for, so the
        // row's own expectations are not used.
        if (!DocumentScanner::supported()) {
            QCOMPARE(run.exitCode, 6);
            QVERIFY2(run.err.contains(ReadingTexts::scannerUnsupported()), qPrintable(run.err));
            return;
        }
        QCOMPARE(run.exitCode, exitCode);
        // A dash stands where the student number would be, so this counts the pages on which no
        // sheet was found.
        QCOMPARE(run.out.count(QStringLiteral("\t-\toptik form bulunamadı")), sheets);
        if (sheets > 0)
            QVERIFY(run.out.startsWith(ReadingTexts::scannerPageName(1) + QLatin1Char('\t')));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // A phone's camera: the sheet held before it is stored once, however many frames show it.
    void readsSheetsFromAPhonesStream()
    {
        TempDatabase db;
        QVERIFY(db.start());
        ScanningFixture::addExam(*db.dm());
        ScanningFixture::addStudents(*db.dm(), 10);
        db.stop();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(ScanningFixture::sheet(4, QLatin1Char('B'), ScanningFixture::keyB()).save(&buffer, "JPG", 85));
        MjpegTestServer server({jpeg}, MjpegTestServer::Behaviour::Stream, 100);
        QVERIFY(server.listen());
        // The list ends with --source, so each run has to append its address as the very next
        // argument.
        const QStringList common{QStringLiteral("--data"), db.programFolder() + QStringLiteral("Data"),
                                 QStringLiteral("--ders"), QStringLiteral("fizik"), QStringLiteral("--sinav"),
                                 QStringLiteral("K1"), QStringLiteral("--source")};
        const Run run = scan(common + QStringList{server.url().toString(), QStringLiteral("--seconds"), QStringLiteral("4")});
        QCOMPARE(run.exitCode, 0);
        // One result line proves something only if the same sheet was sent repeatedly; more than
        // five pictures make sure of that.
        QVERIFY2(server.picturesSent() > 5, qPrintable(QString::number(server.picturesSent())));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        // The frame that was read depends on timing, so the start and the end of the line are
        // compared and the number between them is left open.
        QVERIFY2(lines[0].startsWith(QStringLiteral("kare ")) &&
                     lines[0].endsWith(QStringLiteral("\t4\tbulundu\tB\tD=25\tY=0\tN=25,00\tPuan=100,00")),
                 qPrintable(lines[0]));

        // Nobody at the address: said, after the reconnects.
        QTcpServer probe;
        // Listening briefly lets the system pick a free port; once the probe is closed, a
        // connection to that port is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        const Run none = scan(common + QStringList{QStringLiteral("http://127.0.0.1:%1/video").arg(port)});
        QCOMPARE(none.exitCode, 6);
        // The message text separates its lines with CR, where the tool prints a blank. scan() also
        // strips every CR, so the unchanged text could not be found in the output.
        QVERIFY2(none.err.contains(ReadingTexts::streamFailure().replace(QLatin1Char('\r'), QLatin1Char(' '))),
                 qPrintable(none.err));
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
        // The expected path is built from the same file name the program uses, then turned into
        // the platform's separators as in the message.
        const QString file = QDir(data).filePath(DataModule::databaseFileName());
        QVERIFY2(run.err.contains(DataTexts::databaseMissing(QDir::toNativeSeparators(file))),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(file));
    }

    // Each row has one thing wrong and the rest right, so the expected message can come from that
    // one check alone.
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
        // The program folder serves as the picture folder although no sheet was put there: the run
        // is expected to stop at the choices, before pictures matter.
        const Run run =
            scan({QStringLiteral("--data"), db.programFolder() + QStringLiteral("Data"),
                  QStringLiteral("--ders"), subject, QStringLiteral("--sinav"), exam, db.programFolder()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

// The application object made here carries the event loop on which the stream server runs while
// scan() waits. The moc file has to be included after the class, as the class is declared in this
// source file.
QTEST_MAIN(TestVelmoraScan)
#include "test_velmora_scan.moc"
