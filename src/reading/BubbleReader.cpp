// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BubbleReader.h"
#include "GroupJudgement.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// The reach counts to each side of the centre, so a window is 2 * 5 + 1 = 11 pixels wide and high.
// The minOkuma and ciftark limits are compared with counts from this window, so another reach
// would need other limits.
constexpr int windowReach = 5; // an 11 x 11 window around the centre
}

// The sheet is brought to RGB888 up front because the counting loops address the red byte of pixel
// px directly as 3 * px.
BubbleReader::BubbleReader(const QImage& sheet, QImage* display)
    : m_sheet(sheet.format() == QImage::Format_RGB888 ? sheet : sheet.convertToFormat(QImage::Format_RGB888))
    , m_display(display)
{
    if (m_display && !m_display->isNull()) {
        if (m_display->format() != QImage::Format_RGB888)
            m_display->convertTo(QImage::Format_RGB888);
        // The pointer is kept for the reader's whole life, so the display image must not be
        // resized, reassigned or detached while the reader paints. It stays null when there is
        // nothing to paint on.
        m_displayBits = m_display->bits(); // detaches from the sheet once, here
        m_displayStride = m_display->bytesPerLine();
    }
}

int BubbleReader::countDarkPixels(int x, int y)
{
    const int width = m_sheet.width();
    const int height = m_sheet.height();
    // Without a display both sizes are 0, so the paint test below fails for every pixel and the
    // null pointer is never used.
    const int paintWidth = m_displayBits ? m_display->width() : 0;
    const int paintHeight = m_displayBits ? m_display->height() : 0;
    int dark = 0;
    for (int px = x - windowReach; px <= x + windowReach; ++px) {
        for (int py = y - windowReach; py <= y + windowReach; ++py) {
            const bool inside = px >= 0 && px < width && py >= 0 && py < height;
            const bool isDark = inside && m_sheet.constScanLine(py)[3 * px] < 128;
            dark += isDark;
            if (px >= 0 && px < paintWidth && py >= 0 && py < paintHeight) {
                uchar* p = m_displayBits + py * m_displayStride + 3 * px;
                p[0] = 255;
                p[1] = isDark ? 0 : 255;
                p[2] = 0;
            }
        }
    }
    return dark;
}

int BubbleReader::darkPixelsAt(int x, int y) const
{
    const int width = m_sheet.width();
    const int height = m_sheet.height();
    int dark = 0;
    // Clipping the loops gives the same total as countDarkPixels, where outside pixels count as
    // light. With x = 2 the columns run from 0 to 7 instead of from -3.
    for (int py = std::max(0, y - windowReach); py <= std::min(height - 1, y + windowReach); ++py) {
        const uchar* line = m_sheet.constScanLine(py);
        for (int px = std::max(0, x - windowReach); px <= std::min(width - 1, x + windowReach); ++px)
            dark += line[3 * px] < 128;
    }
    return dark;
}

QString BubbleReader::ReadRows(std::span<const int> columns, std::span<const int> rows, QStringView alphabet,
                               int minOkuma, int ciftark, int rowCount, std::vector<bool>* doubtful)
{
    const size_t options = std::min(size_t(alphabet.size()), columns.size());
    // A negative rowCount is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned number.
    const size_t count = std::min(size_t(std::max(rowCount, 0)), rows.size());
    std::vector<int> counts(options);
    QString result;
    result.reserve(qsizetype(count));
    for (size_t j = 0; j < count; ++j) {
        for (size_t k = 0; k < options; ++k)
            counts[k] = countDarkPixels(columns[k], rows[j]);
        const GroupRead read = judgeCounts(counts, alphabet, minOkuma, ciftark);
        result += read.value;
        // Entries are appended, not reset, so several calls can collect into one vector.
        if (doubtful)
            doubtful->push_back(read.doubtful);
    }
    return result;
}

// ReadRows with the axes swapped: the column stays fixed while k walks down the rows.
QString BubbleReader::ReadColumns(std::span<const int> columns, std::span<const int> rows,
                                  QStringView alphabet, int minOkuma, int ciftark, int columnCount,
                                  std::vector<bool>* doubtful)
{
    const size_t options = std::min(size_t(alphabet.size()), rows.size());
    const size_t count = std::min(size_t(std::max(columnCount, 0)), columns.size());
    std::vector<int> counts(options);
    QString result;
    result.reserve(qsizetype(count));
    for (size_t j = 0; j < count; ++j) {
        for (size_t k = 0; k < options; ++k)
            counts[k] = countDarkPixels(columns[j], rows[k]);
        const GroupRead read = judgeCounts(counts, alphabet, minOkuma, ciftark);
        result += read.value;
        if (doubtful)
            doubtful->push_back(read.doubtful);
    }
    return result;
}

// With minOkuma 30, ciftark 10 and counts 20, 60, 55, 90 for A to D: A is skipped, B is chosen, C
// gives "*" (difference 5), and D wins (difference 30).
QChar decideGroup(std::span<const int> counts, QStringView alphabet, int minOkuma, int ciftark)
{
    QChar result = QLatin1Char(' ');
    int chosen = -1;
    for (size_t k = 0; k < counts.size() && k < size_t(alphabet.size()); ++k) {
        const int e = counts[k];
        if (e <= minOkuma)
            continue;
        if (chosen < 0) {
            chosen = int(k);
            result = alphabet[k];
            continue;
        }
        const int f = counts[size_t(chosen)];
        // A "*" leaves chosen as it was, so the next option is still measured against the same
        // count f.
        if (std::abs(f - e) < ciftark) {
            result = QLatin1Char('*');
        } else if (e < f) {
            result = alphabet[chosen];
        } else {
            chosen = int(k);
            result = alphabet[k];
        }
    }
    return result;
}
