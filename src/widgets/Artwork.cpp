// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Artwork.h"
#include "UiFonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace Artwork {

namespace {

// The emblem: an answer sheet with a row of bubbles, one of them marked.
void paintEmblem(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Qt::white, r.width() * 0.06));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(r.adjusted(r.width() * 0.15, 0, -r.width() * 0.15, 0), r.width() * 0.08,
                      r.width() * 0.08);
    const qreal d = r.width() * 0.14;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF bubble(r.left() + r.width() * (0.27 + col * 0.17),
                                r.top() + r.height() * (0.2 + row * 0.25), d, d);
            p.setBrush((row + col) % 3 == 0 ? QBrush(accent()) : Qt::NoBrush);
            p.setPen(QPen(Qt::white, r.width() * 0.03));
            p.drawEllipse(bubble);
        }
    }
}

} // namespace

QPixmap logo(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    paintEmblem(p, QRectF(6, h * 0.12, h * 0.76, h * 0.76));
    QFont f = UiFonts::ui(9);
    f.setPixelSize(int(h * 0.42));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(h * 0.95, 0, size.width() - h, h * 0.62), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Velmora"));
    f.setPixelSize(int(h * 0.22));
    f.setBold(false);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(h * 0.97, h * 0.6, size.width() - h, h * 0.35), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Optik Sınav Değerlendirme"));
    return pm;
}

QPixmap sidebar(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(0xdf, 0xe9, 0xf6));
    g.setColorAt(1, QColor(0xb9, 0xcd, 0xea));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0x8f, 0xa9, 0xcf));
    p.drawLine(size.width() - 1, 0, size.width() - 1, size.height());
    return pm;
}

QPixmap background(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(size.width() * 0.6, size.height() * 0.4, qMax(size.width(), size.height()));
    g.setColorAt(0, QColor(0xf7, 0xf9, 0xfc));
    g.setColorAt(1, QColor(0xd9, 0xe3, 0xf0));
    p.fillRect(pm.rect(), g);
    // A faint pattern of answer bubbles in the lower right corner.
    p.setPen(QPen(QColor(0x1d, 0x3b, 0x6e, 22), 2));
    const int step = 34;
    for (int y = size.height() / 2; y < size.height(); y += step) {
        for (int x = size.width() / 2; x < size.width(); x += step) {
            const bool marked = ((x / step) * 7 + (y / step) * 3) % 11 == 0;
            p.setBrush(marked ? QColor(0x1d, 0x3b, 0x6e, 18) : QColor(Qt::transparent));
            p.drawEllipse(QPoint(x, y), 11, 11);
        }
    }
    return pm;
}

QPixmap lockPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.setPen(QPen(brandDark(), w * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(w * 0.25, h * 0.08, w * 0.5, h * 0.6), 0, 180 * 16);
    p.drawLine(QPointF(w * 0.25, h * 0.38), QPointF(w * 0.25, h * 0.45));
    p.drawLine(QPointF(w * 0.75, h * 0.38), QPointF(w * 0.75, h * 0.45));
    QLinearGradient g(0, h * 0.4, 0, h);
    g.setColorAt(0, accent().lighter(120));
    g.setColorAt(1, accent().darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(w * 0.12, h * 0.42, w * 0.76, h * 0.52), w * 0.08, w * 0.08);
    p.setBrush(brandDark());
    p.drawEllipse(QPointF(w * 0.5, h * 0.62), w * 0.07, w * 0.07);
    p.drawRect(QRectF(w * 0.47, h * 0.64, w * 0.06, h * 0.16));
    return pm;
}

