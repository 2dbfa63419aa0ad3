// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// velmora-read on a frame from the synthetic camera: the JSON line of each picture, the score
// against a key, and a picture that cannot be opened.
#include "SyntheticCamera.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Photographs a known answer sheet with the synthetic camera, gives the picture to velmora-read as
// a child process and checks that its output returns what was put on the sheet. initTestCase()
// writes the picture once and the tests share it through m_frame. key() and studentAnswers()
// compute the same strings at every call, so they serve both to fill the sheet and to state what
// must be read.
const QString number = QStringLiteral("0000204517");

// The key, and the student's answers: 90 as the key, then 5 wrong and 5 left blank.
QString key()
{
    // Each block of five questions holds every letter once, and the next block starts one letter
    // further: questions 0 to 4 give A C E B D, questions 5 to 9 give B D A C E. For question 6
    // the sum is 42 + 1 = 43, which leaves 3, a D.
    QString k;
    for (int q = 0; q < 100; ++q)
        k += QChar(u"ABCDE"[(q * 7 + q / 5) % 5]);
    return k;
}

QString studentAnswers()
{
    QString a = key();
    // The replacement differs from the key whatever the key holds: A turns into B, any other
    // letter into A.
    for (int q = 90; q < 95; ++q)
        a[q] = a[q] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (int q = 95; q < 100; ++q)
        a[q] = QLatin1Char(' ');
    return a;
}

} // namespace

class TestVelmoraRead : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsOneJsonLinePerPicture();
    void printsTextForPeople();
    void reportsModeAndDoubt_data();
    void reportsModeAndDoubt();

private:
    QTemporaryDir m_dir;
    QString m_frame;
};

// Qt Test calls this once before the other tests and runs none of them if it fails. The file
// object closes at the end, which puts the last bytes on disk before a tool reads the picture.
void TestVelmoraRead::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SyntheticCamera camera;
    const SyntheticCamera::Shot shot = camera.shoot(
        {FormType::Form100, number, QStringLiteral("C"), studentAnswers()}, Difficulty::Clean, 5);
    m_frame = m_dir.filePath(QStringLiteral("sheet.jpg"));
    QFile file(m_frame);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(shot.jpeg), shot.jpeg.size());
}

void TestVelmoraRead::printsOneJsonLinePerPicture()
{
    QProcess read;
    const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
    // The missing picture comes second, so the run also shows that the output keeps the order of
    // the arguments.
    read.start(QStringLiteral(VELMORA_READ),
               {QStringLiteral("--json"), QStringLiteral("--key"), key(), QStringLiteral("--dy"),
                QStringLiteral("4"), QStringLiteral("--max"), QStringLiteral("50"), m_frame, missing});
    QVERIFY(read.waitForFinished(60000));
    QCOMPARE(read.exitCode(), 1); // one picture could not be opened
    // The trimming removes the last line break, which would otherwise give an empty third line.
    const QList<QByteArray> lines = read.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);

    const QJsonObject sheet = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(sheet.value(QStringLiteral("file")).toString(), m_frame);
    QCOMPARE(sheet.value(QStringLiteral("form")).toInt(), 100);
    QCOMPARE(sheet.value(QStringLiteral("number")).toString(), number);
    QCOMPARE(sheet.value(QStringLiteral("booklet")).toString(), QStringLiteral("C"));
    QCOMPARE(sheet.value(QStringLiteral("answers")).toString(), studentAnswers());
    // Booklet C has no key of its own, so the one key (booklet A) is used.
    const QJsonObject score = sheet.value(QStringLiteral("score")).toObject();
    QCOMPARE(score.value(QStringLiteral("KT")).toString(), QStringLiteral("A"));
    QCOMPARE(score.value(QStringLiteral("SS")).toInt(), 100);
    QCOMPARE(score.value(QStringLiteral("D")).toInt(), 90);
    QCOMPARE(score.value(QStringLiteral("Y")).toInt(), 5);
    // Five wrong answers at --dy 4 take off 5 / 4 = 1.25, so 90 right ones leave 88.75.
    QCOMPARE(score.value(QStringLiteral("N")).toDouble(), 88.75);
    // With --max 50 over 100 questions this is 88.75 * 50 / 100 = 44.375, rounded to two places.
    QCOMPARE(score.value(QStringLiteral("Puan")).toDouble(), 44.38);
    // One letter per question in the order of the sheet: 90 as the key, 5 wrong, 5 blank, just as
    // studentAnswers() lays them out.
    QCOMPARE(score.value(QStringLiteral("Kontrol")).toString(),
             QString(90, QLatin1Char('D')) + QString(5, QLatin1Char('Y')) + QString(5, QLatin1Char('B')));

    const QJsonObject absent = QJsonDocument::fromJson(lines[1]).object();
    QCOMPARE(absent.value(QStringLiteral("file")).toString(), missing);
    // A key that is absent gives an undefined value, for which isNull() is false. So "form" must
    // be present and hold null.
    QVERIFY(absent.value(QStringLiteral("form")).isNull());
    QVERIFY(absent.contains(QStringLiteral("error")));
    QCOMPARE(absent.value(QStringLiteral("reason")).toString(), QStringLiteral("unreadable-file"));
    QVERIFY(!absent.contains(QStringLiteral("score")));
}

