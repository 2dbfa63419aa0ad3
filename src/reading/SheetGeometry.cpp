// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// Locates a sheet along two density profiles, one across the columns and one down the rows, and
// tells its form from the proportions. Each profile's two highest peaks stand for the border
// lines; sheetRectangle turns both pairs into a rectangle, which fitToLineEdges can tighten with
// the same peaks and profiles, and formTypeFor judges the ratio of its spans. The functions share
// no state, so the peaks must be passed on unchanged from step to step.
int questionCount(FormType type)
{
    switch (type) {
    case FormType::Form25:
        return 25;
    case FormType::Form50:
        return 50;
    case FormType::Form100:
        return 100;
    case FormType::None:
        break;
    }
    return 0;
}

// A rise still going on at the last entry is not recorded, since only a later entry that is not
// higher ends a peak. For 10, 50, 20, 10, 40, 15 the best is 50 at position 2 and the second 40 at
// position 4.
ProfilePeaks findProfilePeaks(std::span<const int> h)
{
    ProfilePeaks peaks;
    if (h.empty())
        return peaks;
    size_t c = 0;
    int direction = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        if (h[i] <= 6 || h[i] >= 255)
            continue;
        if (h[c] < h[i]) {
            direction = 1;
            c = i;
        } else if (direction == 1 && h[c] > peaks.v2) {
            if (h[c] > peaks.v1) {
                // The old best moves down to second before it is overwritten, or it would be lost.
                peaks.p2 = peaks.p1;
                peaks.v2 = peaks.v1;
                peaks.p1 = int(i);
                peaks.v1 = h[c];
            } else {
                peaks.p2 = int(c);
                peaks.v2 = h[c];
            }
            c = i;
            direction = -1;
        } else if (direction == -1) {
            // After a peak the candidate follows the profile down, so that the next line only has
            // to rise above the valley, not above the entry where the fall was noticed.
            c = i;
        }
    }
    return peaks;
}

std::pair<int, int> sheetBounds(const ProfilePeaks& peaks, int extent)
{
    int lower = peaks.p1;
    int upper = peaks.p2;
    if (lower > upper)
        std::swap(lower, upper);
    // A missing peak has position 0 and so sorts as the lower line: a single peak at 400 gives
    // 2..398, and no peak at all in 640 gives 2..638.
    if (lower <= 0)
        lower = 0;
    if (upper <= 0)
        upper = extent;
    return {lower + 2, upper - 2};
}

SheetRect sheetRectangle(const ProfilePeaks& columnPeaks, const ProfilePeaks& rowPeaks, int width, int height)
{
    const auto [x1, x2] = sheetBounds(columnPeaks, width);
    const auto [y1, y2] = sheetBounds(rowPeaks, height);
    return {x1, y1, x2, y2};
}

int lineInnerEdge(std::span<const int> profile, int position, int inward)
{
    const int n = int(profile.size());
    if (n == 0 || (inward != 1 && inward != -1))
        return position;
    // Near an end of the profile the end entry is repeated instead of reading outside it.
    const auto at = [&](int i) { return profile[size_t(std::clamp(i, 0, n - 1))]; };
    int top = std::clamp(position, 0, n - 1);
    for (int i = position - 3; i <= position + 3; ++i)
        if (i >= 0 && i < n && profile[size_t(i)] > profile[size_t(top)])
            top = i;
    int floor = at(top + 3 * inward);
    for (int k = 3; k <= 10; ++k)
        floor = std::min(floor, at(top + k * inward));
    // With a top of 200 and a floor of 40 the walk stops at the first entry of 120 or less, at the
    // latest 10 entries from the top or at the profile's end.
    const int half = (profile[size_t(top)] + floor) / 2;
    int i = top;
    while (i + inward >= 0 && i + inward < n && std::abs(i - top) < 10 && profile[size_t(i)] > half)
        i += inward;
    return i;
}

SheetRect fitToLineEdges(const SheetRect& rect, const ProfilePeaks& columnPeaks, const ProfilePeaks& rowPeaks,
                         std::span<const int> horizontal, std::span<const int> vertical)
{
    SheetRect fitted = rect;
    // A second peak is recorded only beside a best one, so v2 above 0 means both lines exist.
    if (columnPeaks.v2 > 0) {
        const int left = std::min(columnPeaks.p1, columnPeaks.p2);
        const int right = std::max(columnPeaks.p1, columnPeaks.p2);
        // Taking the larger here and the smaller for the far side means a bound never moves
        // outward.
        fitted.x1 = std::max(rect.x1, lineInnerEdge(horizontal, left, 1));
        fitted.x2 = std::min(rect.x2, lineInnerEdge(horizontal, right, -1));
    }
    if (rowPeaks.v2 > 0) {
        const int top = std::min(rowPeaks.p1, rowPeaks.p2);
        const int bottom = std::max(rowPeaks.p1, rowPeaks.p2);
        fitted.y1 = std::max(rect.y1, lineInnerEdge(vertical, top, 1));
        fitted.y2 = std::min(rect.y2, lineInnerEdge(vertical, bottom, -1));
    }
    return fitted;
}

FormType formTypeFor(const SheetRect& rect)
{
    // Keeps a collapsed or inverted rectangle out of the division.
    if (rect.spanY() <= 0)
        return FormType::None;
    const double r = double(rect.spanX()) / double(rect.spanY());
    if (0.616 < r && r < 0.666)
        return FormType::Form25;
    if (0.853 < r && r < 0.9)
        return FormType::Form50;
    if (1.3341 < r && r < 1.3941)
        return FormType::Form100;
    return FormType::None;
}

QString tickDurationText(qint64 milliseconds)
{
    // Minutes do not wrap at an hour: 3600000 ms gives "60:0.0".
    const qint64 minutes = milliseconds / 60000;
    const qint64 seconds = milliseconds / 1000 % 60;
    const qint64 millis = milliseconds % 1000;
    return QString::number(minutes) + QLatin1Char(':') + QString::number(seconds) + QLatin1Char('.') +
           QString::number(millis);
}
