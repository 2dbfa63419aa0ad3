// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PagePainter.h"

#include "Code128.h"
#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

// What the painter was last set to: a page repeats the same few pens and fonts thousands of
// times, and every change costs the PDF writer a state change in the page's content stream.
struct PaintState {
    QPen pen;
    bool penSet = false;
    QFont font;
    bool fontSet = false;
    QHash<QString, QFontMetricsF*> metrics; // by font key, for the painter's device
    ~PaintState() { qDeleteAll(metrics); }

    // Anything that changes the painter's pen behind this object, such as a restore(), must clear
    // penSet; otherwise an equal pen is taken as already set and skipped.
    void usePen(QPainter& p, const QPen& wanted)
    {
        if (!penSet || pen != wanted) {
            p.setPen(wanted);
            pen = wanted;
            penSet = true;
        }
    }
    // Must run before advance(), which measures with the metrics chosen here. The metrics are
    // built for p's device, so one PaintState serves one device only.
    const QFontMetricsF& useFont(QPainter& p, const QFont& wanted)
    {
        if (!fontSet || font != wanted) {
            p.setFont(wanted);
            font = wanted;
            fontSet = true;
            // After a restore() the font is set again, but its metrics are found under the key and
            // not built a second time.
            const QString key = wanted.key();
            auto it = metrics.find(key);
            if (it == metrics.end())
                it = metrics.insert(key, new QFontMetricsF(wanted, p.device()));
            current = *it;
        }
        return *current;
    }
    // Null until the first useFont(). It points into metrics, whose entries live until the
    // destructor, so it can also serve as the key of advances.
    QFontMetricsF* current = nullptr;
    // Widths of the texts met so far in the current font: numbers and classes repeat on every row.
    QHash<const QFontMetricsF*, QHash<QString, qreal>> advances;
    qreal advance(const QString& text)
    {
        QHash<QString, qreal>& known = advances[current];
        auto it = known.constFind(text);
        if (it != known.constEnd())
            return *it;
        return *known.insert(text, current->horizontalAdvance(text));
    }
};

// frameSides is a sum of bits: 1 left, 2 top, 4 right, 8 bottom. A value of 5, for example, draws
// the left and right sides.
void drawFrame(QPainter& p, PaintState& state, const Primitive& item)
{
    // A QPen of width 0 would still draw a hairline one pixel wide, so a frame without width has
    // to stop here.
    if (!item.frameSides || item.frameWidth <= 0)
        return;
    // The square cap runs half a pen width past each end, which closes the corner where two single
    // sides meet.
    state.usePen(p, QPen(item.frameColor, item.frameWidth, Qt::SolidLine, Qt::SquareCap));
    const QRectF& r = item.rect;
    // 15 is 1 + 2 + 4 + 8, all sides, drawn as one rectangle. The brush is cleared first, or
    // drawRect could fill over the content already painted.
    if (item.frameSides == 15) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    if (item.frameSides & 1)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frameSides & 2)
        p.drawLine(r.topLeft(), r.topRight());
    if (item.frameSides & 4)
        p.drawLine(r.topRight(), r.bottomRight());
    if (item.frameSides & 8)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Draws lines that are already broken: nothing is wrapped or clipped here, so the caller sets a
