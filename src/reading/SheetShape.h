// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetGeometry.h"

#include <QImage>
#include <QPointF>
#include <QPolygonF>

#include <array>
#include <vector>

// The shape of a held sheet as the camera sees it. Paper held in one hand bows and its corners
// curl, so its border lines are curves, not the straight sides of a quadrilateral. Each line is
// followed from corner to corner along its dark middle; the inner rectangle is then mapped
// through the four curves (each side's offset from the straight quadrilateral, blended across the
// sheet), which places every point of the sheet across a bend. Where the paper is compressed along
// a bend the curves cannot tell; the bubbles' printed rings do (see PaperBubbleReader).
class SheetShape {
public:
    // grey: the picture the corners were found in (8-bit, the border lines dark); corners: the inner
    // corners of the border lines there, top-left first, clockwise. A side whose line cannot be
    // followed over most of its length keeps its straight course (then followed() is false).
    SheetShape(const QImage& grey, FormType type, const QPolygonF& corners);

    // A point of the inner rectangle, in millimetres from its top-left corner, in the picture.
    QPointF toPicture(const QPointF& mm) const;
    // The border lines' inner edge as followed, clockwise from the top-left corner, in the picture.
    QPolygonF outline() const;
    // The largest distance of a side from its straight course between its corners, as a share of
    // the inner rectangle's height: 0 for a flat sheet.
    double bend() const { return m_bend; }
    // Every side's line was found along most of its length.
    bool followed() const { return m_followed; }

private:
    // Through the straight quadrilateral of the corners only.
    QPointF toPictureStraight(const QPointF& mm) const;
    // The offset of side `side` outward from the straight course, in millimetres, at t in 0..1.
    double offset(int side, double t) const;

    QSizeF m_inner;         // millimetres
    std::array<double, 9> m_toPicture{}; // homography of the straight quadrilateral, row-major
    std::array<std::vector<double>, 4> m_offsets; // per side, at equally spaced stations
    double m_bend = 0.0;
    bool m_followed = true;
};
