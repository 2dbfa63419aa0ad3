// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The printed answer sheets: proportions the reader accepts, only the border lines in a colour the
// reader's darkness test sees, and an unmarked sheet placed in a frame read as its form type with
// nothing marked.
#include "reading/SheetDrawing.h"
#include "reading/SheetReading.h"

#include <QPainter>
#include <QtTest>

class TestSheetDrawing : public QObject {
    Q_OBJECT
private slots:
    void innerRatioLiesInsideTheFormRange_data() { sheet_data(); }
    void innerRatioLiesInsideTheFormRange();
    void onlyTheFrameIsDarkToTheReader_data() { sheet_data(); }
    void onlyTheFrameIsDarkToTheReader();
    void unmarkedSheetReadsAsItsFormType_data() { sheet_data(); }
    void unmarkedSheetReadsAsItsFormType();

private:
    static void sheet_data();
};

void TestSheetDrawing::sheet_data()
{
    QTest::addColumn<int>("formType");
    QTest::newRow("25") << int(FormType::Form25);
    QTest::newRow("50") << int(FormType::Form50);
    QTest::newRow("100") << int(FormType::Form100);
}

void TestSheetDrawing::innerRatioLiesInsideTheFormRange()
{
    QFETCH(int, formType);
    const auto page = SheetDrawing::sheetPage(FormType(formType));
    // A rectangle of these proportions, at a scale the camera sees, is told as this form.
    const double height = 400.0;
    const SheetRect rect{0, 0, int(std::lround(height * page.inner.width() / page.inner.height())),
                         int(height)};
    QCOMPARE(int(formTypeFor(rect)), formType);
    const QRectF pageRect(QPointF(0, 0), page.pageSize);
    QVERIFY(pageRect.contains(
        page.inner.adjusted(-page.lineWidth, -page.lineWidth, page.lineWidth, page.lineWidth)));
    QCOMPARE(page.landscape(), formType == int(FormType::Form100));
}

void TestSheetDrawing::onlyTheFrameIsDarkToTheReader()
{
    QFETCH(int, formType);
    const auto page = SheetDrawing::sheetPage(FormType(formType));
    constexpr double scale = 6.0; // pixels per millimetre
    QImage picture(int(page.pageSize.width() * scale), int(page.pageSize.height() * scale),
                   QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    SheetDrawing::drawSheet(painter, page);
    painter.end();

    const QRectF outer =
        page.inner.adjusted(-page.lineWidth, -page.lineWidth, page.lineWidth, page.lineWidth);
    int darkInFrame = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPointF mm((x + 0.5) / scale, (y + 0.5) / scale);
            // Pixels within a pixel's width of the line band may mix with its ink.
            const bool nearFrame = outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(mm) &&
                                   !page.inner.adjusted(0.5, 0.5, -0.5, -0.5).contains(mm);
            const bool dark = qRed(picture.pixel(x, y)) < 128;
            if (nearFrame)
                darkInFrame += dark;
            else if (dark)
                QFAIL(qPrintable(QStringLiteral("dark pixel at %1, %2 mm").arg(mm.x()).arg(mm.y())));
        }
    }
    // The black core of the four lines.
    QVERIFY(darkInFrame > 2 * (outer.width() + outer.height()) * scale * page.lineWidth / 3.0 * scale * 0.9);
}

void TestSheetDrawing::unmarkedSheetReadsAsItsFormType()
{
    QFETCH(int, formType);
    const auto page = SheetDrawing::sheetPage(FormType(formType));
    QImage frame(frameWidth, frameHeight, QImage::Format_RGB32);
    frame.fill(QColor(200, 200, 195));
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale =
        0.9 * std::min(frameWidth / page.pageSize.width(), frameHeight / page.pageSize.height());
    painter.translate((frameWidth - page.pageSize.width() * scale) / 2,
                      (frameHeight - page.pageSize.height() * scale) / 2);
    painter.scale(scale, scale);
    SheetDrawing::drawSheet(painter, page);
    painter.end();

    for (ReadingMode mode : {ReadingMode::Standard, ReadingMode::Robust}) {
        ReadingSettings settings;
        settings.mode = mode;
        const FrameReading r = readWholeFrame(frame, 20, settings);
        QCOMPARE(int(r.analysis.formType), formType);
        QCOMPARE(r.number, QString(10, QLatin1Char(' ')));
        QVERIFY(!r.numberReadable); // no digit at all
        QCOMPARE(r.booklet, QString());
        QCOMPARE(r.answers, QString(questionCount(FormType(formType)), QLatin1Char(' ')));
        QVERIFY(r.doubtfulQuestions.empty());
    }
}

QTEST_MAIN(TestSheetDrawing)
#include "test_sheet_drawing.moc"
