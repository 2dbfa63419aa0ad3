// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CameraEffects.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace CameraEffects {

namespace {

// Imitates a camera by changing the pixels of one picture in place, and encodes the result as a
// JPEG. The steps share no state besides the picture and the random source passed in, so the
// caller decides which to apply and in what order. Levels are computed in double and brought back
// to bytes by one rounding and clamping helper, except in the motion blur, which leaves the
// averaging to QPainter. Code that touches the bytes directly counts on three per pixel, red
// first.
uchar clampLevel(double v)
{
    return uchar(std::clamp(int(std::lround(v)), 0, 255));
}

} // namespace

void light(QImage& picture, const ShotSettings& shot, ShotRandom& random)
{
    const int w = picture.width();
    const int h = picture.height();
    const double gradientAngle = random.uniform(0.0, 2.0 * std::numbers::pi);
    const double gx = std::cos(gradientAngle);
    const double gy = std::sin(gradientAngle);
    const double halfDiagonal = std::hypot(w, h) / 2.0;
    // Shadow: everything beyond a line through a random point, faded in over a soft edge.
    const double shadowAngle = random.uniform(0.0, 2.0 * std::numbers::pi);
    const double sx = std::cos(shadowAngle);
    const double sy = std::sin(shadowAngle);
    // The shadow's values are drawn even when the shot has none, so the draws that follow do not
    // depend on that setting.
    const double shadowStart = random.uniform(0.0, 0.6) * halfDiagonal;
    const double shadowSoftness = random.uniform(25.0, 70.0);
    // Warm tungsten or cool daylight, a few percent either way.
    const double warmth = random.spread(0.06);
    // A warmth of 0.04 gives gains of 1.04, 1 and 0.94; a negative one lowers red and raises blue.
    const double gains[3] = {1.0 + warmth, 1.0, 1.0 - warmth * 1.5};

    for (int y = 0; y < h; ++y) {
        uchar* p = picture.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const double dx = x - w / 2.0;
            const double dy = y - h / 2.0;
            double l = shot.exposure;
            // The bracket stays between 0 and 1 across the frame, so a gradient of 0.3 dims the
            // light to 0.7 of the exposure at most.
            l *= 1.0 - shot.gradient * (0.5 + 0.5 * (dx * gx + dy * gy) / halfDiagonal);
            const double r2 = (dx * dx + dy * dy) / (halfDiagonal * halfDiagonal);
            l *= 1.0 - shot.vignette * r2;
            if (shot.shadow > 0.0) {
                const double d = (dx * sx + dy * sy) - shadowStart;
                // The fade is centred on the line: with a softness of 40 pixels, t is 0 at d =
                // -20, 0.5 on the line and 1 from d = 20 on.
                const double t = std::clamp(d / shadowSoftness + 0.5, 0.0, 1.0);
                l *= 1.0 - shot.shadow * t;
            }
            for (int c = 0; c < 3; ++c)
                p[c] = clampLevel(p[c] * l * gains[c]);
        }
    }
}

void blur(QImage& picture, double sigma)
{
    if (sigma <= 0.05)
        return;
    // Three sigmas hold nearly all of the curve: sigma 0.5 gives radius 2, five weights.
    const int radius = std::max(1, int(std::ceil(sigma * 3.0)));
    std::vector<double> kernel(size_t(2 * radius + 1));
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[size_t(i + radius)] = std::exp(-(i * i) / (2.0 * sigma * sigma));
    for (double& k : kernel)
        k /= sum;

    const int w = picture.width();
    const int h = picture.height();
    // Doubles keep the first pass unrounded, and the separate buffer keeps the second pass from
    // reading pixels it has already overwritten.
    std::vector<double> buffer(size_t(w) * size_t(h) * 3);
    // Horizontal pass into the buffer, then vertical pass back; edges repeat the border pixel.
    for (int y = 0; y < h; ++y) {
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                double v = 0.0;
                for (int i = -radius; i <= radius; ++i)
                    v += kernel[size_t(i + radius)] * row[std::clamp(x + i, 0, w - 1) * 3 + c];
                buffer[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] = v;
            }
    }
    for (int y = 0; y < h; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                double v = 0.0;
                for (int i = -radius; i <= radius; ++i)
                    v +=
                        kernel[size_t(i + radius)] *
                        buffer[(size_t(std::clamp(y + i, 0, h - 1)) * size_t(w) + size_t(x)) * 3 + size_t(c)];
                row[x * 3 + c] = clampLevel(v);
            }
    }
}

