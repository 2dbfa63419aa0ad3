// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Judging bubbles: the group decision, the dark-pixel count with its painting, the two readers'
// orientation, and the bubble positions.
#include "reading/BubbleReader.h"
#include "reading/GroupJudgement.h"
#include "reading/SheetLayouts.h"
#include "reading/SheetReading.h"

#include <QtTest>

namespace {

// RGB888 has no alpha, so the pixel comparisons below see plain opaque colours.
QImage whitePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}

// Darkens the n x n square whose top-left corner is (x, y).
void darken(QImage& image, int x, int y, int n, QRgb colour = qRgb(0, 0, 0))
{
    for (int dx = 0; dx < n; ++dx)
        for (int dy = 0; dy < n; ++dy)
            image.setPixel(x + dx, y + dy, colour);
}

} // namespace

// Goes from the pure decisions to the pixels: decideGroup() and judgeCounts() on dark-pixel
// counts, judgeDarkness() on fractions, then BubbleReader on small drawn pictures, and last the
// positions and layout tables. Qt Test runs each slot ending in _data first and then its namesake
// once per row, so the column names and types in the two must agree.
class TestBubbleReader : public QObject {
    Q_OBJECT
private slots:
    void groupDecision_data();
    void groupDecision();
    void countsLeaveDoubt_data();
    void countsLeaveDoubt();
    void darknessDecision_data();
    void darknessDecision();
    void countsTheRedChannelOnly();
    void paintsTheDisplayAndReadsTheSheet();
    void windowsAtTheEdgeCountOutsideAsLight();
    void readersTakeOptionsAlongTheirAxis();
    void positions_data();
    void positions();
    void bookletColumnsAreNumberColumnsFourToSeven();
};

void TestBubbleReader::groupDecision_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("minOkuma");
    QTest::addColumn<int>("ciftark");
    QTest::addColumn<QString>("result");
    // The order of the options matters. B is within 3 of A, yet C, itself above MinOkuma, follows
    // with a far lower count and the result is A; when no count above MinOkuma follows, as in the
    // row "double mark", a pair of 100 and 98 stays '*'.
    QTest::newRow("A=100 B=98 C=40") << QList<int>{100, 98, 40, 0, 0} << 10 << 3 << QStringLiteral("A");
    QTest::newRow("A=40 C=100") << QList<int>{40, 0, 100, 0, 0} << 10 << 3 << QStringLiteral("C");
    QTest::newRow("double mark") << QList<int>{0, 100, 98, 0, 0} << 10 << 3 << QStringLiteral("*");
    QTest::newRow("double mark stays") << QList<int>{100, 98, 99, 0, 0} << 10 << 3 << QStringLiteral("*");
    QTest::newRow("later darker mark replaces a double mark")
        << QList<int>{50, 49, 80, 0, 0} << 10 << 3 << QStringLiteral("C");
    // 50 - 47 is exactly 3: only a difference smaller than Ciftark makes a double mark.
    QTest::newRow("difference of Ciftark is no double mark")
        << QList<int>{50, 47, 0, 0, 0} << 10 << 3 << QStringLiteral("A");
    QTest::newRow("nothing marked") << QList<int>{3, 10, 0, 7, 1} << 10 << 3 << QStringLiteral(" ");
    // A count must exceed MinOkuma to be a mark; 10 is still blank and 11, in the next row, is
    // not.
    QTest::newRow("count equal to MinOkuma") << QList<int>{0, 0, 10, 0, 0} << 10 << 3 << QStringLiteral(" ");
    QTest::newRow("count one above MinOkuma") << QList<int>{0, 0, 11, 0, 0} << 10 << 3 << QStringLiteral("C");
    QTest::newRow("MinOkuma 0, one dark pixel") << QList<int>{0, 0, 0, 1, 0} << 0 << 3 << QStringLiteral("D");
    QTest::newRow("MinOkuma 0, none") << QList<int>{0, 0, 0, 0, 0} << 0 << 3 << QStringLiteral(" ");
    // No difference is smaller than 0, so '*' cannot arise; of two equal counts the later option
    // wins. A negative Ciftark behaves the same.
    QTest::newRow("Ciftark 0, equal counts") << QList<int>{60, 60, 0, 0, 0} << 10 << 0 << QStringLiteral("B");
    QTest::newRow("Ciftark 0, close counts") << QList<int>{60, 59, 0, 0, 0} << 10 << 0 << QStringLiteral("A");
    QTest::newRow("Ciftark negative, equal counts")
        << QList<int>{0, 0, 0, 70, 70} << 10 << -4 << QStringLiteral("E");
}

