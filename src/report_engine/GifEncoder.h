// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>

namespace report {

// Writes a picture as a GIF89a file: Qt reads GIF but does not write it. Pictures with at most
// 256 colours keep them exactly; others get a palette of their own by median cut and are mapped to
// it without dithering, which keeps the edges of letters on report pages clean.
QByteArray encodeGif(const QImage& image);

} // namespace report
