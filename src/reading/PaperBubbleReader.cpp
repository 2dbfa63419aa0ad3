// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaperBubbleReader.h"
#include "SheetDrawing.h"

#include <cmath>

namespace {

// A bubble's radius in the straightened sheet's pixels.
double radiusIn(const StraightSheet& sheet)
{
    const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(sheet.formType);
    // The printed radius is scaled by the ratio of the two heights: a radius of 2 on an inner
    // height of 200 becomes 10 pixels on paper 1000 pixels high. A page without height gives 0,
    // which leaves the disc with its centre pixel only.
    return page.inner.height() > 0 ? page.bubbleRadius / page.inner.height() * double(sheet.paper.height()) : 0.0;
}

} // namespace

// The form type must be one that has a layout, because the result of layoutFor is dereferenced at
// once. A null pointer and a null image both count as no display, so later code tests only
// m_display.
PaperBubbleReader::PaperBubbleReader(const StraightSheet& sheet, QImage* display)
    : m_paper(sheet.paper)
    , m_display(display && !display->isNull() ? display : nullptr)
    , m_alignment(sheet.sheet, *SheetLayouts::layoutFor(sheet.formType), radiusIn(sheet))
{
    // darkness writes three bytes a pixel straight into the scan lines, which is right only in
    // this format.
    if (m_display && m_display->format() != QImage::Format_RGB888)
        m_display->convertTo(QImage::Format_RGB888);
    // The disc covers six tenths of the printed bubble's radius: inside the ring, and still
    // within a mark that is smaller than the bubble or a little off its centre.
    const double radius = 0.6 * radiusIn(sheet);
    // Rounded up so that the square searched holds the whole circle. For a radius of 6 the offset
    // (6, 0) is kept, while (5, 4) with 41 > 36 is not.
    const int reach = int(std::ceil(radius));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                m_disc.emplace_back(dx, dy);
}

double PaperBubbleReader::darkness(double columnPercent, double rowPercent)
{
    const int width = m_paper.width();
    const int height = m_paper.height();
    // The percentages run from edge to edge, and the half pixel taken off turns them into a pixel
    // index: 50 % of a width of 1001 is 500.5, hence column 500, the middle of 0..1000. The shift
    // found by the alignment is added before rounding, so its fraction counts too.
    const QPointF shift = m_alignment.shift(columnPercent, rowPercent);
    const int cx = int(std::lround(width * columnPercent / 100.0 - 0.5 + shift.x()));
    const int cy = int(std::lround(height * rowPercent / 100.0 - 0.5 + shift.y()));
    int sum = 0;
    int count = 0;
    for (const auto& [dx, dy] : m_disc) {
        const int x = cx + dx;
        const int y = cy + dy;
        // Pixels beyond the paper are left out of both sum and count, so a disc cut by the edge
        // still gives a true mean. The display is not tested separately and must be at least as
        // large as the paper.
        if (x < 0 || y < 0 || x >= width || y >= height)
            continue;
        const int level = m_paper.constScanLine(y)[x];
        sum += 255 - level;
        ++count;
        if (m_display) {
            uchar* p = m_display->scanLine(y) + 3 * x;
            p[0] = 255;
            // The limit of 128 chooses the painted colour only; the mean uses the full level.
            p[1] = level < 128 ? 0 : 255;
            p[2] = 0;
        }
    }
    // A disc whose pixels all have level 51 gives 204 / 255 = 0.8. One wholly outside the paper
    // has no pixels and counts as blank instead of dividing by zero.
    return count ? double(sum) / (255.0 * count) : 0.0;
}

std::vector<GroupRead> PaperBubbleReader::readRows(std::span<const double> columns,
                                                   std::span<const double> rows, QStringView alphabet)
{
    std::vector<GroupRead> groups;
    // The shorter of the two lengths bounds the loop, so neither an option without a letter nor a
    // letter without a position is read. The vector is filled anew for each row.
    std::vector<double> values(std::min(columns.size(), size_t(alphabet.size())));
    for (double row : rows) {
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = darkness(columns[k], row);
        groups.push_back(judgeDarkness(values, alphabet));
    }
    return groups;
}

std::vector<GroupRead> PaperBubbleReader::readColumns(std::span<const double> columns,
                                                      std::span<const double> rows, QStringView alphabet)
{
    std::vector<GroupRead> groups;
    // Here the options run down the column, so it is the number of rows that is matched against
    // the alphabet.
    std::vector<double> values(std::min(rows.size(), size_t(alphabet.size())));
    for (double column : columns) {
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = darkness(column, rows[k]);
        groups.push_back(judgeDarkness(values, alphabet));
    }
    return groups;
}
