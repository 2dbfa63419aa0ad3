// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding and scoring: number normalisation, the booklet guess, the question loop with its
// counts and case marks, the two-decimal rounding and the grade bands.
#include "reading/Rounding.h"
#include "reading/Scoring.h"

#include <QtTest>

namespace {
// Pads the answer rows to a full sheet width: five letters and blanks(20) make a 25-column answer
// string.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}
} // namespace

// Qt Test runs each slot once for every row of the slot of the same name ending in _data, so a
// pair has to be renamed together. Values in a row are streamed in the order of the addColumn
// calls, and each QFETCH must name a column with its exact type.
class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void studentNumber_data();
    void studentNumber();
    void guessBooklet_data();
    void guessBooklet();
    void score_data();
    void score();
    void centsRounding_data();
    void centsRounding();
    void gradeBand_data();
    void gradeBand();
};

// Outer blanks and control characters are trimmed and leading zeros dropped. What is left must be
// a number from 1 to 2147483647; everything else in the table becomes "0".
void TestScoring::studentNumber_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("number");
    QTest::newRow("leading zeros") << QStringLiteral("0000012345") << QStringLiteral("12345");
    QTest::newRow("last four columns") << QStringLiteral("      1234") << QStringLiteral("1234");
    QTest::newRow("first four columns") << QStringLiteral("1234      ") << QStringLiteral("1234");
    // A double mark or a gap between digits voids the whole number. Dropping the character instead
    // would turn 12*45 into 1245, which could be another student.
    QTest::newRow("double mark") << QStringLiteral("  12*45   ") << QStringLiteral("0");
    QTest::newRow("inner blank") << QStringLiteral("12 34") << QStringLiteral("0");
    QTest::newRow("empty") << QString() << QStringLiteral("0");
    QTest::newRow("blank") << blanks(10) << QStringLiteral("0");
    QTest::newRow("control characters") << QStringLiteral("\t\r0042\n") << QStringLiteral("42");
    // The largest signed 32-bit value is still accepted; one more gives "0" and does not wrap.
    QTest::newRow("largest") << QStringLiteral("2147483647") << QStringLiteral("2147483647");
    QTest::newRow("beyond 32 bits") << QStringLiteral("2147483648") << QStringLiteral("0");
    QTest::newRow("ten nines") << QStringLiteral("9999999999") << QStringLiteral("0");
    QTest::newRow("zeros") << QStringLiteral("0000000000") << QStringLiteral("0");
}

void TestScoring::studentNumber()
{
    QFETCH(QString, raw);
    QFETCH(QString, number);
    QCOMPARE(normaliseStudentNumber(raw), number);
}

void TestScoring::guessBooklet_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("booklet");
    // Agreements are counted per key, position by position: A 0, B 3, C 1, D 4.
    QTest::newRow("best agreement") << QStringLiteral("BBBC")
                                    << QStringList{u"AAAA"_qs, u"BBBB"_qs, u"CCCC"_qs, u"BBBC"_qs} << u"D"_qs;
    // The counts are 1, 1, 2, 2, so C wins over D; a later key needs strictly more agreements to
    // take over.
    QTest::newRow("tie goes to the earlier")
        << QStringLiteral("ABCD") << QStringList{u"AXXX"_qs, u"XBXX"_qs, u"XXCD"_qs, u"XXCD"_qs} << u"C"_qs;
    QTest::newRow("tie between A and B")
        << QStringLiteral("AB") << QStringList{u"AX"_qs, u"XB"_qs, {}, {}} << u"A"_qs;
    // A blank agrees with a blank and a star with a star, so key B scores 4 against 0, 1 and 0.
    QTest::newRow("case, blanks and double marks agree")
        << QStringLiteral("a *D") << QStringList{u"BBBB"_qs, u"A *d"_qs, u"A"_qs, {}} << u"B"_qs;
    // Key A can agree only once; key B agrees twice and its surplus CDE costs nothing.
    QTest::newRow("only up to the shorter string")
        << QStringLiteral("AB") << QStringList{u"A"_qs, u"ABCDE"_qs, {}, {}} << u"B"_qs;
    QTest::newRow("every key empty") << QStringLiteral("ABCDE") << QStringList{{}, {}, {}, {}} << u"A"_qs;
}

void TestScoring::guessBooklet()
{
    QFETCH(QString, answers);
    QFETCH(QStringList, keys);
    QFETCH(QString, booklet);
    // The leading :: is required, because inside the class the plain name finds the test slot and
    // not the function under test.
    QCOMPARE(::guessBooklet(answers, keys[0], keys[1], keys[2], keys[3]), booklet);
}

