// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GradePictures.h"

#include "data/JpegBlob.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace GradePictures {

namespace {

// Paints a face for each grade band with QPainter and encodes the four as JPEG bytes. fields()
// walks the names in band order, draw() takes the colour and the mouth's curve from look(), and
// star() gives the outline of the top band's star. Lengths are fractions of side or of the face
// radius, which itself comes from side, so the drawing scales with that one constant.
struct Look {
    QColor colour;
    double smile; // -1 frown … 1 broad smile
};

// The index is the band number, so this order must match the cases of look().
constexpr std::array<const char*, 4> names{"kotu", "orta", "iyi", "pekiyi"};

Look look(int band)
{
    switch (band) {
    case 0:
        return {QColor(0xd9, 0x48, 0x3b), -0.8};
    case 1:
        return {QColor(0xf0, 0xa2, 0x1b), 0.0};
    case 2:
        return {QColor(0x4f, 0x9d, 0xd6), 0.6};
    default:
        return {QColor(0x2e, 0xa0, 0x5a), 1.0};
    }
}

// Ten points 36 degrees apart, alternating between the two radii. The start at -90 degrees is
// straight up because y grows downward: point 0 is (0, -outer) from the centre, and point 1 lies
// on the inner circle at -54 degrees.
QPolygonF star(QPointF centre, double outer, double inner)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return points;
}

} // namespace

QImage draw(int band)
{
    const Look l = look(qBound(0, band, 3));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // JPEG keeps no transparency, so the corners around the face need a solid colour.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    const double r = side * 0.42;

    QRadialGradient face(centre - QPointF(r * 0.35, r * 0.4), r * 1.6);
    face.setColorAt(0, l.colour.lighter(150));
    face.setColorAt(1, l.colour.darker(115));
    p.setPen(QPen(l.colour.darker(150), side * 0.025));
    p.setBrush(face);
    p.drawEllipse(centre, r, r);

    const QColor ink(0x2b, 0x2b, 0x2b);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double eyeY = centre.y() - r * 0.22;
    p.drawEllipse(QPointF(centre.x() - r * 0.34, eyeY), r * 0.09, r * 0.13);
    p.drawEllipse(QPointF(centre.x() + r * 0.34, eyeY), r * 0.09, r * 0.13);

    // The mouth: a curve whose middle sinks for a smile and rises for a frown.
    const double mouthY = centre.y() + r * 0.38;
    const double half = r * 0.45;
    // At side 160, r is 67.2: a smile of 1.0 puts the ends about 5.4 pixels above mouthY and the
    // control point 28.2 below it. A smile of 0.0 puts all three on mouthY, a straight line.
    QPainterPath mouth(QPointF(centre.x() - half, mouthY - l.smile * r * 0.08));
    mouth.quadTo(QPointF(centre.x(), mouthY + l.smile * r * 0.42),
                 QPointF(centre.x() + half, mouthY - l.smile * r * 0.08));
    // The brush still holds the eyes' ink and would fill the area between the curve and its chord.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, side * 0.04, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);

    if (band >= 3) {
        p.setPen(QPen(QColor(0xb8, 0x86, 0x0b), side * 0.012));
        p.setBrush(QColor(0xff, 0xd7, 0x3a));
        p.drawPolygon(star(QPointF(side * 0.82, side * 0.18), side * 0.15, side * 0.065));
    }
    return image;
}

QList<QPair<QString, QByteArray>> fields()
{
    QList<QPair<QString, QByteArray>> list;
    for (int band = 0; band < int(names.size()); ++band)
        list.append({QLatin1String(names[band]), JpegBlob::encode(draw(band), 90)});
    return list;
}

} // namespace GradePictures
