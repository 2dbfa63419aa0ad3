// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole camera frame through analysis and bubble reading: synthetic sheets drawn from the layout
// tables, with known marks, must read back exactly.
#include "SyntheticSheet.h"

#include "reading/BubbleReader.h"
#include "reading/FolderFrameSource.h"
#include "reading/SheetLayouts.h"
#include "reading/SheetReading.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>

namespace {

// A mark pattern that uses every option, blanks and double marks.
QString answerPattern(int count)
{
    // The cycle has 14 characters, so question 15 starts again at A.
    static const QString cycle = QStringLiteral("ABCDE *EDCBA A");
    QString answers;
    for (int i = 0; i < count; ++i)
        answers += cycle[i % cycle.size()];
    return answers;
}

FrameReading readKnownStudent(const QImage& frame, const ReadingSettings& settings = {})
{
    // The lookup accepts any number, so the reading goes on past the number to the booklet and the
    // answers.
    return readFrame(frame, 20, settings, [](const QString&) { return true; });
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void readsEveryFormType_data();
    void readsEveryFormType();
    void unknownStudentReadsOnlyTheNumber();
    void skewedSheetIsStraightenedAndRead_data();
    void skewedSheetIsStraightenedAndRead();
    void blankFrameIsACameraFailure_data();
    void blankFrameIsACameraFailure();
    void frameWithoutSheetHasNoFormType();
    void doubtfulNumberIsNotLookedUp_data();
    void doubtfulNumberIsNotLookedUp();
    void transparentPixelsArePaper_data() { modes_data(); }
    void transparentPixelsArePaper();
    void largeScanIsReadScaledDown();
    void framesKeepTheirProportions_data();
    void framesKeepTheirProportions();
    void shiftsMeetBubblesPrintedAside_data();
    void shiftsMeetBubblesPrintedAside();

private:
    // Not a slot, so Qt Test doesn't run it as a test; the _data slots that need only the two
    // modes call it.
    static void modes_data();
};

void TestEndToEnd::modes_data()
{
    QTest::addColumn<ReadingMode>("mode");
    QTest::newRow("standard") << ReadingMode::Standard;
    QTest::newRow("robust") << ReadingMode::Robust;
}

void TestEndToEnd::doubtfulNumberIsNotLookedUp_data()
{
    QTest::addColumn<ReadingMode>("mode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QList<int>>("doubtful");
    // Every number is tried in both modes with the same expected columns. Only the first pair is
    // spelled out; it gives the list its element type.
    for (auto [mode, name] :
         {std::pair{ReadingMode::Standard, "standard"}, {ReadingMode::Robust, "robust"}}) {
        // Columns count from 0: the blank after "12" is column 2.
        QTest::addRow("%s: blank between digits", name)
            << mode << QStringLiteral("12 4567890") << QList<int>{2};
        // The three leading blanks are not doubtful, only the two enclosed by digits, columns 5
        // and 6.
        QTest::addRow("%s: two blanks between digits", name)
            << mode << QStringLiteral("   45  890") << QList<int>{5, 6};
        // Without any digit there is no column to point at: the list is empty, but the number is
        // still unreadable.
        QTest::addRow("%s: no digit", name) << mode << QStringLiteral("          ") << QList<int>{};
        // The digits fill columns 3 to 6. Only the blanks next to them, 2 and 7, are reported, not
        // all six.
        QTest::addRow("%s: blanks on both sides", name)
            << mode << QStringLiteral("   4567   ") << QList<int>{2, 7};
    }
}

void TestEndToEnd::doubtfulNumberIsNotLookedUp()
{
    QFETCH(ReadingMode, mode);
    QFETCH(QString, number);
    QFETCH(QList<int>, doubtful);
    const QImage frame = drawSyntheticSheet({FormType::Form50, number, QLatin1Char('B'), answerPattern(50)});
    ReadingSettings settings;
    settings.mode = mode;
    // The lookup would accept the number, so a missing student can only come from the lookup not
    // being made.
    bool asked = false;
    const FrameReading reading = readFrame(frame, 20, settings, [&](const QString&) {
        asked = true;
        return true;
    });
    QCOMPARE(reading.analysis.formType, FormType::Form50);
    // The number is still reported with its blanks, while studentNumber stays empty.
    QCOMPARE(reading.number, number);
    QVERIFY(!reading.numberReadable);
    QVERIFY(!asked);
    QVERIFY(!reading.studentFound);
    QVERIFY(reading.studentNumber.isEmpty());
    QCOMPARE(QList<int>(reading.doubtfulColumns.begin(), reading.doubtfulColumns.end()), doubtful);
    QVERIFY(reading.answers.isEmpty()); // nothing to store
}

void TestEndToEnd::transparentPixelsArePaper()
{
    QFETCH(ReadingMode, mode);
    // A picture whose paper is transparent, as an editor saves a scanned sheet with its white
    // removed: the colour under a transparent pixel is black.
    const SyntheticSheet sheet{FormType::Form25, QStringLiteral("0000012345"), QLatin1Char('C'),
                               answerPattern(25)};
    // A 32-bit format with alpha, so that a scan line can be accessed as QRgb values and a pixel
    // can be made transparent.
    QImage picture = drawSyntheticSheet(sheet).convertToFormat(QImage::Format_ARGB32);
    // Only pure white is replaced. The smoothed edges of bubbles and marks keep their opaque
    // colours, and the hidden colour is black so that a reader ignoring alpha would see dark
    // paper.
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == qRgb(255, 255, 255))
                line[x] = qRgba(0, 0, 0, 0);
    }
    ReadingSettings settings;
    settings.mode = mode;
    const FrameReading reading = readWholeFrame(picture, 20, settings);
    QCOMPARE(reading.analysis.formType, FormType::Form25);
    QCOMPARE(reading.number, sheet.number);
    QCOMPARE(reading.booklet, QStringLiteral("C"));
    QCOMPARE(reading.answers, sheet.answers);
}

