// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetAnalysis.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>

QImage workingFrameColours(const QImage& frame)
{
    QImage picture = frame;
    if (picture.isNull())
        return picture;
    if (picture.hasAlphaChannel()) {
        // A transparent pixel is paper the picture did not cover, not black.
        QImage flat(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = flat;
    }
    makeRgb888(picture);
    return picture;
}

QImage workingFrame(const QImage& frame)
{
    QImage picture = workingFrameColours(frame);
    if (picture.isNull())
        return picture;
    // The shorter side becomes the working height, so that a sheet filling the frame's height
    // has the size the sampling windows are made for, whatever the frame's shape.
    const double scale = double(frameHeight) / double(std::min(picture.width(), picture.height()));
    const QSize working(std::max(1, qRound(picture.width() * scale)),
                        std::max(1, qRound(picture.height() * scale)));
    if (picture.size() != working)
        picture = picture.scaled(working, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    makeRgb888(picture);
    return picture;
}

bool hasSpread(const QImage& source)
{
    QImage picture = source;
    makeRgb888(picture);
    if (picture.isNull())
        return false;
    uchar lo[3] = {255, 255, 255};
    uchar hi[3] = {0, 0, 0};
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* p = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x, p += 3)
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], p[c]);
                hi[c] = std::max(hi[c], p[c]);
            }
        if (lo[0] < hi[0] && lo[1] < hi[1] && lo[2] < hi[2])
            return true; // a real frame tells within its first rows
    }
    return false;
}

SheetAnalysis analyseFrame(const QImage& frame, int contrast)
{
    SheetAnalysis result;
    QElapsedTimer clock;
    clock.start();

    QImage working = workingFrame(frame);
    if (working.isNull()) {
        result.cameraFailed = true;
        return result;
    }

    // Locating: the printed border lines become the brightest structures of the working copy.
    autoCrop(working, 6.0);
    QImage reading = working; // from here the copies go separate ways
    adjustIntensity(working, 80, 255, 100);
    adjustBrightnessContrastSaturation(working, 50, 10, 10);
    result.skewAngle = detectSkew(working, 30.0, 0.1);
    rotatePicture(working, result.skewAngle);
    makeNegative(working);
    result.locateNs = clock.nsecsElapsed();

    const DensityProfiles profiles = densityHistogram(working, 50, 50);
    result.columnPeaks = findProfilePeaks(profiles.horizontal);
    result.rowPeaks = findProfilePeaks(profiles.vertical);
    result.rect = sheetRectangle(result.columnPeaks, result.rowPeaks, frameWidth, frameHeight);
    result.rect = fitToLineEdges(result.rect, result.columnPeaks, result.rowPeaks, profiles.horizontal,
                                 profiles.vertical);
    result.profilesNs = clock.nsecsElapsed() - result.locateNs;
    // The working copy has served its purpose; cropping it and turning it back would show nothing.

    // Reading copy: same auto-crop and rotation, so the rectangle applies to it unchanged.
    if (!AdjustGainOffset(reading)) {
        result.cameraFailed = true;
        return result;
    }
    rotatePicture(reading, result.skewAngle);
    for (int pass = 0; pass < 3; ++pass)
        autoWhiteBalance(reading);
    applyContrast(reading, double(contrast));
    cropPicture(reading, result.rect.x1, result.rect.y1, result.rect.x2, result.rect.y2);
    result.sheet = reading;
    result.readingPipelineNs = clock.nsecsElapsed() - result.locateNs - result.profilesNs;

    // A frame in which either profile shows no line holds no sheet, whatever its fallback
    // rectangle's proportions say.
    if (hasPeak(result.columnPeaks) && hasPeak(result.rowPeaks))
        result.formType = formTypeFor(result.rect);
    return result;
}
