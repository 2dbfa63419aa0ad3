// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the reading window shows for each outcome of a step: the lamp, the sheet, the beep, the
// name and number lines (the doubtful number columns as "?"), the photo and, for a stored sheet
// only, the grade's picture.
#include "reading/ReadingTexts.h"
#include "reading/StepDisplay.h"

#include <QtTest>

// Builds one ScanningSession::Step per table row, turns it into a StepDisplay with
// StepDisplay::of, and compares the result field by field with the row. The fixed student and
// reading data stay the same in the outcome table, so differences between rows come from the
// outcome and the band. A second table calls the static numberWithDoubts directly with blank, edge
// and out-of-range columns. The metatype registrations let the enums travel through QVariant,
// which is how QTest keeps table columns.
Q_DECLARE_METATYPE(ScanningSession::StepOutcome)
Q_DECLARE_METATYPE(GradeBand)
Q_DECLARE_METATYPE(StepDisplay::Lamp)

class TestStepDisplay : public QObject {
    Q_OBJECT
private slots:
    void outcome_data();
    void outcome();
    void numberWithDoubts_data();
    void numberWithDoubts();
};

void TestStepDisplay::outcome_data()
{
    using O = ScanningSession::StepOutcome;
    using L = StepDisplay::Lamp;
    QTest::addColumn<O>("outcome");
    QTest::addColumn<GradeBand>("band");
    QTest::addColumn<L>("lamp");
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<bool>("duration");
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<QString>("nameLine");
    QTest::addColumn<QString>("numberLine");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("gradeField");

    const QString name = QStringLiteral("AYŞE YILMAZ");
    const QString number = QStringLiteral("123");
    // The band is Good here and in the next row although no sheet was graded: an empty grade field
    // shows that the band alone does not bring up a picture.
    QTest::newRow("camera failed: nothing changes")
        << O::CameraFailed << GradeBand::Good << L::Unchanged << false << false << false << QString()
        << QString() << false << false << QString();
    QTest::newRow("no sheet: red lamp only")
        << O::NoSheet << GradeBand::Good << L::Red << false << false << false << QString() << QString()
        << false << false << QString();
    QTest::newRow("shape unsure: no duration, no number")
        << O::ShapeUnsure << GradeBand::None << L::Green << true << false << true
        << ReadingTexts::shapeUnsure() << QString() << false << false << QString();
    // The reading's number is "   123    " and its doubtful column is 4, counted from 0 with the
    // blanks included, so the "2" is replaced and trimming leaves "1?3".
    QTest::newRow("number unreadable: the doubtful column marked")
        << O::NumberUnreadable << GradeBand::None << L::Green << true << true << true
        << ReadingTexts::numberUnreadable() << QStringLiteral("1?3") << false << false << QString();
    // Column 4 is still doubtful in the step, yet the number is expected without a mark: from here
    // on the line shows the step's student number, not the reading's.
    QTest::newRow("booklet unreadable")
        << O::BookletUnreadable << GradeBand::None << L::Green << true << true << true
        << ReadingTexts::bookletUnreadable() << number << false << false << QString();
    QTest::newRow("student not found")
        << O::StudentNotFound << GradeBand::None << L::Green << true << true << true
        << ReadingTexts::studentNotFound(number) << number << false << false << QString();
    QTest::newRow("awaiting agreement: no photo yet")
        << O::AwaitingAgreement << GradeBand::Good << L::Green << true << true << false
        << name + QLatin1Char(' ') + ReadingTexts::awaitingAgreement() << number << false << false
        << QString();
    QTest::newRow("stored, poor") << O::Stored << GradeBand::Poor << L::Green << true << true << false << name
                                  << number << true << true << QStringLiteral("kotu");
    QTest::newRow("stored, excellent") << O::Stored << GradeBand::Excellent << L::Green << true << true
                                       << false << name << number << true << true << QStringLiteral("pekiyi");
    // Stored stays true without a band, so the stored flag and the grade picture have to be
    // checked separately.
    QTest::newRow("stored without a band: no grade picture")
        << O::Stored << GradeBand::None << L::Green << true << true << false << name << number << true << true
        << QString();
    QTest::newRow("store failed: photo, no grade")
        << O::StoreFailed << GradeBand::Good << L::Green << true << true << false << name << number << true
        << false << QString();
    QTest::newRow("server lost: photo, no grade")
        << O::ServerLost << GradeBand::Good << L::Green << true << true << false << name << number << true
        << false << QString();
}

void TestStepDisplay::outcome()
{
    QFETCH(ScanningSession::StepOutcome, outcome);
    QFETCH(GradeBand, band);
    ScanningSession::Step step;
    // Outcome and band are the row's input; the fields set below are filled even for outcomes that
    // must not show them, so a display that leaks them fails.
    step.outcome = outcome;
    step.band = band;
    step.studentName = QStringLiteral("AYŞE YILMAZ");
    step.studentNumber = QStringLiteral("123");
    step.reading.number = QStringLiteral("   123    ");
    step.reading.doubtfulColumns = {4};

    const StepDisplay shown = StepDisplay::of(step);
    QTEST(shown.lamp, "lamp");
    QTEST(shown.showsSheet, "sheet");
    QTEST(shown.showsDuration, "duration");
    QTEST(shown.beeps, "beeps");
    QFETCH(QString, nameLine);
    QFETCH(QString, numberLine);
    // Two empty lines in a row mean that the student area is left untouched. One filled line is
    // enough to expect it, as with an unsure shape, which has a message but no number.
    if (!nameLine.isEmpty() || !numberLine.isEmpty()) {
        QVERIFY(shown.showsStudent);
        QCOMPARE(shown.nameLine, nameLine);
        QCOMPARE(shown.numberLine, numberLine);
    } else {
        QVERIFY(!shown.showsStudent);
    }
    QTEST(shown.showsPhoto, "photo");
    QTEST(shown.stored, "stored");
    // The field is a UTF-16 pointer that is null when there is no grade picture; null is mapped to
    // an empty QString so that it can be compared with the column.
    QTEST(shown.gradeField ? QString::fromUtf16(shown.gradeField) : QString(), "gradeField");
}

void TestStepDisplay::numberWithDoubts_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QList<int>>("doubtful");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none doubtful, blanks trimmed")
        << QStringLiteral("  4711    ") << QList<int>{} << QStringLiteral("4711");
    // Column 5 lies one past a blank: the mark is put in before the trimming, so the blank at
    // index 4 stays and the result is "4711 ?".
    QTest::newRow("a blank column doubtful")
        << QStringLiteral("4711      ") << QList<int>{5} << QStringLiteral("4711 ?");
    QTest::newRow("first and last") << QStringLiteral("1234567890") << QList<int>{0, 9}
                                    << QStringLiteral("?23456789?");
    // For a number of length 2 the valid indexes are 0 and 1, so 2 is the first one past the end
    // and -1 the first before the start.
    QTest::newRow("columns outside the number ignored")
        << QStringLiteral("12") << QList<int>{-1, 2, 10} << QStringLiteral("12");
}

void TestStepDisplay::numberWithDoubts()
{
    QFETCH(QString, number);
    QFETCH(QList<int>, doubtful);
    // The table holds a QList, but the function takes a std::vector, hence the copy through
    // iterators.
    QTEST(StepDisplay::numberWithDoubts(number, std::vector<int>(doubtful.begin(), doubtful.end())), "shown");
}

QTEST_APPLESS_MAIN(TestStepDisplay)
#include "test_step_display.moc"
