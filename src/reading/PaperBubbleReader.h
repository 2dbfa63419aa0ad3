// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BubbleAlignment.h"
#include "GroupJudgement.h"
#include "StraightSheet.h"

#include <QImage>
#include <QString>

#include <span>
#include <vector>

// Judges the bubbles of a straightened sheet (StraightSheet) by their darkness against the paper:
// the mean of (255 - paper level) / 255 over a disc inside the printed ring, so that the ring
// itself, which loses its colour in a webcam's half-resolution chroma, is not counted. The disc
// is painted into the displayed copy, red where a pixel is dark and yellow elsewhere. Each disc
// sits where the bubble was found on the sheet (BubbleAlignment), which a bent sheet needs.
class PaperBubbleReader {
public:
    // sheet and display (which may be null) must outlive the reader.
    PaperBubbleReader(const StraightSheet& sheet, QImage* display);

    const BubbleAlignment& alignment() const { return m_alignment; }

    // 0 (paper) .. 1 (black) for the bubble centred at the given percentages of the sheet.
    double darkness(double columnPercent, double rowPercent);

    // One group per row j: the options at (columns[k], rows[j]).
    std::vector<GroupRead> readRows(std::span<const double> columns, std::span<const double> rows,
                                    QStringView alphabet);
    // One group per column j: the options at (columns[j], rows[k]).
    std::vector<GroupRead> readColumns(std::span<const double> columns, std::span<const double> rows,
                                       QStringView alphabet);

private:
    const QImage& m_paper;
    QImage* m_display;
    std::vector<std::pair<int, int>> m_disc; // pixel offsets of the sampling disc
    BubbleAlignment m_alignment;
};
