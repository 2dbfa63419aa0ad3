// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Scanning an exam without a window, on a real database: the start's checks and pre-fill, sheet
// steps that store, overwrite, refuse unknown students and stop on a camera failure, the reading
// settings as they stand, the counter, deleting, the filters, and the text export's bytes.
#include "ScanningFixture.h"

#include "data/DataModule.h"
#include "reading/ReadingTexts.h"
#include "reading/ResultTextExport.h"
#include "reading/ScanningSession.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using Outcome = ScanningSession::StepOutcome;

// Drives ScanningSession with drawn sheets in place of a camera and checks each step twice over:
// by what the call returns and by what SQL then finds in SnvSonuc. A scanning test first puts an
// exam and students into the database, then chooses the subject, the exam and calls start(), which
// writes one unread row per student. After that every image goes through step(), which may
// overwrite such a row, append one or refuse. The database is the only state the helpers share,
// and init() and cleanup() renew it around every test function and data row, so no test depends on
// another.
class TestScanningSession : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> db;
    DataModule* dm() const { return db->dm(); }
    // Asks the database itself, not a session's table object, so a value that was set but never
    // posted would not pass a check.
    QVariant stored(const QString& sql) const { return TempDatabase::value(dm(), sql); }
    // Takes the settings from the table anew at every call. That is what lets a test change a
    // setting between two steps and see it in the second.
    static ScanningSession::Step step(ScanningSession& s, const QImage& frame)
    {
        return s.processFrame(frame, s.settingsFromTable(0, 0), 20);
    }
    // The exam and its students must already be in the database. A failing QVERIFY leaves only
    // this helper, not the test that called it, so later failures in the same test may only follow
    // from this one.
    void startScanning(ScanningSession& s)
    {
        QVERIFY(s.chooseSubject(ScanningFixture::subject()));
        QVERIFY(s.chooseExam(ScanningFixture::examCode()));
        QCOMPARE(s.start().outcome, ScanningSession::StartOutcome::Started);
    }

