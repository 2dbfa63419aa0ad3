// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScanningSession.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <QString>

// What the reading window shows over the camera's picture after each read, as phone scanner apps
// do: the sheet's border as it was found, green when the sheet was stored, orange when it was read
// but is not sure yet (hold it still), red when it was not found or is partly outside (then the
// picture's own edge is drawn red), and a short Turkish line saying what to do.
struct LiveGuidance {
    enum class Colour { None, Green, Orange, Red };
    Colour colour = Colour::None;
    QString text;
    QPolygonF outline; // in the pixels of the frame that was read; empty when none was found
    QSize frameSize;

    static LiveGuidance forStep(const ScanningSession::Step& step, const QSize& frameSize);
    static QColor colourOf(Colour colour);

    // The picture with the border and the line drawn in; the picture as it is for Colour::None.
    // The outline is scaled when the picture is not the size of the frame read.
    QImage drawnOver(const QImage& picture) const;
};
