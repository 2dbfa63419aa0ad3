// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetLayouts.h"

#include <QImage>
#include <QPointF>

#include <map>
#include <utility>
#include <vector>

// Where the bubbles of a straightened sheet really lie. Straightening through the border lines
// places the sheet's edges, but a bent sheet is also compressed along its bend, unevenly, and the
// lines cannot show that. The printed bubbles can: every bubble's ring (and every mark) darkens
// the picture at its centre. First a smooth stretch of the columns and one of the rows is fitted
// to the darkness summed along them; then every bubble is looked for near that place, and each
// one takes the middle (median) of the shifts found around it, so a stray mark or a smudge moves
// nothing. How well the found bubbles agree with that smooth field says how well the sheet's
// shape was followed.
class BubbleAlignment {
public:
    // sheet: the straightened sheet in colour (RGB888); radius: a bubble's radius in its pixels.
    BubbleAlignment(const QImage& sheet, const SheetLayout& layout, double radius);

    // The shift, in the sheet's pixels, of the bubble at these percentages of the layout from its
    // place on a flat sheet; (0, 0) for a place that is not a bubble of the layout.
    QPointF shift(double columnPercent, double rowPercent) const;

    // The share of the bubbles found clearly where they were looked for.
    double found() const { return m_found; }
    // How far the found bubbles lie from the smooth field, in bubble radii: the ninetieth
    // percentile. A sheet whose shape was followed well stays far below half a radius.
    double spread() const { return m_spread; }
    // The largest shift of the fitted stretch, in bubble radii.
    double stretch() const { return m_stretch; }

private:
    static long key(double columnPercent, double rowPercent);

    std::map<long, QPointF> m_shifts;
    double m_found = 0.0;
    double m_spread = 0.0;
    double m_stretch = 0.0;
};