QIcon icon(Glyph glyph, const QColor& colour)
{
    const int s = 64;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Exams: // a key sheet with ticks
        p.drawRoundedRect(14, 6, 36, 52, 4, 4);
        for (int i = 0; i < 4; ++i) {
            p.drawLine(22, 18 + i * 10, 26, 22 + i * 10);
            p.drawLine(26, 22 + i * 10, 32, 14 + i * 10);
            p.drawLine(36, 18 + i * 10, 44, 18 + i * 10);
        }
        break;
    case Glyph::Reading: // a camera
        p.drawRoundedRect(6, 18, 52, 36, 6, 6);
        p.drawRect(22, 10, 20, 8);
        p.drawEllipse(QPoint(32, 36), 11, 11);
        p.setBrush(accent());
        p.drawEllipse(QPoint(32, 36), 4, 4);
        break;
    case Glyph::Reports: // bars
        p.drawLine(8, 56, 58, 56);
        p.setBrush(accent());
        p.drawRect(12, 34, 10, 22);
        p.setBrush(colour);
        p.drawRect(27, 20, 10, 36);
        p.setBrush(Qt::NoBrush);
        p.drawRect(42, 10, 10, 46);
        break;
    case Glyph::Students: // two people
        p.drawEllipse(QPoint(23, 20), 8, 8);
        p.drawArc(QRect(9, 32, 28, 30), 0, 180 * 16);
        p.drawEllipse(QPoint(43, 22), 7, 7);
        p.drawArc(QRect(31, 34, 24, 26), 0, 180 * 16);
        break;
    case Glyph::Settings: { // a gear
        p.drawEllipse(QPoint(32, 32), 14, 14);
        p.drawEllipse(QPoint(32, 32), 5, 5);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(32, 32);
            p.rotate(i * 45);
            p.drawLine(0, -15, 0, -24);
            p.restore();
        }
        break;
    }
    case Glyph::Forms:
    case Glyph::Pdf:
        p.drawRect(14, 6, 36, 52);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 3; ++col) {
                p.setBrush(row == col ? QBrush(colour) : Qt::NoBrush);
                p.drawEllipse(QPoint(23 + col * 9, 18 + row * 10), 3, 3);
            }
        }
        break;
    case Glyph::Minimise:
        p.drawLine(14, 46, 50, 46);
        break;
    case Glyph::Edit: // a pencil over a line
        p.drawLine(12, 56, 52, 56);
        p.drawLine(18, 46, 44, 12);
        p.drawLine(26, 50, 50, 18);
        p.drawLine(18, 46, 26, 50);
        p.drawLine(44, 12, 50, 18);
        break;
    case Glyph::Delete: // a bin
        p.drawLine(12, 16, 52, 16);
        p.drawLine(26, 16, 28, 8);
        p.drawLine(38, 16, 36, 8);
        p.drawLine(28, 8, 36, 8);
        p.drawRoundedRect(17, 18, 30, 38, 3, 3);
        for (int x : {25, 32, 39})
            p.drawLine(x, 26, x, 48);
        break;
    case Glyph::Save: // a tick
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(12, 34, 26, 48);
        p.drawLine(26, 48, 52, 16);
        break;
    case Glyph::Cancel: // a cross
        p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(16, 16, 48, 48);
        p.drawLine(48, 16, 16, 48);
        break;
    case Glyph::Photo: // a framed landscape with a sun
        p.drawRoundedRect(8, 12, 48, 40, 4, 4);
        p.drawPolyline(
            QPolygon({QPoint(12, 46), QPoint(26, 28), QPoint(36, 40), QPoint(42, 33), QPoint(52, 46)}));
        p.setBrush(accent());
        p.drawEllipse(QPoint(43, 22), 4, 4);
        break;
    case Glyph::Help: { // a question mark in a ring
        p.drawEllipse(QPoint(32, 32), 24, 24);
        p.drawArc(QRect(23, 15, 18, 18), -90 * 16, 270 * 16);
        p.drawLine(32, 33, 32, 39);
        p.setBrush(colour);
        p.drawEllipse(QPoint(32, 47), 2, 2);
        break;
    }
    case Glyph::About: // an "i" in a ring
        p.drawEllipse(QPoint(32, 32), 24, 24);
        p.drawLine(32, 28, 32, 46);
        p.setBrush(colour);
        p.drawEllipse(QPoint(32, 19), 2, 2);
        break;
    case Glyph::Exit:
        p.drawArc(QRect(12, 12, 40, 40), 120 * 16, 300 * 16);
        p.drawLine(32, 6, 32, 30);
        break;
    }
    return QIcon(pm);
}

} // namespace Artwork
