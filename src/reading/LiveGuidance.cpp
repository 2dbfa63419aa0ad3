// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiveGuidance.h"
#include "ReadingTexts.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// Turns the outcome of one scanning step into what the camera view shows, and paints it. forStep
// picks a colour, a line of text and an outline, and keeps the size of the frame the outline was
// measured in. drawnOver later works from those stored values alone: it scales the outline from
// that frame to the picture at hand and lays a text band along the bottom. A step whose camera
// failed gives the default value, whose colour None makes drawnOver hand the picture back
// unpainted.
LiveGuidance LiveGuidance::forStep(const ScanningSession::Step& step, const QSize& frameSize)
{
    using O = ScanningSession::StepOutcome;
    LiveGuidance g;
    g.frameSize = frameSize;
    const FrameReading& r = step.reading;
    // The detailed outline wins; the corners stand in only when there is none. Both may be empty,
    // and drawnOver then frames the whole picture.
    g.outline = r.outline.isEmpty() ? r.corners : r.outline;
    switch (step.outcome) {
    case O::CameraFailed:
        return LiveGuidance();
    case O::NoSheet:
        g.colour = Colour::Red;
        // NoSheet can arrive without a reason. Refusal::None would give an empty line, so it is
        // replaced by Refusal::NoSheet and the teacher still reads why nothing was found.
        g.text = ReadingTexts::guidanceFor(r.refusal == Refusal::None ? Refusal::NoSheet : r.refusal);
        // Whatever shape was kept is dropped, so that drawnOver takes its other branch and draws
        // the red frame along the picture's edge.
        g.outline.clear();
        break;
    case O::ShapeUnsure:
    case O::NumberUnreadable:
    case O::BookletUnreadable:
        g.colour = Colour::Orange;
        g.text = ReadingTexts::guidanceFor(r.refusal);
        break;
    case O::AwaitingAgreement:
        g.colour = Colour::Orange;
        g.text = ReadingTexts::guidanceHold();
        break;
    case O::StudentNotFound:
        g.colour = Colour::Orange;
        g.text = ReadingTexts::studentNotFound(step.studentNumber);
        break;
    case O::Stored:
        g.colour = Colour::Green;
        g.text = ReadingTexts::guidanceStored();
        break;
    case O::StoreFailed:
    case O::ServerLost:
        g.colour = Colour::Red;
        // Refusal::None yields an empty text, so these two outcomes show the red border without a
        // band.
        g.text = ReadingTexts::guidanceFor(Refusal::None);
        break;
    }
    return g;
}

QColor LiveGuidance::colourOf(Colour colour)
{
    switch (colour) {
    case Colour::Green:
        return QColor(0x2e, 0xb8, 0x3a);
    case Colour::Orange:
        return QColor(0xff, 0x98, 0x00);
    case Colour::Red:
        return QColor(0xe5, 0x1c, 0x23);
    case Colour::None:
        break;
    }
    return QColor();
}

QImage LiveGuidance::drawnOver(const QImage& picture) const
{
    if (colour == Colour::None || picture.isNull())
        return picture;
    // The drawing goes into a copy, so the caller's picture keeps its pixels and can still be
    // read.
    QImage drawn = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = colourOf(colour);
    // The line grows with the picture: 1200 pixels of width give 10, and 360 or fewer give the
    // minimum of 3.
    const double thickness = std::max(3.0, drawn.width() / 120.0);
    if (outline.size() >= 3) {
        // Outline points are pixel centres, hence the half pixel added before scaling and taken
        // off after. With a 1280 wide frame shown at 640, sx is 0.5 and x = 101 becomes 101.5 x
        // 0.5 - 0.5 = 50.25. An empty frame size counts as scale 1.
        const double sx = frameSize.width() > 0 ? double(drawn.width()) / frameSize.width() : 1.0;
        const double sy = frameSize.height() > 0 ? double(drawn.height()) / frameSize.height() : 1.0;
        QPolygonF scaled;
        for (const QPointF& p : outline)
            scaled << QPointF((p.x() + 0.5) * sx - 0.5, (p.y() + 0.5) * sy - 0.5);
        QColor fill = ink;
        fill.setAlpha(40);
        QPainterPath path;
        path.addPolygon(scaled);
        path.closeSubpath();
        painter.fillPath(path, fill);
        painter.setPen(QPen(ink, thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    } else {
        painter.setPen(QPen(ink, thickness * 2));
        // A pen straddles its line, so this one of twice the thickness, moved inwards by one
        // thickness, reaches just to the picture's edge and none of it is cut off.
        painter.drawRect(QRectF(drawn.rect()).adjusted(thickness, thickness, -thickness, -thickness));
    }
    if (!text.isEmpty()) {
        QFont font = painter.font();
        // Integer division: a height of 720 gives 40 pixels, and small pictures stay at 12 so that
        // the line can be read.
        font.setPixelSize(std::max(12, drawn.height() / 18));
        font.setBold(true);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const int height = metrics.height() + 8;
        const QRect band(0, drawn.height() - height, drawn.width(), height);
        QColor back = ink;
        back.setAlpha(200);
        painter.fillRect(band, back);
        painter.setPen(Qt::white);
        painter.drawText(band, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, band.width() - 8));
    }
    return drawn;
}
