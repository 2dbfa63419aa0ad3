#pragma once

#include "reading/SheetGeometry.h"

#include <QImage>
#include <QPolygonF>

// The robust reading's view of a frame: the sheet found as a quadrilateral from its printed
// border lines, wherever it lies in the frame and however it is tilted, then straightened by a
// homography onto a rectangle of the inner frame's proportions. The form type follows from the
// straightened proportions. A second, grey picture carries the paper-normalised darkness the
// bubbles are judged by: the red channel (in which the dropout print vanishes) divided by a
// large-scale estimate of the paper's own brightness, so shadows and uneven light cancel out.

struct StraightSheet {
    FormType formType = FormType::None;
    QPolygonF corners; // inner corners of the border lines in frame pixels: top-left, clockwise
    QImage sheet;      // the straightened inner rectangle in colour (RGB888), null without a form
    QImage paper;      // the same as grey (Grayscale8): 255 is blank paper, 0 black
    qint64 locateNs = 0;
    qint64 straightenNs = 0;
};

// Height in pixels of the straightened inner rectangle; its width follows from the form type.
inline constexpr int straightHeight = 400;

StraightSheet straightenSheet(const QImage& frame);
