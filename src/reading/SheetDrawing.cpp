// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetDrawing.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace SheetDrawing {

namespace {

// Millimetres kept free around the frame. sheetPage takes them off the page before it fits the
// inner rectangle, and drawHeadings counts headerHeight back from the border line's outer edge at
// y = 16. The form name lies at 1 to 7 mm and the column headings at 8.5 to 14.5 mm, so a smaller
// header would push the name off the page.
constexpr double headerHeight = 16.0; // form name and column headings above the frame
constexpr double sideMargin = 10.0;
constexpr double bottomMargin = 9.0;
constexpr double frameLine = 3.0;

QString formName(FormType type)
{
    switch (type) {
    case FormType::Form25:
        return QStringLiteral("UNV 25 SORU ABCDE");
    case FormType::Form50:
        return QStringLiteral("UNV 50 SORU ABCDE");
    case FormType::Form100:
        return QStringLiteral("UNV 100 SORU ABCDE");
    case FormType::None:
        break;
    }
    return {};
}

// The smallest distance between neighbouring centres of a list of percentages, in millimetres.
double smallestGap(std::span<const double> percents, double extent)
{
    // The percentages must be in ascending order, since a step backwards would give a negative
    // gap. A list with fewer than two entries gives the whole extent. Percentages 10 and 14 over
    // 200 mm are 8 mm apart.
    double gap = extent;
    for (size_t i = 1; i < percents.size(); ++i)
        gap = std::min(gap, (percents[i] - percents[i - 1]) * extent / 100.0);
    return gap;
}

// Text of the given cap height in millimetres. Fonts take integer pixel sizes, so the text is set
// in tenths of a millimetre.
void drawText(QPainter& painter, const QRectF& rect, const QString& text, double height, int flags,
              bool bold = false, QRgb colour = inkRgb)
{
    // The painter is scaled down by ten and the rectangle scaled up by ten, so the text lands
    // where the caller's millimetres say. A cap height of 2.6 becomes a font of 36 units, 3.6 mm
    // on paper. Saving and restoring also keeps the caller's pen, which drawDetails relies on
    // between its texts and lines.
    painter.save();
    painter.scale(0.1, 0.1);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(height * 10.0 / 0.73 + 0.5))); // cap height is ~0.73 em
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    const QRectF scaled(rect.x() * 10.0, rect.y() * 10.0, rect.width() * 10.0, rect.height() * 10.0);
    painter.drawText(scaled, flags, text);
    painter.restore();
}

void drawBubble(QPainter& painter, const QPointF& centre, double radius, const QString& label)
{
    // Pen and brush stay changed for the caller; drawSheet restores them at the end. The brush has
    // to be cleared, or a ring would be filled with whatever was set before.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgb(inkRgb), 0.22));
    painter.drawEllipse(centre, radius, radius);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    drawText(painter, box, label, radius * 0.85, Qt::AlignCenter, false, paleInkRgb);
}