// A colour scan at 600 dpi holds more pixels than Qt decodes by default: it is loaded scaled down
// and read like any other picture.
void TestEndToEnd::largeScanIsReadScaledDown()
{
    const SyntheticSheet sheet{FormType::Form50, QStringLiteral("2024000017"), QLatin1Char('B'), answerPattern(50)};
    const QImage drawn = drawSyntheticSheet(sheet);
    // 640 x 480 grows to 7100 x 5325, which is 37.8 million pixels.
    const QSize scanSize = drawn.size().scaled(7100, 7100, Qt::KeepAspectRatio); // about 38 million pixels
    // Guards the test itself: a smaller picture would not exercise the scaling down.
    QVERIFY(qint64(scanSize.width()) * scanSize.height() > 35'000'000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tarama-600dpi.jpg"));
    QVERIFY(drawn.scaled(scanSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path, "JPEG", 90));

    const QImage loaded = FolderFrameSource::loadPicture(path);
    QVERIFY(!loaded.isNull());
    // The loader may choose the size, but must stay within 12 million pixels and, by the next
    // check, keep the proportions to within 0.01.
    QVERIFY(qint64(loaded.width()) * loaded.height() <= 12'000'000);
    QVERIFY(qAbs(double(loaded.width()) / loaded.height() - double(scanSize.width()) / scanSize.height()) < 0.01);
    ReadingSettings settings;
    const FrameReading reading = readWholeFrame(loaded, 20, settings);
    QCOMPARE(reading.analysis.formType, FormType::Form50);
    QCOMPARE(reading.number, sheet.number);
    QCOMPARE(reading.booklet, QStringLiteral("B"));
    QCOMPARE(reading.answers, sheet.answers);
}

void TestEndToEnd::framesKeepTheirProportions_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("working");
    // In each row the shorter side becomes 480 and the longer one follows: 1280 x 480 / 720 is
    // 853.3, so 853. Small frames are scaled up in the same way.
    QTest::newRow("16:9") << QSize(1280, 720) << QSize(853, 480);
    QTest::newRow("16:9 small") << QSize(854, 480) << QSize(854, 480);
    QTest::newRow("portrait") << QSize(720, 960) << QSize(480, 640);
    QTest::newRow("4:3 large") << QSize(1280, 960) << QSize(640, 480);
    QTest::newRow("4:3 small") << QSize(320, 240) << QSize(640, 480);
}

void TestEndToEnd::framesKeepTheirProportions()
{
    QFETCH(QSize, size);
    QFETCH(QSize, working);
    QImage wide(size, QImage::Format_RGB888);
    wide.fill(Qt::gray);
    QCOMPARE(workingFrame(wide).size(), working);

    // The 4:3 picture of a sheet in the middle of a wider or taller frame of white wall: the
    // robust reading finds it at the frame's own scale. (Camera frames of these shapes are
    // among the golden frames, read by both modes.)
    ReadingSettings settings;
    // Standard mode is left out here on purpose of the frame shape: the sheet fills only part of
    // the picture.
    settings.mode = ReadingMode::Robust;
    for (FormType type : {FormType::Form25, FormType::Form50, FormType::Form100}) {
        const SyntheticSheet sheet{type, QStringLiteral("2024000017"), QLatin1Char('A'),
                                   answerPattern(questionCount(type))};
        const QImage picture = drawSyntheticSheet(sheet);
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(Qt::white);
        // In a 1280 x 720 frame the picture becomes 960 x 720 with 160 pixels of white on either
        // side; the working frame of 853 x 480 brings it back to about 640 x 480.
        const QSize placed = picture.size().scaled(size, Qt::KeepAspectRatio);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(
            QRect(QPoint((size.width() - placed.width()) / 2, (size.height() - placed.height()) / 2), placed),
            picture);
        // The painter must let go of the frame before it is read.
        painter.end();
        const FrameReading reading = readWholeFrame(frame, 20, settings);
        QCOMPARE(reading.analysis.formType, type);
        QCOMPARE(reading.number, sheet.number);
        QCOMPARE(reading.answers, sheet.answers);
    }
}