// clip when the text overflows its box.
void drawText(QPainter& p, PaintState& state, const Primitive& item, qreal fontScale)
{
    if (item.lines.isEmpty())
        return;
    QFont font = item.font;
    font.setPointSizeF(item.font.pointSizeF() * fontScale);
    const QFontMetricsF& fm = state.useFont(p, font);
    state.usePen(p, QPen(item.color));
    QRectF box = item.rect;
    const bool turned = item.rotation == 90 || item.rotation == 270;
    if (turned) {
        // Rotate about the box centre and lay the lines out in the turned box.
        p.save();
        // With the origin at the centre, a box 60 wide and 200 high becomes (-100, -30, 200, 60).
        // Rotation 90 reads upwards and 270 downwards, since Qt counts positive angles clockwise.
        const QPointF c = box.center();
        p.translate(c);
        p.rotate(item.rotation == 90 ? -90 : 90);
        box = QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width());
    }
    const qreal pad = TextMeasurer::padY;
    // Centring uses the full box height without padding: two lines of 30 in a box 100 high start
    // 20 below its top.
    const qreal block = item.lines.size() * item.lineHeight;
    qreal y = box.top() + pad;
    if (item.align & Qt::AlignVCenter)
        y = box.top() + (box.height() - block) / 2;
    else if (item.align & Qt::AlignBottom)
        y = box.bottom() - pad - block;
    const qreal x = box.left() + TextMeasurer::padX;
    const qreal w = box.width() - 2 * TextMeasurer::padX;
    // Each line centred in its line box, placed at its baseline: no text layout per line.
    const qreal baseline = (item.lineHeight - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
    for (const QString& line : item.lines) {
        qreal left = x;
        if (item.align & (Qt::AlignRight | Qt::AlignHCenter)) {
            const qreal advance = state.advance(line);
            left = item.align & Qt::AlignRight ? x + w - advance : x + (w - advance) / 2;
        }
        p.drawText(QPointF(left, y + baseline), line);
        y += item.lineHeight;
    }
    if (turned) {
        p.restore();
        state.penSet = state.fontSet = false; // back to the saved pen and font
    }
}

