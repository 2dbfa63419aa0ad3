#pragma once

#include <QByteArray>
#include <QImage>

namespace report {

// Writes a picture as a GIF89a file: Qt reads GIF but does not write it. Pictures with at most
// 256 colours keep them exactly; others are mapped without dithering to a fixed palette of a
// 6×6×6 colour cube and 40 greys, which suits report pages (black text, grey bars, a few colours).
QByteArray encodeGif(const QImage& image);

} // namespace report
