// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>

#include <vector>

// The picture operations that locate and normalise an answer sheet in a camera frame. They work on
// 24-bit RGB pictures (QImage::Format_RGB888; any other format is converted first), in place, and
// each one does exactly the integer arithmetic written in its comment, so that a frame is located
// and read alike on every machine. R, G, B are the 8-bit channels; "div" truncates; clamp limits
// to 0..255.

// Converts to the 24-bit RGB format the operations work on (a no-op for such a picture).
void makeRgb888(QImage& picture);

// Cuts away the border whose brightness differs from the picture's average. Row sums and column
// sums of (R+G+B) div 3; with Mc the mean column sum, the left edge is the first column c
// (c <= width-2) where both column c and c+1 differ from Mc by less than Mc / rate, the right edge
// the first such column scanning from the right (columns c and c-1, c >= 1); top and bottom alike
// on the rows. Edges are inclusive; a side without such an edge is not cut.
void autoCrop(QImage& picture, double rate = 6.0);

// Lifts the brightness levels low..high along a triangle whose top lies at trunc(low + (high-low)/2):
// an accumulator grows by change / (mid - low) per level up to the top and shrinks by the same step
// above it; a level's offset is trunc of the accumulator after its step, levels below low get 0.
// The offset of (R+G+B) div 3 is added to all three channels, clamped.
void adjustIntensity(QImage& picture, int low = 80, int high = 255, int change = 100);

// Per pixel with m = (R+G+B) div 3 and S(v) = (sat x (v+1)) shr 8, sat = 256 x (100+saturation) div
// 100: c := clamp(m - S(m) + S(c)); then c := K[min(255, i)] with i = 0 for c = 0, else
// ((c-1) x bri + 256) shr 8, bri = 256 x (100+brightness) div 100, and
// K[i] = clamp(round((i - 170) / cos(contrast x pi / 200) + 170)), round with ties to even.
// With (50, 10, 10): saturation x 281/256, brightness x 1.5, contrast about level 170.
void adjustBrightnessContrastSaturation(QImage& picture, int brightness = 50, int contrast = 10,
                                        int saturation = 10);

// The skew of the picture in degrees: a Hough transform over the angles -range/2 .. +range/2 in
// steps of precision of a black-and-white version that keeps the upper boundary of the dark
// areas (a pixel with grey (R+G+B) div 3 below 128 whose upper neighbour is not). A line that
// falls to the right by a degrees gives +a; rotating by the result straightens it. The angle of
// the cell with most votes wins, the smallest angle on ties; 0 without dark pixels.
double detectSkew(const QImage& picture, double angleRange = 30.0, double precision = 0.1);

// The neutral grey that Rotate leaves where no source pixel falls (a window background grey).
inline constexpr QRgb rotateBackground = 0xfff0f0f0;

// Turns the picture counter-clockwise (as seen) by angle degrees about its centre onto a canvas of
// round(|w cos a| + |h sin a|) x round(|w sin a| + |h cos a|), nearest source pixel, uncovered
// area in the background. An angle of exactly 0 leaves the picture untouched.
void rotatePicture(QImage& picture, double angle, QRgb background = rotateBackground);

// c := 255 - c on every channel.
void makeNegative(QImage& picture);

// Density profiles with grey g = (21 R + 71 G + 8 B) div 100: one entry per row (vertical) and
// per column (horizontal), the sum of g along it, then rescaled to trunc(entry / max x scale)
// (a profile whose maximum is 0 stays as it is).
struct DensityProfiles {
    std::vector<int> vertical;   // one entry per row
    std::vector<int> horizontal; // one entry per column
};
DensityProfiles densityHistogram(const QImage& picture, int verticalScale = 50, int horizontalScale = 50);

// Keeps columns x1..x2 and rows y1..y2, both inclusive, clipped to the picture; an empty
// rectangle leaves an empty picture.
void cropPicture(QImage& picture, int x1, int y1, int x2, int y2);

// Stretches each channel to 0..255: c := trunc((c - lo) x 255 / (hi - lo)) with that channel's
// minimum lo and maximum hi. Fails, leaving the picture as it was, when a channel has hi = lo (a
// blank or black frame) or the picture is empty.
[[nodiscard]] bool AdjustGainOffset(QImage& picture);

// Takes the near-white pixels (HSL saturation below 0.3, lightness above 0.7, hue (0..1) outside
// [0.01, 0.04], [0.35, 0.5] and [0.57, 0.59]); the mean of each channel over them gives the gain
// 255 / mean (1 without such pixels); c := clamp(trunc(c x gain)).
void autoWhiteBalance(QImage& picture);

// k = v / 10 + 1 for v >= 0, k = 1 - sqrt(-v) / 10 below; c := clamp(round((c - mean) x k + mean))
// with round ties to even and the channel's mean taken as the truncated mean of the truncated
// per-row means.
void applyContrast(QImage& picture, double v);
