// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The operations of ImageOperations.h that change colours and leave the geometry alone.
#include "ImageOperations.h"
#include "Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using ChannelTable = std::array<uchar, 256>;

// Clamps before narrowing, since the cast alone would wrap 260 to 4.
inline uchar clampChannel(int value)
{
    return static_cast<uchar>(std::clamp(value, 0, 255));
}
// The cast drops the fraction, so callers that want rounding do it first.
inline uchar clampChannel(double value)
{
    return static_cast<uchar>(std::clamp(value, 0.0, 255.0));
}

// Runs fn(uchar* pixel) over every pixel of a 24-bit picture.
template <typename Fn> void forEachPixel(QImage& picture, Fn fn)
{
    // A pixel is taken as three bytes, so the picture must have been through makeRgb888. The
    // pointer is fetched anew for each row because QImage pads its scan lines.
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        uchar* p = picture.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3)
            fn(p);
    }
}

template <typename Fn> void forEachPixel(const QImage& picture, Fn fn)
{
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* p = picture.constScanLine(y);
        for (int x = 0; x < width; ++x, p += 3)
            fn(p);
    }
}

void applyTables(QImage& picture, const ChannelTable& r, const ChannelTable& g, const ChannelTable& b)
{
    forEachPixel(picture, [&](uchar* p) {
        p[0] = r[p[0]];
        p[1] = g[p[1]];
        p[2] = b[p[2]];
    });
}

// True for the pixels the white balance measures: near white and not of the skipped hues.
bool isReferenceWhite(int r, int g, int b)
{
    const int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    // Lightness (hi + lo) / 510 above 0.7, exactly.
    if (10 * (hi + lo) <= 7 * 510)
        return false;
    if (hi == lo)
        return true; // grey: saturation 0, hue 0
    // For (230, 225, 220) the spread is 10 and 100 < 3 * 60, so it passes; its hue of 0.5 / 6 =
    // 0.083 lies outside the skipped bands, and it counts as white.
    const int spread = hi - lo;
    // Saturation spread / (510 - hi - lo) below 0.3 (lightness is above one half here).
    if (10 * spread >= 3 * (510 - hi - lo))
        return false;
    double hue;
    // Hue is first measured in sixths of the colour circle; adding 6 when green is below blue
    // keeps it from going negative.
    if (hi == r)
        hue = double(g - b) / spread + (g < b ? 6.0 : 0.0);
    else if (hi == g)
        hue = double(b - r) / spread + 2.0;
    else
        hue = double(r - g) / spread + 4.0;
    hue /= 6.0;
    const auto within = [hue](double from, double to) { return hue >= from && hue <= to; };
    return !within(0.01, 0.04) && !within(0.35, 0.5) && !within(0.57, 0.59);
}

} // namespace

// Adds an offset that depends on the pixel's mean level, rising from low to the middle of the
// range and falling again towards high. Levels outside the range keep offset 0. With low 0, high
// 100 and change 50 the step is 1: level 0 gets 1, level 50 gets 51 and level 100 gets 1 again.
void adjustIntensity(QImage& picture, int low, int high, int change)
{
    makeRgb888(picture);
    const int mid = static_cast<int>(low + (high - low) / 2.0);
    // A range too narrow to have a middle above low gets step 0, which avoids dividing by zero and
    // leaves the colours alone.
    const double step = mid > low ? double(change) / (mid - low) : 0.0;
    std::array<int, 256> offset{};
    double accumulator = 0.0;
    for (int level = std::max(low, 0); level <= std::min(high, 255); ++level) {
        accumulator += level <= mid ? step : -step;
        offset[level] = static_cast<int>(accumulator);
    }
    forEachPixel(picture, [&](uchar* p) {
        const int add = offset[(p[0] + p[1] + p[2]) / 3];
        p[0] = clampChannel(p[0] + add);
        p[1] = clampChannel(p[1] + add);
        p[2] = clampChannel(p[2] + add);
    });
}

