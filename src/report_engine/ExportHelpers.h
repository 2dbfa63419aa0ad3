// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LayoutGrid.h"

namespace report {

// Small pieces shared by the file exporters.

// Writes a whole file or nothing; false and *error set on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error);
// A picture as PNG bytes.
QByteArray pngBytes(const QImage& image);
// Where a picture primitive shows its image on the page, as the page painter places it (a picture
// at natural size is cut to its box).
QRectF pictureArea(const Primitive& item, const QImage& image);
// True with *value set when a grid cell holds one number of its own, which spreadsheet formats
// write as a number rather than as its text.
bool cellNumber(const LayoutGrid::Cell& cell, double* value);
// A text for XML content and attributes.
QString xmlEscaped(const QString& text);
// Lengths in tenths of a millimetre as "12.34mm".
QString millimetres(qreal units);

} // namespace report