// The first five columns are input, the rest the expected sheet. In cevap a wrong letter turns
// lower case; kontrol has one mark per key position: D correct, Y wrong, B blank, * cancelled. dy
// is how many wrong answers cancel one correct, with 0 for no penalty.
void TestScoring::score_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("dy");
    QTest::addColumn<double>("maxPuan");
    QTest::addColumn<QString>("booklet");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("kt");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("kontrol");
    QTest::addColumn<int>("ss");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("puan");
    QTest::addColumn<double>("percentage");

    const auto keyA = [](const QString& key) { return QStringList{key, {}, {}, {}}; };

    // Net 3 - 2/4 = 2.5, points 2.5 x 100 / 5 = 50. The trailing blanks stay in cevap, but kontrol
    // ends with the key.
    QTest::newRow("four wrong cancel one")
        << keyA(u"ABCDE"_qs) << 4 << 100.0 << u"A"_qs << u"ABDCE"_qs + blanks(20) << u"A"_qs
        << u"ABdcE"_qs + blanks(20) << u"DDYYD"_qs << 5 << 3 << 2 << 2.5 << 50.0 << 50.0;
    // The cancelled question leaves the count, so the maximum is shared among 3 questions: 3 x 100
    // / 3 = 100.
    QTest::newRow("cancelled question left blank")
        << keyA(u"AB*D"_qs) << 4 << 100.0 << u"A"_qs << u"AB D"_qs << u"A"_qs << u"AB D"_qs << u"DD*D"_qs << 3
        << 3 << 0 << 3.0 << 100.0 << 100.0;
    // A star in the answer equals the star in the key, and that match takes precedence over the
    // cancellation, so the question counts and ss is 4.
    QTest::newRow("cancelled question double-marked counts")
        << keyA(u"AB*D"_qs) << 4 << 100.0 << u"A"_qs << u"AB*D"_qs << u"A"_qs << u"AB*D"_qs << u"DDDD"_qs << 4
        << 4 << 0 << 4.0 << 100.0 << 100.0;
    QTest::newRow("no penalty with DY 0")
        << keyA(u"ABCD"_qs) << 0 << 100.0 << u"A"_qs << u"BBB*"_qs << u"A"_qs << u"bBb*"_qs << u"YDYY"_qs << 4
        << 1 << 3 << 1.0 << 25.0 << 25.0;
    // Net 0 - 3/4 = -0.75 and points -0.75 x 100 / 3 = -25; neither is clamped at zero.
    QTest::newRow("negative net") << keyA(u"ABC"_qs) << 4 << 100.0 << u"A"_qs << u"BCA"_qs << u"A"_qs
                                  << u"bca"_qs << u"YYY"_qs << 3 << 0 << 3 << -0.75 << -25.0 << -25.0;
    // Only the first 40 answers are scored. The last ten stay in cevap in upper case and add
    // nothing to the counts: 39 x 100 / 40 = 97.5.
    QTest::newRow("40 questions on a 50-question sheet")
        << keyA(u"ABCDE"_qs.repeated(8)) << 0 << 100.0 << u"A"_qs
        << u"B"_qs + u"BCDEA"_qs.repeated(9) + u"BCDE"_qs << u"A"_qs
        << u"b"_qs + u"BCDEA"_qs.repeated(7) + u"BCDE"_qs + u"ABCDEABCDE"_qs << u"Y"_qs + u"D"_qs.repeated(39)
        << 40 << 39 << 1 << 39.0 << 97.5 << 97.5;
    // The ten questions past the end of the answers are marked blank. They count in ss but neither
    // as correct nor as wrong: 50 x 100 / 60 = 83.33.
    QTest::newRow("60 questions on a 50-question sheet")
        << keyA(u"A"_qs.repeated(60)) << 0 << 100.0 << u"A"_qs << u"A"_qs.repeated(50) << u"A"_qs
        << u"A"_qs.repeated(50) << u"D"_qs.repeated(50) + u"B"_qs.repeated(10) << 60 << 50 << 0 << 50.0
        << 83.33 << 83.33;
    const QStringList abcd{u"AAAA"_qs, u"BBBB"_qs, u"CCCC"_qs, QString()};
    QTest::newRow("booklet empty: guessed") << abcd << 0 << 100.0 << QString() << u"BBBC"_qs << u"B"_qs
                                            << u"BBBc"_qs << u"DDDY"_qs << 4 << 3 << 1 << 3.0 << 75.0 << 75.0;
    QTest::newRow("booklet double-marked: guessed")
        << abcd << 0 << 100.0 << u"*"_qs << u"CCCC"_qs << u"C"_qs << u"CCCC"_qs << u"DDDD"_qs << 4 << 4 << 0
        << 4.0 << 100.0 << 100.0;
    // D is a valid letter but has no key, so the sheet is scored, and reported, as booklet A.
    QTest::newRow("booklet without key: A")
        << abcd << 0 << 100.0 << u"D"_qs << u"AAAA"_qs << u"A"_qs << u"AAAA"_qs << u"DDDD"_qs << 4 << 4 << 0
        << 4.0 << 100.0 << 100.0;
    QTest::newRow("booklet C with a blank key: A")
        << QStringList{u"ABCD"_qs, {}, u"   "_qs, {}} << 0 << 100.0 << u"C"_qs << u"ABCD"_qs << u"A"_qs
        << u"ABCD"_qs << u"DDDD"_qs << 4 << 4 << 0 << 4.0 << 100.0 << 100.0;
    // With no questions the points and percentage must be 0, not the result of dividing by a zero
    // count. The answers are kept unmarked.
    QTest::newRow("every key empty") << QStringList{{}, {}, {}, {}} << 4 << 100.0 << u"B"_qs << u"ABC"_qs
                                     << u"A"_qs << u"ABC"_qs << QString() << 0 << 0 << 0 << 0.0 << 0.0 << 0.0;
    // The percentage is independent of maxPuan: full marks give 50 points but 100 percent.
    QTest::newRow("case ignored") << keyA(u"abcde"_qs) << 0 << 50.0 << u"A"_qs << u"ABCDe"_qs << u"A"_qs
                                  << u"ABCDE"_qs << u"DDDDD"_qs << 5 << 5 << 0 << 5.0 << 50.0 << 100.0;
    QTest::newRow("blank key matches a blank answer")
        << keyA(u"A C"_qs) << 0 << 100.0 << u"A"_qs << u"A C"_qs << u"A"_qs << u"A C"_qs << u"DDD"_qs << 3
        << 3 << 0 << 3.0 << 100.0 << 100.0;
    // Rounding to two decimals, halves away from zero.
    QTest::newRow("net 2.875") << keyA(u"A"_qs.repeated(8)) << 8 << 100.0 << u"A"_qs << u"AAAB"_qs << u"A"_qs
                               << u"AAAb"_qs << u"DDDYBBBB"_qs << 8 << 3 << 1 << 2.88 << 36.0 << 36.0;
    // Net 0 - 1/8 = -0.125 becomes -0.13, then -0.13 x 100 / 8 = -1.625 becomes -1.63. Starting
    // from the unrounded net would give -1.56.
    QTest::newRow("net -0.125") << keyA(u"A"_qs.repeated(8)) << 8 << 100.0 << u"A"_qs << u"B"_qs << u"A"_qs
                                << u"b"_qs << u"YBBBBBBB"_qs << 8 << 0 << 1 << -0.13 << -1.63 << -1.63;
    // 1 x 10.7 / 4 = 2.675 becomes 2.68. The percentage is not taken from these rounded points,
    // which would give 25.05.
    QTest::newRow("points 2.675") << keyA(u"AAAA"_qs) << 0 << 10.7 << u"A"_qs << u"A"_qs << u"A"_qs << u"A"_qs
                                  << u"DBBB"_qs << 4 << 1 << 0 << 1.0 << 2.68 << 25.0;
    QTest::newRow("percentage 3.125")
        << keyA(u"A"_qs.repeated(32)) << 0 << 100.0 << u"A"_qs << u"A"_qs << u"A"_qs << u"A"_qs
        << u"D"_qs + u"B"_qs.repeated(31) << 32 << 1 << 0 << 1.0 << 3.13 << 3.13;
    // D x DY beyond the 32-bit range: 3 x 1e9 would wrap to a negative net.
    QTest::newRow("large DY") << keyA(u"AAAB"_qs) << 1000000000 << 100.0 << u"A"_qs << u"AAAA"_qs << u"A"_qs
                              << u"AAAa"_qs << u"DDDY"_qs << 4 << 3 << 1 << 3.0 << 75.0 << 75.0;
    // Net 3 - 1/3 is rounded to 2.67 first, and 2.67 x 100 / 4 = 66.75. The unrounded net would
    // give 66.67.
    QTest::newRow("points from the rounded net")
        << keyA(u"AAAA"_qs) << 3 << 100.0 << u"A"_qs << u"AAAB"_qs << u"A"_qs << u"AAAb"_qs << u"DDDY"_qs << 4
        << 3 << 1 << 2.67 << 66.75 << 66.75;
}