void adjustBrightnessContrastSaturation(QImage& picture, int brightness, int contrast, int saturation)
{
    makeRgb888(picture);
    // Factors are fixed point with 256 as 1, so a setting of 0 changes nothing.
    const int saturationFactor = 256 * (100 + saturation) / 100;
    const int brightnessFactor = 256 * (100 + brightness) / 100;
    const double slope = std::cos(contrast * std::numbers::pi / 200.0);

    std::array<int, 256> saturate{};
    ChannelTable contrastTable{};
    ChannelTable levels{};
    for (int v = 0; v < 256; ++v) {
        // The + 1 cancels out below: at factor 256, base is m - (m + 1) = -1 and adding v + 1
        // gives v back. At saturation -100 the table is all 0 and each channel becomes the mean.
        saturate[v] = (saturationFactor * (v + 1)) >> 8;
        // Level 170 is the fixed point of the contrast curve.
        contrastTable[v] = clampChannel(Rounding::halfEven((v - 170) / slope + 170.0));
    }
    for (int c = 0; c < 256; ++c) {
        // With brightness 50 the factor is 384, and level 101 becomes (100 * 384 + 256) >> 8 =
        // 151. Black stays 0 whatever the factor.
        const int i = c == 0 ? 0 : ((c - 1) * brightnessFactor + 256) >> 8;
        levels[c] = contrastTable[std::clamp(i, 0, 255)];
    }

    // Saturation needs the pixel's mean, so it is worked out here; brightness and then contrast
    // depend on one level alone and are already combined in levels.
    forEachPixel(picture, [&](uchar* p) {
        const int m = (p[0] + p[1] + p[2]) / 3;
        const int base = m - saturate[m];
        for (int k = 0; k < 3; ++k)
            p[k] = levels[clampChannel(base + saturate[p[k]])];
    });
}

void makeNegative(QImage& picture)
{
    makeRgb888(picture);
    forEachPixel(picture, [](uchar* p) {
        p[0] = 255 - p[0];
        p[1] = 255 - p[1];
        p[2] = 255 - p[2];
    });
}

// Stretches each channel so that its darkest value becomes 0 and its brightest 255: with a range
// of 50 to 200, level 125 becomes 75 * 255 / 150 = 127. The tables are all built before a pixel is
// changed, so a channel with a single level returns false with the colours untouched.
bool AdjustGainOffset(QImage& picture)
{
    makeRgb888(picture);
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return false;
    int lo[3] = {255, 255, 255};
    int hi[3] = {0, 0, 0};
    // as_const picks the read-only overload, whose constScanLine does not detach a shared picture.
    forEachPixel(std::as_const(picture), [&](const uchar* p) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min<int>(lo[k], p[k]);
            hi[k] = std::max<int>(hi[k], p[k]);
        }
    });
    ChannelTable tables[3]{};
    for (int k = 0; k < 3; ++k) {
        if (hi[k] == lo[k])
            return false;
        for (int c = lo[k]; c <= hi[k]; ++c)
            tables[k][c] = static_cast<uchar>((c - lo[k]) * 255 / (hi[k] - lo[k]));
    }
    applyTables(picture, tables[0], tables[1], tables[2]);
    return true;
}

// Scales each channel so that the average of the reference white pixels reaches 255. An average of
// 204 gives gain 1.25: level 100 becomes 125, and 220 is capped at 255.
void autoWhiteBalance(QImage& picture)
{
    makeRgb888(picture);
    qint64 sum[3] = {0, 0, 0};
    qint64 count = 0;
    forEachPixel(std::as_const(picture), [&](const uchar* p) {
        if (isReferenceWhite(p[0], p[1], p[2])) {
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++count;
        }
    });
    if (count == 0)
        return; // gain 1 on every channel
    ChannelTable tables[3]{};
    for (int k = 0; k < 3; ++k) {
        // The average cannot be 0 here, because the lightness test admits no pixel with a channel
        // that dark.
        const double gain = 255.0 / (double(sum[k]) / double(count));
        for (int c = 0; c < 256; ++c)
            tables[k][c] = clampChannel(std::trunc(c * gain));
    }
    applyTables(picture, tables[0], tables[1], tables[2]);
}

void applyContrast(QImage& picture, double v)
{
    makeRgb888(picture);
    const int width = picture.width();
    const int height = picture.height();
    if (width == 0 || height == 0)
        return;
    // The factor is 2 at v = 10, 1 at 0, 0.5 at -25 and 0 at -100, where each channel flattens to
    // its mean.
    const double k = v >= 0 ? v / 10.0 + 1.0 : 1.0 - std::sqrt(-v) / 10.0;

    qint64 rowMeans[3] = {0, 0, 0};
    for (int y = 0; y < height; ++y) {
        const uchar* p = picture.constScanLine(y);
        qint64 row[3] = {0, 0, 0};
        for (int x = 0; x < width; ++x, p += 3) {
            row[0] += p[0];
            row[1] += p[1];
            row[2] += p[2];
        }
        // The mean is rounded down per row and again over the rows. Two rows of width 2 with sums
        // 3 and 5 give (1 + 2) / 2 = 1, where a single division would give 2, so merging the steps
        // changes results.
        for (int c = 0; c < 3; ++c)
            rowMeans[c] += row[c] / width;
    }
    ChannelTable tables[3]{};
    for (int c = 0; c < 3; ++c) {
        const int mean = static_cast<int>(rowMeans[c] / height);
        // Levels move away from or towards the channel's own mean, which itself stays put.
        for (int level = 0; level < 256; ++level)
            tables[c][level] = clampChannel(Rounding::halfEven((level - mean) * k + mean));
    }
    applyTables(picture, tables[0], tables[1], tables[2]);
}