void TestVelmoraRead::printsTextForPeople()
{
    QProcess read;
    // Neither --json nor --key is given, so the output is plain text and there is no score to
    // print.
    read.start(QStringLiteral(VELMORA_READ), {QStringLiteral("--min"), QStringLiteral("10"),
                                              QStringLiteral("--diff"), QStringLiteral("3"), m_frame});
    QVERIFY(read.waitForFinished(60000));
    QCOMPARE(read.exitCode(), 0);
    const QString out = QString::fromUtf8(read.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("form 100")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("[") + number + QStringLiteral("]")), qPrintable(out));
    QVERIFY(!out.contains(QStringLiteral("Puan")));

    QProcess wrong;
    wrong.start(QStringLiteral(VELMORA_READ), {QStringLiteral("--min"), QStringLiteral("x"), m_frame});
    QVERIFY(wrong.waitForFinished(60000));
    // A wrong argument ends with 2, unlike the 1 of a picture that cannot be opened.
    QCOMPARE(wrong.exitCode(), 2);
}

void TestVelmoraRead::reportsModeAndDoubt_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("standard") << QStringLiteral("standard");
    QTest::newRow("robust") << QStringLiteral("robust");
}

// Runs once for each mode and writes gap.jpg anew each time. The sheet with the full number goes
// first as the comparison for the one with the gap.
void TestVelmoraRead::reportsModeAndDoubt()
{
    QFETCH(QString, mode);
    // The same sheet with a gap in the number: its third column left blank between digits.
    SyntheticCamera camera;
    const SyntheticCamera::Shot shot =
        camera.shoot({FormType::Form100, QStringLiteral("20 4517000"), QStringLiteral("C"), studentAnswers()},
                     Difficulty::Clean, 5);
    const QString gap = m_dir.filePath(QStringLiteral("gap.jpg"));
    QFile file(gap);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(shot.jpeg), shot.jpeg.size());
    // The file must be closed here, since the tool reads it while this object still exists.
    file.close();

    QProcess read;
    read.start(QStringLiteral(VELMORA_READ),
               {QStringLiteral("--mode"), mode, QStringLiteral("--json"), m_frame, gap});
    QVERIFY(read.waitForFinished(60000));
    // A doubtful number is a result and not a failure, so the status stays 0.
    QCOMPARE(read.exitCode(), 0);
    const QList<QByteArray> lines = read.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);

    const QJsonObject sure = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(sure.value(QStringLiteral("mode")).toString(), mode);
    QCOMPARE(sure.value(QStringLiteral("number")).toString(), number);
    QCOMPARE(sure.value(QStringLiteral("answers")).toString(), studentAnswers());
    QVERIFY(sure.value(QStringLiteral("numberReadable")).toBool());
    QVERIFY(sure.value(QStringLiteral("doubtfulColumns")).toArray().isEmpty());
    QVERIFY(sure.value(QStringLiteral("confidence")).toDouble() > 0.95);
    // As with "form" above, the key must be there and hold null; leaving it out would fail.
    QVERIFY(sure.value(QStringLiteral("reason")).isNull()); // the program would store it

    const QJsonObject doubtful = QJsonDocument::fromJson(lines[1]).object();
    QCOMPARE(doubtful.value(QStringLiteral("number")).toString(), QStringLiteral("20 4517000"));
    QVERIFY(!doubtful.value(QStringLiteral("numberReadable")).toBool());
    // Columns are counted from 1: the blank in "20 4517000" is at index 2 of the string and is
    // reported as 3.
    QCOMPARE(doubtful.value(QStringLiteral("doubtfulColumns")).toArray(), QJsonArray{3});
    // The answers are still read and reported.
    QCOMPARE(doubtful.value(QStringLiteral("answers")).toString(), studentAnswers());
    QVERIFY(doubtful.value(QStringLiteral("confidence")).toDouble() < 1.0);
    QCOMPARE(doubtful.value(QStringLiteral("reason")).toString(), QStringLiteral("doubtful-number"));

    QProcess wrong;
    wrong.start(QStringLiteral(VELMORA_READ), {QStringLiteral("--mode"), QStringLiteral("fast"), m_frame});
    QVERIFY(wrong.waitForFinished(60000));
    // An unknown mode is refused as a wrong argument, even though the picture itself could be
    // read.
    QCOMPARE(wrong.exitCode(), 2);
}

QTEST_MAIN(TestVelmoraRead)
#include "test_velmora_read.moc"
