#pragma once

#include "reading/SheetGeometry.h"
#include "reading/SheetShape.h"

#include <QImage>
#include <QPolygonF>

#include <optional>

// Finds an answer sheet's frame in a grey picture: the inside of its printed border lines as a
// quadrilateral, wherever it lies and however it is tilted. Dark areas are found against their
// neighbourhood (a local threshold), so a dark or bright room and uneven light do not matter. The
// inside of a closed border line is a hole in the dark areas; a line broken by a thumb is followed
// from its outer edge or from the paper's edge. Every candidate must have a form's proportions and
// a dark band along its sides between lighter paper on both, which the edge of the paper or of a
// box in the room does not have. The largest such frame is the sheet.

struct FoundFrame {
    FormType formType = FormType::None;
    QPolygonF corners; // inner corners of the border lines: top-left, then clockwise
    std::optional<SheetShape> shape; // the border lines followed as curves, with a form
};

// grey: an 8-bit grey picture (QImage::Format_Grayscale8) in which the border lines are dark.
FoundFrame findSheetFrame(const QImage& grey);

// The form type of a quadrilateral's proportions (mean of opposite sides), or none when they
// lie more than the tolerance (a share) from every form's.
FormType formTypeForQuad(const QPolygonF& corners, double tolerance = 0.08);