void TestScoring::score()
{
    QFETCH(QStringList, keys);
    QFETCH(int, dy);
    QFETCH(double, maxPuan);
    QFETCH(QString, booklet);
    QFETCH(QString, answers);
    // The fields are filled by position, keys A to D first, so reordering the struct's strings
    // would still compile and mix up the booklets.
    const ExamDefinition exam{keys[0], keys[1], keys[2], keys[3], dy, maxPuan};
    const ScoredSheet s = scoreSheet(QStringLiteral("0000000007"), booklet, answers, exam);
    QCOMPARE(s.studentNumber, QStringLiteral("7"));
    // QTEST compares with the column of the given name in the current row, which is why the
    // expected columns need no QFETCH.
    QTEST(s.bookletType, "kt");
    QTEST(s.answers, "cevap");
    QTEST(s.marks, "kontrol");
    QTEST(s.questionCount, "ss");
    QTEST(s.correct, "d");
    QTEST(s.wrong, "y");
    QTEST(s.net, "n");
    QTEST(s.points, "puan");
    QTEST(s.percentage, "percentage");
    // The key is looked up from the booklet the sheet reports, not the one passed in, so guessed
    // and replaced booklets are checked too. It must come back as entered, for instance still in
    // lower case.
    const QString used = s.bookletType == u"A" ? keys[0] : s.bookletType == u"B" ? keys[1] : s.bookletType == u"C" ? keys[2] : keys[3];
    QCOMPARE(s.key, used);
}

