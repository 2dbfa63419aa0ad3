// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The operations of ImageOperations.h that measure or change the picture's geometry.
#include "ImageOperations.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

void makeRgb888(QImage& picture)
{
    if (!picture.isNull() && picture.format() != QImage::Format_RGB888)
        picture.convertTo(QImage::Format_RGB888);
}

void autoCrop(QImage& picture, double rate)
{
    makeRgb888(picture);
    const int width = picture.width();
    const int height = picture.height();
    if (width < 2 || height < 2 || rate <= 0)
        return;

    std::vector<qint64> rowSums(height, 0);
    std::vector<qint64> columnSums(width, 0);
    for (int y = 0; y < height; ++y) {
        const uchar* p = picture.constScanLine(y);
        qint64 rowSum = 0;
        for (int x = 0; x < width; ++x, p += 3) {
            const int level = (p[0] + p[1] + p[2]) / 3;
            rowSum += level;
            columnSums[x] += level;
        }
        rowSums[y] = rowSum;
    }

    // First index from the start (inward) and from the end (inward) where two neighbouring sums
    // both lie near the mean; a side without one keeps its outermost index.
    const auto edges = [rate](const std::vector<qint64>& sums) {
        double mean = 0;
        for (qint64 s : sums)
            mean += double(s);
        mean /= double(sums.size());
        const auto near = [&](qint64 s) { return std::fabs(double(s) - mean) < mean / rate; };
        const int n = int(sums.size());
        int first = 0;
        for (int c = 0; c <= n - 2; ++c)
            if (near(sums[c]) && near(sums[c + 1])) {
                first = c;
                break;
            }
        int last = n - 1;
        for (int c = n - 1; c >= 1; --c)
            if (near(sums[c]) && near(sums[c - 1])) {
                last = c;
                break;
            }
        return std::pair{first, last};
    };
    const auto [left, right] = edges(columnSums);
    const auto [top, bottom] = edges(rowSums);
    if (left != 0 || top != 0 || right != width - 1 || bottom != height - 1)
        cropPicture(picture, left, top, right, bottom);
}

double detectSkew(const QImage& source, double angleRange, double precision)
{
    QImage picture = source;
    makeRgb888(picture);
    const int width = picture.width();
    const int height = picture.height();
    if (width == 0 || height == 0 || precision <= 0 || angleRange < 0)
        return 0.0;

    // Black and white: the upper boundary of the dark areas, a dark pixel (grey below 128) whose
    // upper neighbour is light. A printed line several pixels thick then votes as one thin line;
    // whole thick lines would gather nearly as many votes a few tenths of a degree off their true
    // angle, and the smallest-angle rule would pick the wrong one among such near ties.
    std::vector<int> xs;
    std::vector<int> ys;
    std::vector<char> darkAbove(size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        const uchar* p = picture.constScanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const bool dark = (p[0] + p[1] + p[2]) / 3 < 128;
            if (dark && !darkAbove[size_t(x)]) {
                xs.push_back(x);
                ys.push_back(y);
            }
            darkAbove[size_t(x)] = dark;
        }
    }
    if (xs.empty())
        return 0.0;

    // One accumulator row per angle, reused: the votes of one angle never meet another's.
    const int reach = int(std::ceil(std::hypot(width, height))) + 1;
    std::vector<int> votes(2 * reach + 1);
    const int steps = Rounding::halfEvenToInt(angleRange / precision);
    constexpr int fixedOne = 1 << 16;
    const std::int64_t origin = std::int64_t(reach) * fixedOne + fixedOne / 2; // offset and rounding

    double bestAngle = 0.0;
    int bestVotes = -1;
    for (int k = 0; k <= steps; ++k) {
        // (2k - steps) / (2 / precision): exactly 0 for the middle step, and with a precision of
        // 0.1 the nearest doubles to the decimal angles, as a single division gives them.
        const double angle = (2 * k - steps) / (2.0 / precision);
        const double radians = angle * std::numbers::pi / 180.0;
        const std::int64_t c = std::llround(std::cos(radians) * fixedOne);
        const std::int64_t s = std::llround(std::sin(radians) * fixedOne);
        std::fill(votes.begin(), votes.end(), 0);
        // A line falling to the right by the angle keeps y cos a - x sin a constant.
        for (size_t i = 0; i < xs.size(); ++i)
            ++votes[size_t((ys[i] * c - xs[i] * s + origin) >> 16)];
        const int most = *std::max_element(votes.begin(), votes.end());
        if (most > bestVotes) {
            bestVotes = most;
            bestAngle = angle;
        }
    }
    return bestAngle;
}

