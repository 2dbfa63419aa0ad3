// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetFrameFinder.h"
#include "SheetGeometry.h"

#include <QImage>
#include <QPolygonF>

// The robust reading's view of a frame: the sheet found from its printed border lines, wherever
// it lies in the frame, however it is tilted and bent, then straightened through its shape
// (SheetShape) onto a rectangle of the inner frame's proportions. The form type follows from the
// straightened proportions. A second, grey picture carries the paper-normalised darkness the
// bubbles are judged by: the red channel (in which the dropout print vanishes) divided by a
// large-scale estimate of the paper's own brightness, so shadows and uneven light cancel out.

struct StraightSheet {
    FormType formType = FormType::None;
    MissingSheet missing = MissingSheet::Unknown; // without a form: why, as far as can be told
    QPolygonF corners; // inner corners of the border lines in frame pixels: top-left, clockwise
    QPolygonF outline; // the border lines' inner edge as followed, in frame pixels
    double bend = 0.0;     // the sides' largest distance from straight, share of the height
    bool followed = false; // every side's line was followed along most of its length
    QImage sheet;      // the straightened inner rectangle in colour (RGB888), null without a form
    QImage paper;      // the same as grey (Grayscale8): 255 is blank paper, 0 black
    qint64 locateNs = 0;
    qint64 straightenNs = 0;
};

// Height in pixels of the straightened inner rectangle; its width follows from the form type.
inline constexpr int straightHeight = 400;

StraightSheet straightenSheet(const QImage& frame);