void TestBubbleReader::groupDecision()
{
    QFETCH(QList<int>, counts);
    QFETCH(int, minOkuma);
    QFETCH(int, ciftark);
    QFETCH(QString, result);
    const std::vector<int> e(counts.begin(), counts.end());
    // The letters pair with the counts by position. A blank group gives a space, not an empty
    // string.
    QCOMPARE(QString(decideGroup(e, u"ABCDE", minOkuma, ciftark)), result);
}

void TestBubbleReader::countsLeaveDoubt_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("doubtful");
    // MinOkuma 10, Ciftark 3.
    QTest::newRow("one plain mark") << QList<int>{0, 2, 90, 1, 0} << QStringLiteral("C") << false;
    QTest::newRow("blank paper") << QList<int>{0, 2, 3, 1, 0} << QStringLiteral(" ") << false;
    // The value follows the same threshold as before, but 8 comes close enough to 10 to leave
    // doubt, where the 3 of the row above does not.
    QTest::newRow("blank near the threshold") << QList<int>{0, 8, 3, 1, 0} << QStringLiteral(" ") << true;
    QTest::newRow("faint mark") << QList<int>{0, 2, 20, 1, 0} << QStringLiteral("C") << true;
    QTest::newRow("double mark") << QList<int>{0, 80, 81, 1, 0} << QStringLiteral("*") << true;
    // The counts lie 50 apart, so the value is clear, yet a second bubble at 40 is well over
    // MinOkuma and leaves doubt.
    QTest::newRow("second mark resolved by the rule")
        << QList<int>{0, 40, 90, 1, 0} << QStringLiteral("C") << true;
}

void TestBubbleReader::countsLeaveDoubt()
{
    QFETCH(QList<int>, counts);
    QFETCH(QString, value);
    QFETCH(bool, doubtful);
    const std::vector<int> values(counts.begin(), counts.end());
    // The limits are fixed here, so the rows above hold for these two values only.
    const GroupRead read = judgeCounts(values, u"ABCDE", 10, 3);
    QCOMPARE(QString(read.value), value);
    QCOMPARE(read.doubtful, doubtful);
}

void TestBubbleReader::darknessDecision_data()
{
    QTest::addColumn<QList<double>>("darkness");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("doubtful");
    QTest::newRow("one mark") << QList<double>{0.03, 0.05, 0.6, 0.04, 0.03} << QStringLiteral("C") << false;
    QTest::newRow("blank") << QList<double>{0.03, 0.05, 0.06, 0.04, 0.03} << QStringLiteral(" ") << false;
    // The whole group darker (a shadow the light correction left): judged from its own level.
    QTest::newRow("one mark on grey paper")
        << QList<double>{0.3, 0.32, 0.85, 0.31, 0.3} << QStringLiteral("C") << false;
    // The darkest bubble stands only 0.04 above the lightest. Judged by its bare 0.34 it would
    // pass for a mark, as 0.25 does on white paper in the row "faint mark".
    QTest::newRow("blank on grey paper")
        << QList<double>{0.3, 0.32, 0.34, 0.31, 0.3} << QStringLiteral(" ") << false;
    QTest::newRow("erased mark beside a mark")
        << QList<double>{0.03, 0.15, 0.6, 0.04, 0.03} << QStringLiteral("C") << false;
    // The same 0.15 that a real mark outweighs in the row above leaves doubt when nothing darker
    // stands beside it.
    QTest::newRow("erased mark alone")
        << QList<double>{0.03, 0.15, 0.04, 0.04, 0.03} << QStringLiteral(" ") << true;
    QTest::newRow("faint mark") << QList<double>{0.03, 0.05, 0.25, 0.04, 0.03} << QStringLiteral("C") << true;
    // Unlike judgeCounts(), which reports a double mark as doubtful, two clearly dark bubbles
    // count here as a certain double.
    QTest::newRow("double mark") << QList<double>{0.03, 0.55, 0.6, 0.04, 0.03} << QStringLiteral("*")
                                 << false;
    QTest::newRow("second mark much lighter")
        << QList<double>{0.03, 0.25, 0.7, 0.04, 0.03} << QStringLiteral("C") << true;
    // Together with the row above this brackets the limit for a second mark beside one of 0.7:
    // 0.25 is not counted, 0.35 is, and both leave doubt.
    QTest::newRow("light second mark: a double")
        << QList<double>{0.03, 0.35, 0.7, 0.04, 0.03} << QStringLiteral("*") << true;
}

