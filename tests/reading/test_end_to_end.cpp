// A whole camera frame through analysis and bubble reading: synthetic sheets drawn from the layout
// tables, with known marks, must read back exactly.
#include "SyntheticSheet.h"

#include "reading/SheetReading.h"

#include <QtTest>

namespace {

// A mark pattern that uses every option, blanks and double marks.
QString answerPattern(int count)
{
    static const QString cycle = QStringLiteral("ABCDE *EDCBA A");
    QString answers;
    for (int i = 0; i < count; ++i)
        answers += cycle[i % cycle.size()];
    return answers;
}

FrameReading readKnownStudent(const QImage& frame, const ReadingSettings& settings = {})
{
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
};

void TestEndToEnd::readsEveryFormType_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("booklet");
    QTest::newRow("25 questions") << int(FormType::Form25) << QStringLiteral("0000012345")
                                  << QStringLiteral("C");
    QTest::newRow("50 questions") << int(FormType::Form50) << QStringLiteral("9876543210")
                                  << QStringLiteral("A");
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

    QString lookedUp;
    const FrameReading reading = readFrame(frame, 20, ReadingSettings{}, [&](const QString& n) {
        lookedUp = n;
        return true;
    });

    QVERIFY(!reading.analysis.cameraFailed);
    QCOMPARE(reading.analysis.skewAngle, 0.0);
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
    QStringList asked;
    const FrameReading reading = readFrame(frame, 20, ReadingSettings{}, [&](const QString& n) {
        asked << n;
        return false;
    });
    QCOMPARE(reading.number, QStringLiteral("0000000042"));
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
    QVERIFY(!asked);
    QVERIFY(reading.number.isEmpty());
}

void TestEndToEnd::frameWithoutSheetHasNoFormType()
{
    // A bright wall, lighter to the right: no line in either profile, so the rectangle falls back
    // to the whole frame, whose proportions would otherwise pass for a 100-question sheet.
    QImage frame(640, 480, QImage::Format_RGB888);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            frame.setPixelColor(x, y,
                                QColor::fromRgb(150 + x * 100 / 640, 150 + x * 90 / 640, 150 + x * 80 / 640));
    const FrameReading reading = readKnownStudent(frame);
    QVERIFY(!reading.analysis.cameraFailed);
    QCOMPARE(reading.analysis.rect, (SheetRect{2, 2, 638, 478}));
    QCOMPARE(reading.analysis.formType, FormType::None);
    QVERIFY(reading.display.isNull());
    QVERIFY(reading.number.isEmpty());
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