// A sheet whose bubbles were printed a few pixels aside of where its border puts them: the column
// shift moves every place looked at to the right (x), the row shift downwards (y), so a shift of
// the print's own offset reads it, and none or the opposite one does not.
void TestEndToEnd::shiftsMeetBubblesPrintedAside_data()
{
    QTest::addColumn<QPoint>("printedAside");
    QTest::addColumn<int>("columnShift");
    QTest::addColumn<int>("rowShift");
    QTest::addColumn<bool>("readsRight");
    const QPoint right(10, 0), down(0, 10); // the panel's farthest shift
    QTest::newRow("in place, no shift") << QPoint() << 0 << 0 << true;
    QTest::newRow("right, no shift") << right << 0 << 0 << false;
    QTest::newRow("right, column shift right") << right << 10 << 0 << true;
    QTest::newRow("right, column shift left") << right << -10 << 0 << false;
    QTest::newRow("right, row shift") << right << 0 << 10 << false;
    QTest::newRow("down, no shift") << down << 0 << 0 << false;
    QTest::newRow("down, row shift down") << down << 0 << 10 << true;
    QTest::newRow("down, row shift up") << down << 0 << -10 << false;
    QTest::newRow("down, column shift") << down << 10 << 0 << false;
}

void TestEndToEnd::shiftsMeetBubblesPrintedAside()
{
    QFETCH(QPoint, printedAside);
    QFETCH(int, columnShift);
    QFETCH(int, rowShift);
    QFETCH(bool, readsRight);
    SyntheticSheet sheet;
    sheet.formType = FormType::Form25;
    sheet.number = QStringLiteral("3141592653");
    const QImage drawn = drawSyntheticSheet(sheet);
    QImage aside(drawn.size(), drawn.format());
    aside.fill(Qt::white);
    QPainter(&aside).drawImage(printedAside, drawn);
    ReadingSettings settings;
    settings.columnShift = columnShift;
    settings.rowShift = rowShift;
    // The reader looks at the sheet cut out along its border, as the analysis hands it on.
    const SheetRect rect = syntheticSheetRect(FormType::Form25);
    BubbleReader reader(aside.copy(rect.x1, rect.y1, rect.spanX(), rect.spanY()), nullptr);
    const QString number =
        readStudentNumber(reader, *SheetLayouts::layoutFor(FormType::Form25), rect, settings);
    QCOMPARE(number == sheet.number, readsRight);
}

void TestEndToEnd::readsEveryFormType_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("booklet");
    QTest::newRow("25 questions") << int(FormType::Form25) << QStringLiteral("0000012345")
                                  << QStringLiteral("C");
    QTest::newRow("50 questions") << int(FormType::Form50) << QStringLiteral("9876543210")
                                  << QStringLiteral("A");
    // Six blank columns before the digits are accepted here: blanks in front of a number leave it
    // readable.
    QTest::newRow("100 questions, blank columns")
        << int(FormType::Form100) << QStringLiteral("      1234") << QStringLiteral("D");
}

void TestEndToEnd::readsEveryFormType()
{
    QFETCH(int, formType);
    QFETCH(QString, number);
    QFETCH(QString, booklet);
    const auto type = FormType(formType);
    const QString answers = answerPattern(questionCount(type));
    const QImage frame = drawSyntheticSheet({type, number, booklet[0], answers});

    // Records what the lookup was asked for, to be compared with the number the reading reports.
    QString lookedUp;
    const FrameReading reading = readFrame(frame, 20, ReadingSettings{}, [&](const QString& n) {
        lookedUp = n;
        return true;
    });

    QVERIFY(!reading.analysis.cameraFailed);
    QCOMPARE(reading.analysis.skewAngle, 0.0);
    // The drawing and the analysis must agree to the pixel. For Form25 that is x 182 to 458 and y
    // 25 to 455.
    QCOMPARE(reading.analysis.rect, syntheticSheetRect(type));
    QCOMPARE(int(reading.analysis.formType), formType);
    QCOMPARE(reading.number, number);
    QCOMPARE(lookedUp, reading.studentNumber);
    QVERIFY(reading.studentFound);
    QCOMPARE(reading.booklet, booklet);
    QCOMPARE(reading.answers, answers);
    // The windows are painted into the display copy only; the sheet that was read stays clean.
    QCOMPARE(reading.display.size(), reading.analysis.sheet.size());
    QVERIFY(reading.display != reading.analysis.sheet);
}