void TestBubbleReader::darknessDecision()
{
    QFETCH(QList<double>, darkness);
    QFETCH(QString, value);
    QFETCH(bool, doubtful);
    const std::vector<double> values(darkness.begin(), darkness.end());
    // No limits are passed: unlike the count rule, this one does not depend on MinOkuma or
    // Ciftark.
    const GroupRead read = judgeDarkness(values, u"ABCDE");
    QCOMPARE(QString(read.value), value);
    QCOMPARE(read.doubtful, doubtful);
}

void TestBubbleReader::countsTheRedChannelOnly()
{
    QImage sheet = whitePicture(20, 20);
    darken(sheet, 5, 5, 2, qRgb(127, 255, 255)); // red below 128: dark, 4 pixels
    darken(sheet, 8, 5, 2, qRgb(128, 0, 0));     // red 128: light
    darken(sheet, 11, 5, 2, qRgb(230, 20, 20));  // a red print: light
    BubbleReader reader(sheet, nullptr);
    // The window spans columns 4 to 14 and rows 1 to 11, so all three squares lie inside it;
    // counting any but the first would give more than 4.
    QCOMPARE(reader.countDarkPixels(9, 6), 4);
}

void TestBubbleReader::paintsTheDisplayAndReadsTheSheet()
{
    QImage sheet = whitePicture(30, 20);
    darken(sheet, 9, 9, 3); // 9 dark pixels at 9..11
    // Kept to prove at the end that painting went into the display copy and not into the sheet.
    const QImage untouched = sheet;
    QImage display = sheet;
    BubbleReader reader(sheet, &display);

    // Five pixels to each side of the centre make a window of 11 x 11, here 5 to 15 both ways.
    QCOMPARE(reader.countDarkPixels(10, 10), 9);
    QCOMPARE(display.pixel(10, 10), qRgb(255, 0, 0));    // dark: red
    QCOMPARE(display.pixel(5, 15), qRgb(255, 255, 0));   // window corner, light: yellow
    QCOMPARE(display.pixel(4, 10), qRgb(255, 255, 255)); // outside the window
    QCOMPARE(display.pixel(16, 10), qRgb(255, 255, 255));

    // An overlapping window counts from the unpainted sheet: the yellow and red of the first
    // window change nothing.
    QCOMPARE(reader.countDarkPixels(15, 10), 6); // columns 10..20
    // The red and yellow paint both have a red channel of 255, so a count taken from the display
    // would now be 0.
    QCOMPARE(reader.countDarkPixels(10, 10), 9);
    QCOMPARE(sheet, untouched);
}

