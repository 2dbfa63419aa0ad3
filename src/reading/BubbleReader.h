// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

#include <span>
#include <vector>

// Judges the bubbles of a sheet picture. Each bubble is an 11 x 11 window whose dark pixels
// (red channel below 128) are counted in the unpainted sheet picture; the same window is painted
// into the displayed copy, red where dark and yellow where light, so the user sees where the
// program looked. Because reading never touches the painted copy, overlapping windows do not
// influence each other.
class BubbleReader {
public:
    // display may be null (nothing is painted); it must have its own copy of the pixels, which
    // QImage's copy-on-write gives as soon as it is painted. It must outlive the reader.
    BubbleReader(const QImage& sheet, QImage* display);

    // Dark pixels in columns x-5..x+5 (outer loop) and rows y-5..y+5 (inner loop), 0..121;
    // pixels outside the picture read as light and are not painted.
    int countDarkPixels(int x, int y);

    // The same count without painting anything, for a second look around a window.
    int darkPixelsAt(int x, int y) const;

    // One character per row j < rowCount: the options of row j lie at (columns[k], rows[j]) for
    // k < alphabet length. doubtful, when given, gets one entry per row: whether the row's counts
    // leave doubt (judgeCounts).
    QString ReadRows(std::span<const int> columns, std::span<const int> rows, QStringView alphabet,
                     int minOkuma, int ciftark, int rowCount, std::vector<bool>* doubtful = nullptr);

    // One character per column j < columnCount: the options of column j lie at (columns[j], rows[k]).
    QString ReadColumns(std::span<const int> columns, std::span<const int> rows, QStringView alphabet,
                        int minOkuma, int ciftark, int columnCount, std::vector<bool>* doubtful = nullptr);

private:
    QImage m_sheet;
    QImage* m_display;
    uchar* m_displayBits = nullptr;
    qsizetype m_displayStride = 0;
};

// The decision for one group of options with dark-pixel counts in alphabet order: an option takes
// part when its count is above minOkuma; the first one is chosen; each later one against the
// chosen count f gives "*" when |f - e| < ciftark, the chosen letter again when e < f, and
// becomes the chosen one when e > f. The last comparison decides; blank when none takes part.
QChar decideGroup(std::span<const int> counts, QStringView alphabet, int minOkuma, int ciftark);