void TestEndToEnd::unknownStudentReadsOnlyTheNumber()
{
    const QImage frame = drawSyntheticSheet(
        {FormType::Form50, QStringLiteral("0000000042"), QLatin1Char('B'), answerPattern(50)});
    // A list rather than a flag, so that the check below also proves there was exactly one lookup.
    QStringList asked;
    const FrameReading reading = readFrame(frame, 20, ReadingSettings{}, [&](const QString& n) {
        asked << n;
        return false;
    });
    QCOMPARE(reading.number, QStringLiteral("0000000042"));
    // The lookup gets the number without its leading zeros, while reading.number keeps all ten
    // digits.
    QCOMPARE(asked, QStringList{QStringLiteral("42")});
    QVERIFY(!reading.studentFound);
    QVERIFY(reading.booklet.isEmpty());
    QVERIFY(reading.answers.isEmpty());
}

void TestEndToEnd::skewedSheetIsStraightenedAndRead_data()
{
    QTest::addColumn<double>("rotation");
    QTest::newRow("falling to the right") << 1.5;
    QTest::newRow("rising to the right") << -2.5;
}

void TestEndToEnd::skewedSheetIsStraightenedAndRead()
{
    QFETCH(double, rotation);
    // Single marks only: after two nearest-pixel turns the two discs of a double mark no longer
    // meet the windows alike, and a double mark is judged by a difference of a few pixels.
    QString answers = answerPattern(100);
    // C stands in for each double mark, so the expected answers change along with the drawing.
    answers.replace(QLatin1Char('*'), QLatin1Char('C'));
    const QImage frame = drawSyntheticSheet(
        {FormType::Form100, QStringLiteral("2024000017"), QLatin1Char('B'), answers, rotation});
    const FrameReading reading = readKnownStudent(frame);
    // Within one 0.1 degree step: the drawn lines are rasterised, and so are their boundaries.
    QVERIFY2(qAbs(reading.analysis.skewAngle - rotation) < 0.11,
             qPrintable(QString::number(reading.analysis.skewAngle)));
    QCOMPARE(reading.analysis.formType, FormType::Form100);
    QCOMPARE(reading.number, QStringLiteral("2024000017"));
    QCOMPARE(reading.booklet, QStringLiteral("B"));
    QCOMPARE(reading.answers, answers);
}

void TestEndToEnd::blankFrameIsACameraFailure_data()
{
    QTest::addColumn<QImage>("frame");
    QImage grey(640, 480, QImage::Format_RGB888);
    grey.fill(QColor(90, 120, 150));
    QImage black(640, 480, QImage::Format_RGB888);
    black.fill(Qt::black);
    QTest::newRow("uniform colour") << grey;
    QTest::newRow("black") << black;
    // A null image must end as a camera failure too, not as a crash.
    QTest::newRow("no frame") << QImage();
}

void TestEndToEnd::blankFrameIsACameraFailure()
{
    QFETCH(QImage, frame);
    bool asked = false;
    const FrameReading reading = readFrame(frame, 20, ReadingSettings{}, [&](const QString&) {
        asked = true;
        return true;
    });
    QVERIFY(reading.analysis.cameraFailed);
    // A failed frame must not reach the lookup, or a student could be matched to nothing.
    QVERIFY(!asked);
    QVERIFY(reading.number.isEmpty());
}

void TestEndToEnd::frameWithoutSheetHasNoFormType()
{
    // A bright wall, lighter to the right: no line in either profile, so the rectangle falls back
    // to the whole frame, whose proportions would otherwise pass for a 100-question sheet.
    QImage frame(640, 480, QImage::Format_RGB888);
    // Red climbs from 150 to 249 across the width, green and blue a little less. The frame is
    // therefore not uniform and must not count as a camera failure.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            frame.setPixelColor(x, y,
                                QColor::fromRgb(150 + x * 100 / 640, 150 + x * 90 / 640, 150 + x * 80 / 640));
    const FrameReading reading = readKnownStudent(frame);
    QVERIFY(!reading.analysis.cameraFailed);
    // The fallback spans 636 x 476, a ratio of 1.336, close to the 1.365 of a drawn 100-question
    // sheet.
    QCOMPARE(reading.analysis.rect, (SheetRect{2, 2, 638, 478}));
    QCOMPARE(reading.analysis.formType, FormType::None);
    // With no form type there is no layout to read by, so no display copy is made and no number
    // read, even though the lookup would accept one.
    QVERIFY(reading.display.isNull());
    QVERIFY(reading.number.isEmpty());
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
