// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetGeometry.h"
#include "SheetShape.h"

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

// What a picture without a sheet shows instead, as far as can be told.
enum class MissingSheet {
    Unknown, // nothing like a sheet
    Dark,    // too little light: even the brightest parts are dim
    Cut,     // a border line runs out of the picture
    Small,   // something of a sheet's proportions with a border line, too small to read
    Blurred, // no sharp edges anywhere
};

struct FoundFrame {
    FormType formType = FormType::None;
    MissingSheet missing = MissingSheet::Unknown; // without a form: why, as far as can be told
    // Measured only without a form: the picture's bright level (95th percentile, 0..255) and its
    // edge strength (99.5th percentile of the Laplacian).
    double brightness = 0.0;
    double sharpness = 0.0;
    QPolygonF corners; // inner corners of the border lines: top-left, then clockwise
    std::optional<SheetShape> shape; // the border lines followed as curves, with a form
};

// grey: an 8-bit grey picture (QImage::Format_Grayscale8) in which the border lines are dark.
FoundFrame findSheetFrame(const QImage& grey);

// The form type of a quadrilateral's proportions (mean of opposite sides), or none when they
// lie more than the tolerance (a share) from every form's.
FormType formTypeForQuad(const QPolygonF& corners, double tolerance = 0.08);
