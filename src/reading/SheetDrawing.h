// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetLayouts.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The printed answer sheets: where everything lies on the A4 page and how it is drawn. The
// printable PDFs and the synthetic camera both draw through here, so a sheet in a test frame is
// the sheet a teacher prints. Bubble centres are the layout tables' percentages of the frame's
// inner rectangle (the area inside the dark border lines), which is what the reader measures.
//
// Everything is printed in a dropout ink (red channel 255) except the border lines: the reader
// counts a pixel as dark only when its red channel is below 128, so only pencil marks and the
// frame are seen.
namespace SheetDrawing {

// Page geometry in millimetres, origin at the page's top-left corner.
struct SheetPage {
    const SheetLayout* layout = nullptr;
    QSizeF pageSize;           // 210 x 297 (portrait) or 297 x 210 (landscape)
    QRectF inner;              // inside edge of the border lines
    double lineWidth = 0.0;    // width of each border line, drawn outside inner
    double bubbleRadius = 0.0; // printed circle, the area a pencil mark should fill
    bool landscape() const { return pageSize.width() > pageSize.height(); }
};

// The page of a form type; layout is null for FormType::None.
SheetPage sheetPage(FormType type);

// Width-to-height ratio of the inner rectangle: the middle of the form type's accepted range.
double innerRatio(FormType type);

// A bubble centre from a column and a row percentage of the inner rectangle.
QPointF bubbleCentre(const SheetPage& page, double columnPercent, double rowPercent);
// Digit 0..9 of number column 0..9.
QPointF numberBubble(const SheetPage& page, int column, int digit);
// Booklet option 0..3 (A..D).
QPointF bookletBubble(const SheetPage& page, int option);
// Question 0.. (across blocks) and option 0..4 (A..E).
QPointF answerBubble(const SheetPage& page, int question, int option);

// The dropout ink of texts and bubbles and the paler one of the bubbles' inner letters. Pale on
// purpose: a webcam carries colour at half resolution (YUV 4:2:0, as MJPEG and JPEG do), so a thin
// ring keeps its brightness but shares its redness with the white paper around it, and its red
// channel falls towards its brightness. A ring of this ink stays above the reader's dark level
// even then, after the contrast is raised; a saturated red one would read as dark.
inline constexpr QRgb inkRgb = 0xffffa096;
inline constexpr QRgb paleInkRgb = 0xffffc8be;

// Draws the printed page (white paper, frame, bubbles, texts) with the painter's current
// transform mapping millimetres to the device; the painter's state is restored afterwards.
void drawSheet(QPainter& painter, const SheetPage& page);

} // namespace SheetDrawing
