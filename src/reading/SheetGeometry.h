// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <span>

// Where the sheet lies in a frame and which form it is: the peak search over a density profile,
// the sheet rectangle built from the peaks, and the form type told by the rectangle's proportions.

// The working size every camera frame is scaled to; the fallbacks of the rectangle use it too.
inline constexpr int frameWidth = 640;
inline constexpr int frameHeight = 480;

enum class FormType { None, Form25, Form50, Form100 };

// 25, 50, 100, or 0 for FormType::None.
int questionCount(FormType type);

// The two highest peaks of a profile. p1/v1 is the best, p2/v2 the second.
struct ProfilePeaks {
    int p1 = 0;
    int v1 = 0;
    int p2 = 0;
    int v2 = 0;
};

// Walks the profile once: entries outside 7..254 are skipped; a rise moves the candidate c; the
// first entry not above h[c] after a rise ends a peak, which is kept when it beats the second
// best. A new best is recorded at the entry where the fall was noticed, a new second at the top
// itself. The candidate starts at index 0 even when h[0] is skipped.
ProfilePeaks findProfilePeaks(std::span<const int> profile);

// The sheet rectangle: the crop keeps x1..x2 and y1..y2 inclusive; bubble positions use the spans.
struct SheetRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int spanX() const { return x2 - x1; }
    int spanY() const { return y2 - y1; }
    friend bool operator==(const SheetRect&, const SheetRect&) = default;
};

// The two lines of one axis, ordered; a lower line at or before 0 becomes 0, an upper one at or
// before 0 becomes the extent; then each moves two pixels inward. Returns {first, last}.
std::pair<int, int> sheetBounds(const ProfilePeaks& peaks, int extent);

SheetRect sheetRectangle(const ProfilePeaks& columnPeaks, const ProfilePeaks& rowPeaks,
                         int width = frameWidth, int height = frameHeight);

// The first index, going from a line's position in the direction inward (+1 or -1), at which the
// profile has fallen to half way between the line's top (the highest entry within 3 of the
// position) and the sheet's level just inside it (the lowest entry 3..10 further in). A printed
// line with its grey edges and the camera's blur is several pixels wide; bounds two pixels from
// where its peak was noticed can leave its inner half in the crop, where the last row's windows
// see it.
int lineInnerEdge(std::span<const int> profile, int position, int inward);

// Moves each bound of the rectangle inward to the inner edge of its line when that lies further
// in; only on an axis where both lines were found.
SheetRect fitToLineEdges(const SheetRect& rect, const ProfilePeaks& columnPeaks, const ProfilePeaks& rowPeaks,
                         std::span<const int> horizontal, std::span<const int> vertical);

// True when the profile had at least one peak. Without one the rectangle falls back to the
// whole frame, whose proportions (636 / 476) would pass for a 100-question sheet.
inline bool hasPeak(const ProfilePeaks& peaks)
{
    return peaks.v1 > 0;
}

// The form type from R = spanX / spanY, every range strict: 0.616 < R < 0.666 is 25 questions,
// 0.853 < R < 0.9 is 50, 1.3341 < R < 1.3941 is 100; anything else, or spanY <= 0, is none.
FormType formTypeFor(const SheetRect& rect);

// A duration as minutes:seconds.milliseconds, each unpadded: 1250 ms gives "0:1.250",
// 61005 ms "1:1.5".
QString tickDurationText(qint64 milliseconds);