void drawFrame(QPainter& painter, const SheetPage& page)
{
    // Each border line is a black core between two grey edges, so that across the line the
    // density rises to a single darkest column and falls again on both sides.
    const double edge = page.lineWidth / 3.0;
    const double core = page.lineWidth - 2 * edge;
    const struct {
        double from; // distance of the stripe's inner side from the inner rectangle
        double width;
        QColor colour;
    } stripes[] = {
        {0.0, edge, QColor(60, 60, 60)}, {edge, core, Qt::black}, {edge + core, edge, QColor(60, 60, 60)}};
    painter.setBrush(Qt::NoBrush);
    for (const auto& stripe : stripes) {
        // A pen stroke is centred on its path, so the path is moved outward to the stripe's
        // middle. With a 3 mm line the paths lie 0.5, 1.5 and 2.5 mm outside the inner rectangle
        // and the stripes cover 0 to 1, 1 to 2 and 2 to 3 mm. The inner rectangle itself stays
        // clear, as the bubble percentages are measured from its edge.
        const double middle = stripe.from + stripe.width / 2.0;
        painter.setPen(QPen(stripe.colour, stripe.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(page.inner.adjusted(-middle, -middle, middle, middle));
    }
}

void drawBubbles(QPainter& painter, const SheetPage& page)
{
    const SheetLayout& layout = *page.layout;
    const double r = page.bubbleRadius;
    for (int column = 0; column < 10; ++column)
        for (int digit = 0; digit < SheetLayouts::digitRows; ++digit)
            drawBubble(painter, numberBubble(page, column, digit), r, QString::number(digit));
    for (int option = 0; option < 4; ++option)
        drawBubble(painter, bookletBubble(page, option), r, QString(QChar(u'A' + option)));

    // The row pitch is the height of each question number's box, so a number is centred on its own
    // row and does not reach into the next.
    const double rowGap = smallestGap(layout.rows, page.inner.height());
    const int questions = int(layout.answerBlocks.size()) * SheetLayouts::blockQuestions;
    for (int q = 0; q < questions; ++q) {
        for (int option = 0; option < 5; ++option)
            drawBubble(painter, answerBubble(page, q, option), r, QString(QChar(u'A' + option)));
        // The question number sits left of option A, right-aligned against it.
        const QPointF a = answerBubble(page, q, 0);
        // The box ends 1.5 mm left of the ring of option A and starts 12.5 mm left of it.
        // drawDetails keeps its right edge clear of that start, so the two offsets have to change
        // together.
        const QRectF box(a.x() - r - 12.5, a.y() - rowGap / 2.0, 11.0, rowGap);
        drawText(painter, box, QString::number(q + 1), std::min(2.6, r * 0.9),
                 Qt::AlignRight | Qt::AlignVCenter, true);
    }
}

void drawHeadings(QPainter& painter, const SheetPage& page)
{
    const SheetLayout& layout = *page.layout;
    const QRectF& in = page.inner;
    const double top = in.top() - page.lineWidth;
    drawText(painter, QRectF(in.left(), top - headerHeight + 1.0, in.width(), 6.0), formName(layout.formType),
             4.2, Qt::AlignLeft | Qt::AlignVCenter, true);
    drawText(painter, QRectF(in.left(), top - headerHeight + 1.0, in.width(), 6.0),
             QStringLiteral("OPTİK CEVAP KAĞIDI"), 3.2, Qt::AlignRight | Qt::AlignVCenter, true);

    // Column headings just above the frame: the number grid and each answer block.
    const double r = page.bubbleRadius;
    // Only the vertical extent of this band is used; each heading sets its own left and right.
    const QRectF band(0, top - 7.5, 0, 6.0);
    const double numberLeft = numberBubble(page, 0, 0).x() - r;
    const double numberRight = numberBubble(page, 9, 0).x() + r;
    drawText(painter, QRectF(numberLeft, band.top(), numberRight - numberLeft, band.height()),
             QStringLiteral("ÖĞRENCİ NO"), 2.8, Qt::AlignCenter, true);
    for (size_t block = 0; block < layout.answerBlocks.size(); ++block) {
        const int first = int(block) * SheetLayouts::blockQuestions;
        // Widened by 6 mm so that the heading is centred over the question numbers as well as the
        // bubbles.
        const double left = answerBubble(page, first, 0).x() - r - 6.0;
        const double right = answerBubble(page, first, 4).x() + r;
        const QString title = QStringLiteral("SORU %1-%2").arg(first + 1).arg(first + 25);
        drawText(painter, QRectF(left, band.top(), right - left, band.height()), title, 2.6, Qt::AlignCenter,
                 true);
    }
}

// The student's details and the marking instruction, in the free area under the number grid.
void drawDetails(QPainter& painter, const SheetPage& page)
{
    const double r = page.bubbleRadius;
    const double left = page.inner.left() + 2.0;
    // Half a millimetre left of the box that drawBubbles uses for the question numbers of the
    // first block.
    const double right = answerBubble(page, 0, 0).x() - r - 13.0;
    const double top = numberBubble(page, 0, 9).y() + r + 3.0;
    const double bottom = bookletBubble(page, 0).y() - r - 2.0;
    const double width = right - left;
    // The area is shared out as eleven lines: four for the fields, half a line of space, one for
    // the heading, four for the rules and one and a half for the examples. The clamp keeps the
    // lines between 5 and 9 mm; the text height follows from them, 2.1 mm at the smallest line and
    // 3 mm at the largest.
    const double line = std::clamp((bottom - top) / 11.0, 5.0, 9.0);
    const double text = std::min(3.0, line * 0.42);
    const QPen ink(QColor::fromRgb(inkRgb), 0.25);

    double y = top;
    for (const QString& label : {QStringLiteral("Adı Soyadı"), QStringLiteral("Sınıfı"),
                                 QStringLiteral("Dersi"), QStringLiteral("Sınav Tarihi")}) {
        drawText(painter, QRectF(left, y, width, line), label + QStringLiteral(" :"), text,
                 Qt::AlignLeft | Qt::AlignBottom, true);
        painter.setPen(ink);
        painter.drawLine(QPointF(left + width * 0.45, y + line - 0.6), QPointF(right, y + line - 0.6));
        y += line;
    }
    y += line * 0.5;
    drawText(painter, QRectF(left, y, width, line), QStringLiteral("İŞARETLEME KURALLARI"), text,
             Qt::AlignLeft | Qt::AlignVCenter, true);
    y += line;
    const QString rules = QStringLiteral(
        "Yumuşak kurşun kalem kullanınız. Seçtiğiniz yuvarlağın içini taşırmadan ve tamamen doldurunuz. "
        "Bir soruya yalnız bir cevap işaretleyiniz. Değiştirmek istediğiniz işareti iz bırakmadan "
        "siliniz. Kağıdı katlamayınız, buruşturmayınız.");
    // Takes what is left above the examples, so any height gained when the line is clamped to 9 mm
    // goes to the rules.
    const double rulesHeight = std::max(line, bottom - y - line * 1.5);
    drawText(painter, QRectF(left, y, width, rulesHeight), rules, text * 0.85,
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);

    // Examples: a correct mark (filled in the dropout ink, so the reader does not see it) and two
    // wrong ones.
    const double ey = bottom - line * 0.6;
    // Kept below half a line, so the example circles stay within their row even where the real
    // bubbles are larger.
    const double er = std::min(r, line * 0.35);
    drawText(painter, QRectF(left, ey - line / 2, width * 0.3, line), QStringLiteral("Doğru:"), text * 0.85,
             Qt::AlignLeft | Qt::AlignVCenter);
    painter.setPen(ink);
    painter.setBrush(QColor::fromRgb(inkRgb));
    painter.drawEllipse(QPointF(left + width * 0.22, ey), er, er);
    drawText(painter, QRectF(left + width * 0.35, ey - line / 2, width * 0.3, line),
             QStringLiteral("Yanlış:"), text * 0.85, Qt::AlignLeft | Qt::AlignVCenter);
    // The filled example left its brush set, and the wrong examples must be open rings. The pen is
    // still the ink pen, as drawText puts it back.
    painter.setBrush(Qt::NoBrush);
    const QPointF w1(left + width * 0.6, ey);
    painter.drawEllipse(w1, er, er);
    painter.drawLine(w1 + QPointF(-er * 0.6, -er * 0.6), w1 + QPointF(er * 0.6, er * 0.6));
    painter.drawLine(w1 + QPointF(-er * 0.6, er * 0.6), w1 + QPointF(er * 0.6, -er * 0.6));
    const QPointF w2(left + width * 0.6 + 3 * er, ey);
    painter.drawEllipse(w2, er, er);
    // The second wrong example is a tick: y grows downward, so the stroke first dips to half a
    // radius below the centre and then rises to the right. Its ends stay inside the ring.
    painter.drawLine(w2 + QPointF(-er * 0.5, 0), w2 + QPointF(-er * 0.1, er * 0.5));
    painter.drawLine(w2 + QPointF(-er * 0.1, er * 0.5), w2 + QPointF(er * 0.6, -er * 0.6));

    // The booklet row's label, left of its bubbles.
    const QPointF a = bookletBubble(page, 0);
    drawText(painter,
             QRectF(page.inner.left() + 1.5, a.y() - r * 1.6, a.x() - r - page.inner.left() - 3.0, r * 3.2),
             QStringLiteral("Kitapçık Türü"), std::min(2.6, r * 0.8),
             Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, true);
}

} // namespace

double innerRatio(FormType type)
{
    switch (type) {
    case FormType::Form25:
        return (0.616 + 0.666) / 2.0;
    case FormType::Form50:
        return (0.853 + 0.9) / 2.0;
    case FormType::Form100:
        return (1.3341 + 1.3941) / 2.0;
    case FormType::None:
        break;
    }
    // Without a form the ratio still has to be non-zero, because sheetPage divides by it; 1.0
    // gives a square frame on a portrait page.
    return 1.0;
}

SheetPage sheetPage(FormType type)
{
    SheetPage page;
    page.layout = SheetLayouts::layoutFor(type);
    const double ratio = innerRatio(type);
    page.pageSize = ratio > 1.0 ? QSizeF(297.0, 210.0) : QSizeF(210.0, 297.0);
    page.lineWidth = frameLine;

    // The largest inner rectangle of the right proportions inside the margins and below the header.
    const double maxWidth = page.pageSize.width() - 2 * sideMargin - 2 * frameLine;
    const double maxHeight = page.pageSize.height() - headerHeight - bottomMargin - 2 * frameLine;
    // Tries the full width first and falls back to the full height. Form25 has ratio 0.641: 184 mm
    // of width would need 287 mm of height, but only 266 are free, so the frame becomes about
    // 170.5 x 266. Form50 fits at full width, about 184 x 210.
    double width = maxWidth;
    double height = width / ratio;
    if (height > maxHeight) {
        height = maxHeight;
        width = height * ratio;
    }
    const double left = (page.pageSize.width() - width) / 2.0;
    page.inner = QRectF(left, headerHeight + frameLine, width, height);

    if (page.layout) {
        double gap = smallestGap(page.layout->rows, height);
        gap = std::min(gap, smallestGap(page.layout->numberColumns, width));
        for (const auto& block : page.layout->answerBlocks)
            gap = std::min(gap, smallestGap(block, width));
        // One radius serves all bubbles, so the tightest spacing of rows, number columns and
        // answer options decides it. At 0.34 of the gap, neighbouring rings leave about a third of
        // it free: an 8 mm gap gives 2.72 mm. From about 10.6 mm upward the cap of 3.6 mm applies.
        page.bubbleRadius = std::min(3.6, gap * 0.34);
    }
    return page;
}

QPointF bubbleCentre(const SheetPage& page, double columnPercent, double rowPercent)
{
    return {page.inner.left() + page.inner.width() * columnPercent / 100.0,
            page.inner.top() + page.inner.height() * rowPercent / 100.0};
}

QPointF numberBubble(const SheetPage& page, int column, int digit)
{
    // The digits use the same row table as the questions, so digit 0 lies level with the first
    // question of each block. Like the other two lookups, this needs a page with a layout and
    // indexes within its tables; nothing is checked here.
    return bubbleCentre(page, page.layout->numberColumns[size_t(column)], page.layout->rows[size_t(digit)]);
}

QPointF bookletBubble(const SheetPage& page, int option)
{
    return bubbleCentre(page, page.layout->bookletColumns[size_t(option)],
                        page.layout->rows[SheetLayouts::bookletRow]);
}

QPointF answerBubble(const SheetPage& page, int question, int option)
{
    // The quotient picks the block and the remainder the row. With 25 questions to a block,
    // question 30, printed as 31, is in block 1 at row 5.
    const auto& block = page.layout->answerBlocks[size_t(question / SheetLayouts::blockQuestions)];
    return bubbleCentre(page, block[size_t(option)],
                        page.layout->rows[size_t(question % SheetLayouts::blockQuestions)]);
}

void drawSheet(QPainter& painter, const SheetPage& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Has to come first, since it paints over the whole page.
    painter.fillRect(QRectF(QPointF(0, 0), page.pageSize), Qt::white);
    // The helpers inside dereference the layout without a check. For FormType::None the page is
    // just white paper with the empty frame.
    if (page.layout) {
        drawBubbles(painter, page);
        drawHeadings(painter, page);
        drawDetails(painter, page);
    }
    drawFrame(painter, page);
    painter.restore();
}

} // namespace SheetDrawing