private slots:
    void init()
    {
        db = std::make_unique<TempDatabase>();
        QVERIFY(db->start());
    }
    // Runs after the test function has returned, failed or not. A session local to the test is
    // therefore gone before the data module it was given.
    void cleanup() { db.reset(); }

    // The interval is four times the last step, held between 100 and 1000 ms. 12 ms would give 48
    // and is raised to 100, 60 ms gives 240, 400 ms would give 1600 and is cut to 1000. The
    // once-a-second setting overrides the calculation.
    void theCameraIsReadAsOftenAsAQuarterOfACoreAllows_data()
    {
        QTest::addColumn<int>("lastStepMs");
        QTest::addColumn<bool>("oncePerSecond");
        QTest::addColumn<int>("interval");
        QTest::newRow("no step yet") << 0 << false << 100;
        QTest::newRow("a quick step") << 12 << false << 100;
        QTest::newRow("a slower step") << 60 << false << 240;
        QTest::newRow("a slow computer") << 400 << false << 1000;
        QTest::newRow("set to once a second") << 12 << true << 1000;
    }
    void theCameraIsReadAsOftenAsAQuarterOfACoreAllows()
    {
        QFETCH(int, lastStepMs);
        QFETCH(bool, oncePerSecond);
        QFETCH(int, interval);
        QCOMPARE(ScanningSession::nextReadInterval(lastStepMs, oncePerSecond), interval);
    }

    // Each row passes the checks before the one it names. The first lacks both subject and exam
    // and expects NoSubject, which fixes that the subject is checked before the exam.
    void startChecksInOrder_data()
    {
        QTest::addColumn<bool>("subject");
        QTest::addColumn<bool>("exam");
        QTest::addColumn<int>("students");
        QTest::addColumn<int>("outcome");
        using O = ScanningSession::StartOutcome;
        QTest::newRow("no subject") << false << false << 3 << int(O::NoSubject);
        QTest::newRow("no exam") << true << false << 3 << int(O::NoExam);
        QTest::newRow("no students") << true << true << 0 << int(O::NoStudents);
        QTest::newRow("started") << true << true << 3 << int(O::Started);
    }
    void startChecksInOrder()
    {
        QFETCH(bool, subject);
        QFETCH(bool, exam);
        QFETCH(int, students);
        QFETCH(int, outcome);
        ScanningFixture::addExam(*dm());
        ScanningFixture::addStudents(*dm(), students);
        // In the "no students" row these two are the only students there are, so start() must
        // count by subject and not look for an empty table. In the "started" row they would make
        // five results instead of three.
        ScanningFixture::addStudents(*dm(), 2, QStringLiteral("Kimya")); // another subject's class
        ScanningSession session(dm());
        if (subject)
            QVERIFY(session.chooseSubject(ScanningFixture::subject()));
        if (exam)
            QVERIFY(session.chooseExam(ScanningFixture::examCode()));
        const auto start = session.start();
        QCOMPARE(int(start.outcome), outcome);
        QCOMPARE(session.isRunning(), start.outcome == ScanningSession::StartOutcome::Started);
        // A refused start must leave no rows behind; a successful one writes exactly one for each
        // student of the subject.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(),
                 start.outcome == ScanningSession::StartOutcome::Started ? students : 0);
    }

    void startingTwiceDoesNotPrefillTwice()
    {
        // The false leaves the exam without an answer key. The start reports this in keyMissing
        // but still runs and pre-fills.
        ScanningFixture::addExam(*dm(), false);
        ScanningFixture::addStudents(*dm(), 30);
        ScanningSession session(dm());
        QVERIFY(session.chooseSubject(ScanningFixture::subject()));
        QVERIFY(session.chooseExam(ScanningFixture::examCode()));
        auto first = session.start();
        QVERIFY(first.keyMissing);
        QCOMPARE(first.prefilled, 30);
        session.stop();
        // takeChanges() hands over the flag and clears it, so the second call right after must say
        // no.
        QVERIFY(session.takeChanges()); // the pre-fill wrote rows: a backup is due once
        QVERIFY(!session.takeChanges());
        QCOMPARE(session.start().prefilled, 0);
        QVERIFY(!session.takeChanges()); // nothing written, no backup
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 30);
        // Pre-filled rows already carry the student's name and class and the exam's subject and
        // code, with Puan at 0. Four of the thirty students match this name and class.
        QCOMPARE(stored(QStringLiteral(
                            "SELECT count(*) FROM SnvSonuc WHERE Puan = 0 AND Ad = 'ÇAĞRI' AND Sinif = '9' "
                            "AND Sube = 'B' AND Ders = 'Fizik' AND SinavKd = 'K1'"))
                     .toInt(),
                 4);
        // The first number counts the result rows, the second those already read, so a pre-fill
        // alone leaves the second at 0.
        QCOMPARE(session.counterText(), QStringLiteral("Öğrenci Sayısı:30/0 Okunan"));
    }

    void aSheetHeldForFiveStepsIsOneRowScoredFiveTimes()
    {
        ScanningFixture::addExam(*dm());
        ScanningFixture::addStudents(*dm(), 30);
        // The sound warning is switched on first; otherwise the empty soundFile checked below
        // would prove nothing.
        dm()->settings->edit();
        dm()->settings->setValue(u"Sesuyari", QStringLiteral("True"));
        dm()->settings->post();
        ScanningSession session(dm());
        // The sound's path is built on this folder, as the appended read further down shows with
        // ses/iyi.wav.
        session.setSharedFolder(db->programFolder());
        startScanning(session);
        // Booklet B, every answer right but question 1 wrong and question 2 blank.
        QString answers = ScanningFixture::keyB();
        answers[0] = QLatin1Char('A');
        answers[1] = QLatin1Char(' ');
        const QImage frame = ScanningFixture::sheet(7, QLatin1Char('B'), answers);
        for (int i = 0; i < 5; ++i) {
            const auto s = step(session, frame);
            QCOMPARE(s.outcome, Outcome::Stored);
            QVERIFY(!s.appended);           // the pre-filled row is found and overwritten
            QVERIFY(s.soundFile.isEmpty()); // so no sound
            QCOMPARE(s.studentName, QStringLiteral("GÜL YILMAZ 7"));
            QCOMPARE(s.score.bookletType, QStringLiteral("B"));
            QCOMPARE(s.score.correct, 23);
            QCOMPARE(s.score.wrong, 1);
        }
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE OgrNo = 7")).toInt(), 1);
        // A wrong answer is stored in lower case and a blank one as a space, while right ones stay
        // as in the key. The row alone thus shows how each question was judged.
        QCOMPARE(stored(QStringLiteral("SELECT Cevap FROM SnvSonuc WHERE OgrNo = 7")).toString(),
                 QStringLiteral("a ") + ScanningFixture::keyB().mid(2));
        QCOMPARE(
            stored(QStringLiteral("SELECT SinavAd || '|' || SinavTar || '|' || TcKimlik || '|' || OgrRef "
                                  "FROM SnvSonuc WHERE OgrNo = 7"))
                .toString(),
            QStringLiteral("1. DÖNEM 1. YAZILI|2026-11-20|12345678907|7"));
        // 23 right less a quarter point for the one wrong answer gives 22.75; out of 25 questions
        // that is 91 in Puan. The blank costs nothing beyond its own point.
        QCOMPARE(stored(QStringLiteral("SELECT N FROM SnvSonuc WHERE OgrNo = 7")).toDouble(), 22.75);
        QCOMPARE(stored(QStringLiteral("SELECT Puan FROM SnvSonuc WHERE OgrNo = 7")).toDouble(), 91.0);
        // Five reads of one student count as one, because the counter goes by rows and not by
        // steps.
        QCOMPARE(session.counterText(), QStringLiteral("Öğrenci Sayısı:30/1 Okunan"));
        for (int number : {8, 9})
            QCOMPARE(step(session, ScanningFixture::sheet(number, QLatin1Char('A'), ScanningFixture::keyA()))
                         .outcome,
                     Outcome::Stored);
        QCOMPARE(session.counterText(), QStringLiteral("Öğrenci Sayısı:30/3 Okunan"));
        // Empties the flag the stored reads had raised, so that the check after the deletion can
        // only succeed through the deletion itself.
        QVERIFY(session.takeChanges());
        QVERIFY(session.deleteCurrentResult());
        QVERIFY(session.takeChanges());

        // After deleting every result the first read appends and sounds, the next ones are silent.
        QVERIFY(session.deleteAllResults());
        QCOMPARE(session.resultRows(), 0);
        const auto appended = step(session, frame);
        QVERIFY(appended.appended);
        QCOMPARE(appended.band, GradeBand::Excellent);
        QCOMPARE(appended.soundFile, db->programFolder() + QStringLiteral("ses/iyi.wav"));
        const auto again = step(session, frame);
        QVERIFY(!again.appended);
        QVERIFY(again.soundFile.isEmpty());
        QCOMPARE(session.resultRows(), 1);
    }

    // Follows Puan in the database next to each outcome, since a reading that still waits must
    // leave the old score untouched: first the pre-filled 0, later the stored 100.
    void twoAlikeReadsBeforeStoring()
    {
        ScanningFixture::addExam(*dm());
        ScanningFixture::addStudents(*dm(), 5);
        ScanningSession session(dm());
        startScanning(session);
        session.setRequiredAgreement(2);
        const QImage good = ScanningFixture::sheet(3, QLatin1Char('A'), ScanningFixture::keyA());
        QString smudged = ScanningFixture::keyA();
        // One changed answer is enough to make a reading differ from the good one, although
        // student and booklet are the same.
        smudged[4] = QLatin1Char('A');
        const QImage blurred = ScanningFixture::sheet(3, QLatin1Char('A'), smudged);
        const auto puan = [this] {
            return stored(QStringLiteral("SELECT Puan FROM SnvSonuc WHERE OgrNo = 3")).toDouble();
        };
        QCOMPARE(step(session, good).outcome, Outcome::AwaitingAgreement);
        QCOMPARE(puan(), 0.0);
        QCOMPARE(step(session, good).outcome, Outcome::Stored);
        QCOMPARE(puan(), 100.0);
        // One different frame in between is not stored, and the good reading needs two again.
        QCOMPARE(step(session, blurred).outcome, Outcome::AwaitingAgreement);
        QCOMPARE(puan(), 100.0);
        QCOMPARE(step(session, good).outcome, Outcome::AwaitingAgreement);
        QCOMPARE(step(session, good).outcome, Outcome::Stored);
        // A frame without a sheet starts the count again.
        QImage empty(640, 480, QImage::Format_RGB32);
        // A colour gradient from (60, 80, 100) at the top left to (219, 199, 239) at the bottom
        // right. It must be a real picture: a black frame would end in CameraFailed and stop the
        // session instead of giving NoSheet.
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x)
                empty.setPixel(x, y, qRgb(60 + x / 4, 80 + y / 4, 100 + (x + y) / 8));
        QCOMPARE(step(session, empty).outcome, Outcome::NoSheet);
        // The same reading was stored just before the empty frame, yet it has to be confirmed
        // afresh.
        QCOMPARE(step(session, good).outcome, Outcome::AwaitingAgreement);
    }

    void unknownNumberStoresNothing()
    {
        ScanningFixture::addExam(*dm());
        ScanningFixture::addStudents(*dm(), 3);
        ScanningFixture::addStudents(*dm(), 60, QStringLiteral("Kimya")); // number 42 is Kimya's only
        ScanningSession session(dm());
        startScanning(session);
        const auto s = step(session, ScanningFixture::sheet(42, QLatin1Char('A'), ScanningFixture::keyA()));
        QCOMPARE(s.outcome, Outcome::StudentNotFound);
        QCOMPARE(s.studentNumber, QStringLiteral("42"));
        QCOMPARE(ReadingTexts::studentNotFound(s.studentNumber),
                 QStringLiteral("42 Nolu Öğrenci Bulunamadı"));
        // The three rows of the pre-fill are still there and still unscored: the refused sheet
        // neither overwrote one nor appended a fourth.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan <> 0")).toInt(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 3);
    }

    void frameWithoutPictureStopsScanning()
    {
        ScanningFixture::addExam(*dm());
        ScanningFixture::addStudents(*dm(), 3);
        ScanningSession session(dm());
        startScanning(session);
        QImage black(640, 480, QImage::Format_RGB32);
        black.fill(Qt::black);
        for (const QImage& frame : {QImage(), black}) {
            // On the first pass the session is already running, and start() answers Started again.
            // On the second it must recover from the stop that the failed frame caused.
            QVERIFY(session.start().outcome == ScanningSession::StartOutcome::Started);
            QCOMPARE(step(session, frame).outcome, Outcome::CameraFailed);
            QVERIFY(!session.isRunning());
        }
    }

    // A doubtful booklet (B marked, C marked lighter): on an exam with keys A and B it could decide
    // the wrong key, so nothing is stored; on an exam of key A alone the booklet decides nothing.
    void doubtfulBookletIsNotStoredWhereItDecidesTheKey_data()
    {
        QTest::addColumn<bool>("severalKeys");
        QTest::newRow("keys A and B") << true;
        QTest::newRow("key A only") << false;
    }
    void doubtfulBookletIsNotStoredWhereItDecidesTheKey()
    {
        QFETCH(bool, severalKeys);
        ScanningFixture::addExam(*dm());
        // Emptying CevapB leaves key A as the only one, which is what hasSeveralKeys() goes by.
        if (!severalKeys) {
            QVERIFY(dm()->exams->edit());
            QVERIFY(dm()->exams->setValue(u"CevapB", QString()));
            QVERIFY(dm()->exams->post());
        }
        ScanningFixture::addStudents(*dm(), 3);
        ScanningSession session(dm());
        startScanning(session);
        QCOMPARE(session.hasSeveralKeys(), severalKeys);
        const QString answers = severalKeys ? ScanningFixture::keyB() : ScanningFixture::keyA();
        // The small letter makes the fixture draw the doubtful mark; a capital draws a clear one.
        const QImage doubtful = ScanningFixture::sheet(2, QLatin1Char('b'), answers);
        const ScanningSession::Step s = step(session, doubtful);
        // Number and student are in order, so the booklet is the only thing left that can decide
        // the outcome.
        QVERIFY(s.reading.numberReadable && s.reading.studentFound);
        QVERIFY(s.reading.bookletDoubtful);
        QCOMPARE(s.outcome, severalKeys ? Outcome::BookletUnreadable : Outcome::Stored);
        QCOMPARE(TempDatabase::value(dm(), QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan <> 0"))
                     .toInt(),
                 severalKeys ? 0 : 1);
        // The same sheet with a clear mark is stored under its booklet.
        QCOMPARE(step(session, ScanningFixture::sheet(2, QLatin1Char('B'), ScanningFixture::keyB())).outcome,
                 Outcome::Stored);
        // With key A alone the row gets booklet A even though the sheet is clearly marked B: KT
        // holds the key that was used for scoring.
        QCOMPARE(
            TempDatabase::value(dm(), QStringLiteral("SELECT KT FROM SnvSonuc WHERE OgrNo = 2")).toString(),
            severalKeys ? QStringLiteral("B") : QStringLiteral("A"));
    }

    void settingsAreReadAsTheyStandUnsaved()
    {
        ScanningFixture::addExam(*dm());
        ScanningFixture::addStudents(*dm(), 3);
        ScanningSession session(dm());
        startScanning(session);
        const QImage frame = ScanningFixture::sheet(2, QLatin1Char('A'), ScanningFixture::keyA());
        QCOMPARE(step(session, frame).outcome, Outcome::Stored);
        // Typed into the settings panel, not saved: the next step already reads nothing as marked.
        QVERIFY(dm()->settings->edit());
        QVERIFY(dm()->settings->setValue(u"OkumaModu", ScanningSession::readingModeCode(ReadingMode::Standard))); // the thresholds' mode
        QVERIFY(dm()->settings->setValue(u"MinOkuma", 121));
        QCOMPARE(session.settingsFromTable(0, 0).markThreshold, 121);
        QCOMPARE(step(session, frame).outcome, Outcome::NumberUnreadable); // no digit read: never looked up
        // An emptied field reads as 0 and not as an error or the last number.
        QVERIFY(dm()->settings->setValue(u"MinOkuma", QString()));
        QCOMPARE(session.settingsFromTable(3, -2).markThreshold, 0);
        // The two arguments pass through unchanged, columns first and rows second, and may be
        // negative.
        QCOMPARE(session.settingsFromTable(3, -2).columnShift, 3);
        QCOMPARE(session.settingsFromTable(3, -2).rowShift, -2);
        dm()->settings->cancel();
    }

    void deletingOneAndClosingLeaveTheRest()
    {
        ScanningFixture::addExam(*dm());
        ScanningFixture::addStudents(*dm(), 4);
        ScanningSession session(dm());
        startScanning(session);
        // Deleting acts on the current row of the session's own table, so that table has to be
        // moved to student 3 first.
        QVERIFY(session.results()->locate(QStringLiteral("OgrNo"), {3}));
        QVERIFY(session.deleteCurrentResult());
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE OgrNo = 3")).toInt(), 0);
        QCOMPARE(session.resultRows(), 3);
        // The session's choice and its rows are its own: the data module's tables are as they were.
        QVERIFY(!dm()->results->isFiltered());
        QVERIFY(!dm()->students->isFiltered());
        QVERIFY(!dm()->exams->isFiltered());
    }

    void textExportBytes()
    {
        ScanningFixture::addExam(*dm());
        DataTable* results = dm()->results;
        // The texts come as UTF-8 bytes and are decoded here, so Turkish letters reach the table
        // intact. A QVERIFY that fails inside leaves only this lambda.
        const auto add = [&](const char* ad, const char* soyad, const char* sinif, const char* kt,
                             const char* tc, const char* cevap) {
            QVERIFY(results->append());
            results->setValue(u"Ders", ScanningFixture::subject());
            results->setValue(u"SinavKd", ScanningFixture::examCode());
            results->setValue(u"Ad", QString::fromUtf8(ad));
            results->setValue(u"Soyad", QString::fromUtf8(soyad));
            results->setValue(u"Sinif", QString::fromUtf8(sinif));
            results->setValue(u"KT", QString::fromUtf8(kt));
            results->setValue(u"TcKimlik", QString::fromUtf8(tc));
            results->setValue(u"Cevap", QString::fromUtf8(cevap));
            QVERIFY(results->post());
        };
        add("ALİ", "YILMAZ", "9", "B", "12345678901", "ABdcE");
        add("ŞÜKRÜ GÖKÇEÖZÜ", "IŞIKÇIOĞLU", "10", "", "98765432109", "");
        add("Ana", "Bey", "", "A", "", "a *b");
        results->append(); // another exam's row is not written
        results->setValue(u"Ders", ScanningFixture::subject());
        results->setValue(u"SinavKd", QStringLiteral("K2"));
        results->setValue(u"Ad", QStringLiteral("BAŞKA"));
        QVERIFY(results->post());
        QVERIFY(dm()->exams->locate(QStringLiteral("SinavKd"), {ScanningFixture::examCode()}));

        QTemporaryDir folder;
        // Nothing creates this subfolder beforehand, so write() has to make it.
        const QString target = folder.filePath(QStringLiteral("Velmora TXT"));
        // Each character that Windows forbids in a file name becomes one underscore, while spaces
        // stay: "K<1>?" turns into "K_1__".
        QCOMPARE(ResultTextExport::fileName(QStringLiteral("Fizik/Kimya: 9*"), QStringLiteral("K<1>?")),
                 QStringLiteral("Fizik_Kimya_ 9_-K_1__.txt"));
        auto result =
            ResultTextExport::write(*dm(), ScanningFixture::subject(), ScanningFixture::examCode(), target);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(QFileInfo(result.path).fileName(), QStringLiteral("Fizik-K1.txt"));
        QFile file(result.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Two key lines and three result rows, each closed by CR LF, split at LF into five pieces
        // and an empty last one. The CR stays at the end of each piece, which is why the expected
        // lines carry it and the sizes below subtract 1.
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 6); // four lines and the empty rest after the last CR LF
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        // A key line has the columns of a student's line: 25 blanks for name, surname and class,
        // then booklet, two blanks, ten zeros for the identity number and the key. The line for
        // key B carries an A in the booklet column as well.
        QCOMPARE(lines[0], QByteArray(25, ' ') + "A  0000000000" + ScanningFixture::keyA().toLatin1() + "\r");
        QCOMPARE(lines[1], QByteArray(25, ' ') + "A  0000000000" + ScanningFixture::keyB().toLatin1() + "\r");
        // Name and surname fill 12 characters each, class and booklet one each, then come two
        // blanks, ten of the eleven identity digits and the answers in capitals: 12 + 12 + 1 + 1 +
        // 2 + 10 + 5 = 43.
        QCOMPARE(lines[2], QByteArray("AL\xDD         YILMAZ      9B  1234567890ABDCE\r"));
        QCOMPARE(lines[2].size() - 1, 43);
        // Never read: no booklet character, so the line is 37 long; 1254 holds every Turkish letter.
        QCOMPARE(lines[3], QByteArray("\xDE\xDCKR\xDC G\xD6K\xC7"
                                      "E\xD6"
                                      "I\xDEIK\xC7IO\xD0LU  1  9876543210\r"));
        QCOMPARE(lines[3].size() - 1, 37);
        // An empty class and an empty identity number are filled with blanks, unlike an empty
        // booklet, so the answers keep their column. The star and the blank among the answers pass
        // through as they are.
        QCOMPARE(lines[4], QByteArray("Ana") + QByteArray(9, ' ') + "Bey" + QByteArray(9, ' ') + " A  " +
                               QByteArray(10, ' ') + "A *B\r");
        // The euro sign has a place in code page 1254; a character without one becomes a question
        // mark and does not make the conversion fail.
        QCOMPARE(ResultTextExport::toWindows1254(QStringLiteral("ğışİ€日")),
                 QByteArray("\xF0\xFD\xFE\xDD\x80?"));
        file.close(); // Windows replaces no file that is open

        // Exporting again replaces the file.
        results->setFiltered(false);
        QVERIFY(results->locate(QStringLiteral("Ad"), {QStringLiteral("Ana")}));
        QVERIFY(results->remove());
        result =
            ResultTextExport::write(*dm(), ScanningFixture::subject(), ScanningFixture::examCode(), target);
        QVERIFY(result.ok);
        QFile again(result.path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        // Two key lines and the two remaining students. Had the second export been added to the
        // first, there would be nine.
        QCOMPARE(again.readAll().count('\n'), 4);
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included after it, or
// its meta-object code would be missing at link time.
QTEST_MAIN(TestScanningSession)
#include "tst_scanning_session.moc"