void drawImage(QPainter& p, const Primitive& item, const QImage& img)
{
    QRectF target = item.rect;
    if (item.scale == PictureScale::KeepAspect && img.width() > 0 && img.height() > 0) {
        // An image of 400 x 200 in a box of 100 x 100 becomes 100 x 50; centred, it moves down by
        // 25, otherwise it stays at the top left.
        const QSizeF s = QSizeF(img.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
        target = QRectF(item.rect.topLeft(), s);
        if (item.center)
            target.moveCenter(item.rect.center());
    } else if (item.scale == PictureScale::None) {
        // Natural size at 96 dpi, clipped to the box.
        target.setSize(QSizeF(img.width(), img.height()) * (254.0 / 96.0));
        if (item.center)
            target.moveCenter(item.rect.center());
        // At natural size the image may be larger than its box, so the clip holds it there and
        // restore() lifts the clip again.
        p.save();
        p.setClipRect(item.rect);
        p.drawImage(target, img);
        p.restore();
        return;
    }
    // The document's own QImage is drawn unchanged, so a PDF embeds it once for every page.
    p.drawImage(target, img);
}

void drawBarcode(QPainter& p, PaintState& state, const Primitive& item, qreal fontScale)
{
    // Checked before the division below, which needs at least one module.
    const int modules = code128::totalModules(item.bars);
    if (item.bars.isEmpty() || modules <= 0)
        return;
    // The text, when shown, takes one line at the foot; the bars fill the rest, quiet zones included.
    const qreal textHeight = item.lines.isEmpty() ? 0 : std::min(item.lineHeight, item.rect.height() / 2);
    const qreal module = item.rect.width() / modules;
    // The text takes at most half the box: with a height of 60 and a line height of 40 it gets 30,
    // and the bars get the other 30.
    const qreal top = item.rect.top(), height = item.rect.height() - textHeight;
    qreal x = item.rect.left() + code128::quietModules * module;
    for (int k = 0; k < item.bars.size(); ++k) {
        const qreal w = item.bars[k] * module;
        // Widths alternate between bar and space, beginning with a bar, so odd entries only move x
        // on.
        if (k % 2 == 0)
            p.fillRect(QRectF(x, top, w, height), item.color);
        x += w;
    }
    if (textHeight > 0) {
        Primitive text = item;
        text.rect = QRectF(item.rect.left(), item.rect.bottom() - textHeight, item.rect.width(), textHeight);
        // The text strip can be lower than the line when it was capped at half the box; centring
        // then spreads the excess evenly above and below.
        text.align = Qt::AlignHCenter | Qt::AlignVCenter;
        drawText(p, state, text, fontScale);
    }
}

void drawCheck(QPainter& p, PaintState& state, const Primitive& item)
{
    // The largest square that fits is used, centred: a box of 80 x 50 gives a square of 50, 15 in
    // from the left.
    const qreal side = std::min(item.rect.width(), item.rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(item.rect.center());
    state.usePen(p, QPen(item.color, std::max<qreal>(1, item.frameWidth), Qt::SolidLine, Qt::SquareCap,
                         Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(square);
    if (!item.checked)
        return;
    // The tick grows with the square: a side of 45 gives a pen of 5, and sides below 13.5 keep the
    // minimum of 1.5.
    state.usePen(
        p, QPen(item.color, std::max<qreal>(1.5, side / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Maps fractions of the square to coordinates. For a side of 50 the tick runs through (10,
    // 26), (21, 37) and (40, 13), measured from the square's top left.
    const auto at = [&](qreal fx, qreal fy) {
        return QPointF(square.left() + fx * side, square.top() + fy * side);
    };
    const QPointF tick[3] = {at(0.2, 0.52), at(0.42, 0.74), at(0.8, 0.26)};
    p.drawPolyline(tick, 3);
}

} // namespace

void paintPage(QPainter& painter, const ReportDocument& doc, int page, qreal scale, const QString& highlight)
{
    if (page < 0 || page >= doc.pages.size())
        return;
    paintPrimitives(painter, doc.pages[page].items, scale, doc.images, highlight);
}

// Items are painted in list order, so later ones cover earlier ones. The painter's own state is
// saved first and given back at the end.
void paintPrimitives(QPainter& painter, const QVector<Primitive>& items, qreal scale,
                     const QVector<QImage>& images, const QString& highlight)
{
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Fonts carry points; the device turns points into its own pixels before our scale applies.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // At 600 dpi a 12 pt font is 100 device pixels high. Times 254 / 600 it measures 42.3 units,
    // which is 12 pt in tenths of a millimetre, and the painter's scale then brings it to the
    // right size.
    const qreal fontScale = 254.0 / (dpi > 0 ? dpi : 96);
    PaintState state;
    for (const Primitive& item : items) {
        switch (item.kind) {
        case Primitive::Kind::Text:
            if (item.background.isValid())
                painter.fillRect(item.rect, item.background);
            // The marker goes over the background but under the text, and is translucent so that
            // the background still shows through.
            if (!highlight.isEmpty() && item.text().contains(highlight, Qt::CaseInsensitive))
                painter.fillRect(item.rect, QColor(255, 230, 0, 160));
            if (item.overflows) { // what does not fit stays within its object, off its neighbours
                painter.save();
                // Intersecting keeps a clip that the caller of this function may have set on the
                // painter.
                painter.setClipRect(item.rect, Qt::IntersectClip);
                drawText(painter, state, item, fontScale);
                painter.restore();
                // restore() brought back the earlier pen and font, while state still remembers
                // those set inside the clip.
                state.penSet = state.fontSet = false;
            } else {
                drawText(painter, state, item, fontScale);
            }
            drawFrame(painter, state, item);
            break;
        case Primitive::Kind::Box:
            if (item.background.isValid())
                painter.fillRect(item.rect, item.background);
            drawFrame(painter, state, item);
            break;
        case Primitive::Kind::Barcode:
        case Primitive::Kind::Check:
            if (item.background.isValid())
                painter.fillRect(item.rect, item.background);
            if (item.kind == Primitive::Kind::Barcode)
                drawBarcode(painter, state, item, fontScale);
            else
                drawCheck(painter, state, item);
            drawFrame(painter, state, item);
            break;
        case Primitive::Kind::Line:
            // The line runs from corner to corner of the rectangle, so a rectangle of zero height
            // gives a horizontal line.
            state.usePen(painter, QPen(item.color, std::max<qreal>(1, item.frameWidth)));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case Primitive::Kind::Image:
            // An index outside the list, such as -1, leaves the picture out without stopping the
            // page.
            if (item.image >= 0 && item.image < images.size())
                drawImage(painter, item, images[item.image]);
            state.penSet = state.fontSet = false;
            break;
        }
    }
    painter.restore();
}

} // namespace report