void TestScoring::centsRounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.675") << 2.675 << 2.68; // the double lies just below 2.675
    // 1.005 x 100 is slightly below 100.5 in binary, so simply multiplying and rounding would give
    // 1.00.
    QTest::newRow("1.005") << 1.005 << 1.01;
    QTest::newRow("-2.675") << -2.675 << -2.68;
    QTest::newRow("2.665") << 2.665 << 2.67;
    // Really below the half, so any tolerance for binary error must be too small to lift it to
    // 2.68.
    QTest::newRow("2.6749") << 2.6749 << 2.67;
    QTest::newRow("two decimals stay") << 83.33 << 83.33;
    QTest::newRow("thirds") << 250.0 / 3.0 << 83.33;
    QTest::newRow("-0.004") << -0.004 << 0.0;
    // 1e22 hundredths do not fit a 64-bit integer, so the value has to come through unchanged.
    QTest::newRow("huge") << 1e20 << 1e20;
}

void TestScoring::centsRounding()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(Rounding::toCentsHalfAway(value), rounded);
}

// The percentage is first rounded to a whole number with ties to even, unlike the two-decimal
// rounding: 25.5 gives 26, but 50.5 gives 50 and stays Average. Rounded values outside 0 to 100
// have no band and no sound.
void TestScoring::gradeBand_data()
{
    QTest::addColumn<double>("percentage");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("sound");
    const QString bad = QStringLiteral("kotu.wav");
    const QString good = QStringLiteral("iyi.wav");
    QTest::newRow("0") << 0.0 << int(GradeBand::Poor) << bad;
    QTest::newRow("-0.4 rounds to 0") << -0.4 << int(GradeBand::Poor) << bad;
    QTest::newRow("25.49") << 25.49 << int(GradeBand::Poor) << bad;
    QTest::newRow("25.5 rounds to 26") << 25.5 << int(GradeBand::Average) << bad;
    QTest::newRow("50.5 rounds to 50") << 50.5 << int(GradeBand::Average) << bad;
    QTest::newRow("50.51") << 50.51 << int(GradeBand::Good) << good;
    QTest::newRow("75.5 rounds to 76") << 75.5 << int(GradeBand::Excellent) << good;
    QTest::newRow("100.5 rounds to 100") << 100.5 << int(GradeBand::Excellent) << good;
    QTest::newRow("100.6") << 100.6 << int(GradeBand::None) << QString();
    // Rounds to -1 and so leaves the range, while -0.4 above rounds to 0 and is still Poor.
    QTest::newRow("-0.75") << -0.75 << int(GradeBand::None) << QString();
    QTest::newRow("-25") << -25.0 << int(GradeBand::None) << QString();
}

void TestScoring::gradeBand()
{
    QFETCH(double, percentage);
    QFETCH(int, band);
    QFETCH(QString, sound);
    QCOMPARE(int(gradeBandFor(percentage)), band);
    // The sound is looked up from the expected band, so this line checks the band-to-file mapping
    // on its own.
    QCOMPARE(gradeSoundFile(GradeBand(band)), sound);
}

// Starts a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestScoring)
#include "test_scoring.moc"