void motionBlur(QImage& picture, double length, double angleDegrees)
{
    if (length < 1.0)
        return;
    const double angle = angleDegrees * std::numbers::pi / 180.0;
    const double dx = length * std::cos(angle);
    const double dy = length * std::sin(angle);
    // A length of 4.2 gives 5 copies about a pixel apart, with t from -0.5 to 0.5, so the smear
    // stays centred on the original. At least two are needed, since t divides by steps - 1.
    const int steps = std::max(2, int(std::ceil(length)));
    QImage sum(picture.size(), QImage::Format_RGB32);
    sum.fill(Qt::black);
    QPainter painter(&sum);
    for (int i = 0; i < steps; ++i) {
        const double t = double(i) / (steps - 1) - 0.5;
        painter.setOpacity(1.0 / (i + 1)); // a running average of the shifted copies
        painter.drawImage(QPointF(dx * t, dy * t), picture);
    }
    painter.end();
    // Other effects write three bytes per pixel, so the 32-bit sum has to go back to the picture's
    // own format.
    picture = sum.convertToFormat(picture.format());
}

void noise(QImage& picture, double sigma, ShotRandom& random)
{
    // Returning here draws nothing from random, so later users of the same source get other values
    // than after a noisy shot.
    if (sigma <= 0.0)
        return;
    for (int y = 0; y < picture.height(); ++y) {
        uchar* p = picture.scanLine(y);
        for (int i = 0; i < picture.width() * 3; ++i)
            p[i] = clampLevel(p[i] + random.gaussian() * sigma);
    }
}

void subsampleChroma(QImage& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    for (int y0 = 0; y0 < h; y0 += 2) {
        for (int x0 = 0; x0 < w; x0 += 2) {
            double luma[2][2] = {};
            double cb = 0.0;
            double cr = 0.0;
            int n = 0;
            // At an odd right or bottom edge the block shrinks to two pixels or one; n counts
            // those present for the mean.
            for (int dy = 0; dy < 2 && y0 + dy < h; ++dy) {
                const uchar* p = picture.constScanLine(y0 + dy) + 3 * x0;
                for (int dx = 0; dx < 2 && x0 + dx < w; ++dx, p += 3) {
                    const double r = p[0];
                    const double g = p[1];
                    const double b = p[2];
                    const double yv = 0.299 * r + 0.587 * g + 0.114 * b;
                    luma[dy][dx] = yv;
                    cb += (b - yv) * 0.564;
                    cr += (r - yv) * 0.713;
                    ++n;
                }
            }
            cb /= n;
            cr /= n;
            for (int dy = 0; dy < 2 && y0 + dy < h; ++dy) {
                uchar* p = picture.scanLine(y0 + dy) + 3 * x0;
                for (int dx = 0; dx < 2 && x0 + dx < w; ++dx, p += 3) {
                    // One red pixel (255, 0, 0) among three white ones comes back as (121, 57,
                    // 57), and the white ones as (255, 236, 236).
                    const double yv = luma[dy][dx];
                    p[0] = clampLevel(yv + 1.402 * cr);
                    p[1] = clampLevel(yv - 0.344136 * cb - 0.714136 * cr);
                    p[2] = clampLevel(yv + 1.772 * cb);
                }
            }
        }
    }
}

QByteArray jpeg(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // With no file name to go by, the format has to be named.
    picture.save(&buffer, "JPG", quality);
    return bytes;
}

} // namespace CameraEffects
