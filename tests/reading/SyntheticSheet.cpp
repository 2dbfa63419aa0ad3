// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SyntheticSheet.h"

#include "reading/SheetLayouts.h"
#include "reading/SheetReading.h"

#include <QPainter>

namespace {

// Spans of the sheet rectangle, chosen in the middle of each form's range of proportions.
QSize sheetSpans(FormType type)
{
    // Each case returns width and height in pixels; the form types differ by width alone, the
    // height being 430 throughout.
    switch (type) {
    case FormType::Form25:
        return {276, 430}; // 0.642
    case FormType::Form50:
        return {377, 430}; // 0.877
    case FormType::Form100:
    case FormType::None:
        break;
    }
    return {587, 430}; // 1.365
}

constexpr double bubbleRadius = 7.0;
// Smaller than the bubble, so a marked bubble still shows its outline around the disc.
constexpr double markRadius = 6.0;

} // namespace

// The peak search takes the first border line at the pixel after its darkest column and the
// second one at its darkest column; the rectangle then lies two pixels inside these.
SheetRect syntheticSheetRect(FormType type)
{
    const QSize spans = sheetSpans(type);
    // The 5 is the distance between the two border lines beyond the span: 3 pixels before the
    // rectangle and 2 after it. For Form100, (640 - 587 - 5) / 2 = 24 puts the left line at 24, x1
    // at 27, x2 at 614 and the right line at 616.
    const int left = (frameWidth - spans.width() - 5) / 2;
    const int top = (frameHeight - spans.height() - 5) / 2;
    return {left + 3, top + 3, left + 3 + spans.width(), top + 3 + spans.height()};
}

QImage drawSyntheticSheet(const SyntheticSheet& sheet)
{
    const SheetLayout* layout = SheetLayouts::layoutFor(sheet.formType);
    const SheetRect rect = syntheticSheetRect(sheet.formType);
    QImage frame(frameWidth, frameHeight, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    if (sheet.rotation != 0.0) {
        // Moves the centre to the origin, turns, and moves it back; whatever is painted from here
        // on follows the turn, so the code below can use unrotated coordinates.
        painter.translate(frameWidth / 2.0, frameHeight / 2.0);
        painter.rotate(sheet.rotation);
        painter.translate(-frameWidth / 2.0, -frameHeight / 2.0);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    // Border lines: darkest columns at x1 - 3 and x2 + 2, rows at y1 - 3 and y2 + 2.
    const int left = rect.x1 - 3;
    const int right = rect.x2 + 2;
    const int top = rect.y1 - 3;
    const int bottom = rect.y2 + 2;
    // Without rotation the lines must fall on whole pixels, or the exact rectangle a test compares
    // with would blur.
    painter.setRenderHint(QPainter::Antialiasing, sheet.rotation != 0.0);
    // The black lines come last, so that the grey of a crossing line does not cut them at the
    // corners.
    for (int offset : {-1, 1, 0}) {
        const QColor ink = offset == 0 ? QColor(0, 0, 0) : QColor(60, 60, 60);
        painter.fillRect(QRectF(left + offset, top - 1, 1, bottom - top + 3), ink);
        painter.fillRect(QRectF(right + offset, top - 1, 1, bottom - top + 3), ink);
        painter.fillRect(QRectF(left - 1, top + offset, right - left + 3, 1), ink);
        painter.fillRect(QRectF(left - 1, bottom + offset, right - left + 3, 1), ink);
    }
    // A form type without a layout gets its border and no bubbles.
    if (!layout)
        return frame.convertToFormat(QImage::Format_RGB888);

    painter.setRenderHint(QPainter::Antialiasing, true);
    // The layout holds percentages of the span; passing the rectangle's edge as the shift turns
    // the results into frame coordinates.
    const auto columnsOf = [&](std::span<const double> percents) {
        return bubblePositions(rect.spanX(), percents, rect.x1);
    };
    const auto rows = bubblePositions(rect.spanY(), layout->rows, rect.y1);
    const auto bubble = [&](int x, int y, bool marked, bool faint = false) {
        // The half pixel puts the disc on the middle of the pixel the reader centres its window
        // on.
        const QPointF centre(x + 0.5, y + 0.5);
        painter.setBrush(Qt::NoBrush);
        // The red channel is 240, far above the 128 below which countDarkPixels() takes a pixel
        // for dark.
        painter.setPen(QPen(QColor(240, 150, 150), 1.0));
        painter.drawEllipse(centre, bubbleRadius, bubbleRadius);
        if (marked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(faint ? QColor(150, 150, 155) : QColor(25, 25, 30));
            painter.drawEllipse(centre, faint ? markRadius * 0.6 : markRadius,
                                faint ? markRadius * 0.6 : markRadius);
        }
    };

    const auto numberColumns = columnsOf(layout->numberColumns);
    for (int col = 0; col < 10; ++col) {
        // Past the end of the text the null character equals no digit, so the column stays blank.
        // The row index is the digit itself.
        const QChar digit = col < sheet.number.size() ? sheet.number[col] : QChar();
        for (int d = 0; d < 10; ++d)
            bubble(numberColumns[size_t(col)], rows[size_t(d)], digit == QChar(u'0' + d));
    }
    const auto bookletColumns = columnsOf(layout->bookletColumns);
    for (int k = 0; k < 4; ++k) {
        const bool marked = sheet.booklet.toUpper() == QChar(u'A' + k);
        // For 'b', B (k = 1) is fully marked and C (k = 2) faintly, since 'A' + 2 - 1 is 'B'.
        const bool second = sheet.booklet.isLower() && sheet.booklet.toUpper() == QChar(u'A' + k - 1);
        bubble(bookletColumns[size_t(k)], rows[SheetLayouts::bookletRow], marked || second, second);
    }
    int question = 0;
    for (const auto& block : layout->answerBlocks) {
        const auto options = columnsOf(block);
        // The question number runs on through the blocks while the rows start again at the top of
        // each one.
        for (int q = 0; q < SheetLayouts::blockQuestions; ++q, ++question) {
            const QChar answer = question < sheet.answers.size() ? sheet.answers[question] : QChar();
            for (int k = 0; k < 5; ++k) {
                const bool doubled = answer == QLatin1Char('*') && k < 2;
                bubble(options[size_t(k)], rows[size_t(q)], answer == QChar(u'A' + k) || doubled);
            }
        }
    }
    // Painting is finished before the frame is copied into its final format.
    painter.end();
    return frame.convertToFormat(QImage::Format_RGB888);
}