void rotatePicture(QImage& picture, double angle, QRgb background)
{
    if (angle == 0.0)
        return;
    makeRgb888(picture);
    const int width = picture.width();
    const int height = picture.height();
    if (width == 0 || height == 0)
        return;

    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const int newWidth = Rounding::halfEvenToInt(std::fabs(width * c) + std::fabs(height * s));
    const int newHeight = Rounding::halfEvenToInt(std::fabs(width * s) + std::fabs(height * c));
    QImage rotated(std::max(newWidth, 1), std::max(newHeight, 1), QImage::Format_RGB888);
    const uchar fill[3] = {uchar(qRed(background)), uchar(qGreen(background)), uchar(qBlue(background))};

    // Each target pixel centre, taken back by the inverse turn to the source: x = x'c - y's,
    // y = x's + y'c about the centres; the source pixel containing that point gives the colour.
    for (int ty = 0; ty < rotated.height(); ++ty) {
        const double dy = ty + 0.5 - rotated.height() / 2.0;
        const double dx0 = 0.5 - rotated.width() / 2.0;
        double sx = dx0 * c - dy * s + width / 2.0;
        double sy = dx0 * s + dy * c + height / 2.0;
        uchar* out = rotated.scanLine(ty);
        for (int tx = 0; tx < rotated.width(); ++tx, out += 3, sx += c, sy += s) {
            const int px = int(std::floor(sx));
            const int py = int(std::floor(sy));
            const uchar* in =
                (px >= 0 && px < width && py >= 0 && py < height) ? picture.constScanLine(py) + 3 * px : fill;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    picture = rotated;
}

DensityProfiles densityHistogram(const QImage& source, int verticalScale, int horizontalScale)
{
    QImage picture = source;
    makeRgb888(picture);
    const int width = picture.width();
    const int height = picture.height();
    std::vector<qint64> rows(height, 0);
    std::vector<qint64> columns(width, 0);
    for (int y = 0; y < height; ++y) {
        const uchar* p = picture.constScanLine(y);
        qint64 rowSum = 0;
        for (int x = 0; x < width; ++x, p += 3) {
            const int grey = (21 * p[0] + 71 * p[1] + 8 * p[2]) / 100;
            rowSum += grey;
            columns[x] += grey;
        }
        rows[y] = rowSum;
    }
    // trunc(entry / max x scale), in integers so that no binary fraction tips a whole value.
    const auto rescale = [](const std::vector<qint64>& sums, int scale) {
        const qint64 most = sums.empty() ? 0 : *std::max_element(sums.begin(), sums.end());
        std::vector<int> profile(sums.size());
        for (size_t i = 0; i < sums.size(); ++i)
            profile[i] = most > 0 ? int(sums[i] * scale / most) : int(sums[i]);
        return profile;
    };
    return {rescale(rows, verticalScale), rescale(columns, horizontalScale)};
}

void cropPicture(QImage& picture, int x1, int y1, int x2, int y2)
{
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, picture.width() - 1);
    const int bottom = std::min(y2, picture.height() - 1);
    if (right < left || bottom < top) {
        picture = QImage();
        return;
    }
    picture = picture.copy(left, top, right - left + 1, bottom - top + 1);
}