void TestBubbleReader::windowsAtTheEdgeCountOutsideAsLight()
{
    QImage sheet(12, 12, QImage::Format_RGB888);
    sheet.fill(Qt::black);
    QImage display = sheet;
    BubbleReader reader(sheet, &display);
    // The window would run from -5 to 5; only 0 to 5 exists, 6 pixels each way.
    QCOMPARE(reader.countDarkPixels(0, 0), 36);  // 6 x 6 of the window inside
    // Columns 6 to 16 are cut at 11, leaving 6, while rows 0 to 10 are all inside.
    QCOMPARE(reader.countDarkPixels(11, 5), 66); // 6 x 11
    QCOMPARE(reader.countDarkPixels(-6, 5), 0);  // wholly outside
    QCOMPARE(reader.countDarkPixels(20, 30), 0);
    QCOMPARE(reader.countDarkPixels(5, 5), 121);
    QCOMPARE(display.pixel(0, 0), qRgb(255, 0, 0));
}

void TestBubbleReader::readersTakeOptionsAlongTheirAxis()
{
    // A grid of 3 columns (x 10, 30, 50) and 4 rows (y 10, 30, 50, 70). Marked: column 0 row 2,
    // column 2 rows 1 and 3 (equally dark).
    QImage sheet = whitePicture(60, 80);
    // Nine pixels from 6 and from 46 centre the square on column 10, row 50. It lies wholly inside
    // that bubble's window and gives 81 dark pixels, and the spacing of 20 keeps it out of the
    // neighbouring windows.
    darken(sheet, 6, 46, 9);
    darken(sheet, 46, 26, 9);
    darken(sheet, 46, 66, 9);
    const std::vector<int> columns{10, 30, 50};
    const std::vector<int> rows{10, 30, 50, 70};
    BubbleReader reader(sheet, nullptr);

    // Per column, options down the rows.
    QCOMPARE(reader.ReadColumns(columns, rows, u"ABCD", 10, 3, 3), QStringLiteral("C *"));
    // Per row, options across the columns.
    QCOMPARE(reader.ReadRows(columns, rows, u"ABC", 10, 3, 4), QStringLiteral(" CAC"));
    // The last argument limits how many groups are read: here the first two rows, though four are
    // given.
    QCOMPARE(reader.ReadRows(columns, rows, u"ABC", 10, 3, 2), QStringLiteral(" C"));
}

void TestBubbleReader::positions_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("position");
    // Exact halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Ordinary rounding
    // would give 3 for this row.
    QTest::newRow("tie to even below") << 100 << 2.5 << 0 << 2;
    QTest::newRow("tie to even above") << 100 << 3.5 << 0 << 4;
    QTest::newRow("24.5") << 200 << 12.25 << 0 << 24;
    // 587 * 2.188 / 100 is 12.84, hence 13; the next row adds its shift of 10 to that.
    QTest::newRow("nearest") << 587 << 2.188 << 0 << 13;
    QTest::newRow("shifted right") << 587 << 2.188 << 10 << 23;
    // 430 * 2.985 / 100 is 12.84, which rounds to 13, and the shift of -10 leaves 3.
    QTest::newRow("shifted up") << 430 << 2.985 << -10 << 3;
}

void TestBubbleReader::positions()
{
    QFETCH(int, span);
    QFETCH(double, percent);
    QFETCH(int, shift);
    QFETCH(int, position);
    const double percents[] = {percent};
    QCOMPARE(bubblePositions(span, percents, shift), std::vector<int>{position});
}

void TestBubbleReader::bookletColumnsAreNumberColumnsFourToSeven()
{
    for (const SheetLayout* layout :
         {&SheetLayouts::layout25, &SheetLayouts::layout50, &SheetLayouts::layout100}) {
        // Index 3 + k covers the fourth to the seventh number column, so booklet and number
        // bubbles share their columns and differ only by row.
        for (int k = 0; k < 4; ++k)
            QCOMPARE(layout->bookletColumns[size_t(k)], layout->numberColumns[size_t(3 + k)]);
        // The blocks must hold exactly the form's questions, since questions are numbered by
        // running through the blocks.
        QCOMPARE(int(layout->answerBlocks.size()) * SheetLayouts::blockQuestions,
                 questionCount(layout->formType));
    }
}

// The tests work on QImage alone and open no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestBubbleReader)
#include "test_bubble_reader.moc"
