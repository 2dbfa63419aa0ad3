#include "reading/SheetAnalysis.h"

#include <QElapsedTimer>

QImage workingFrame(const QImage& frame)
{
    QImage picture = frame;
    if (picture.isNull())
        return picture;
    if (picture.width() != frameWidth || picture.height() != frameHeight)
        picture = picture.scaled(frameWidth, frameHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    makeRgb888(picture);
    return picture;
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
    AutoCrop2(working, 6.0);
    QImage reading = working; // from here the copies go separate ways
    Intensity(working, 80, 255, 100);
    AdjustBrightnessContrastSaturation(working, 50, 10, 10);
    result.skewAngle = SkewDetection(working, 30.0, 0.1);
    Rotate(working, result.skewAngle);
    Negative(working);
    result.locateNs = clock.nsecsElapsed();

    const DensityProfiles profiles = CalcDensityHistogram(working, 50, 50);
    result.columnPeaks = findProfilePeaks(profiles.horizontal);
    result.rowPeaks = findProfilePeaks(profiles.vertical);
    result.rect = sheetRectangle(result.columnPeaks, result.rowPeaks, frameWidth, frameHeight);
    result.profilesNs = clock.nsecsElapsed() - result.locateNs;
    // The working copy has served its purpose; cropping it and turning it back would show nothing.

    // Reading copy: same auto-crop and rotation, so the rectangle applies to it unchanged.
    if (!AdjustGainOffset(reading)) {
        result.cameraFailed = true;
        return result;
    }
    Rotate(reading, result.skewAngle);
    for (int pass = 0; pass < 3; ++pass)
        WhiteBalance_AutoWhite(reading);
    Contrast(reading, double(contrast));
    Crop(reading, result.rect.x1, result.rect.y1, result.rect.x2, result.rect.y2);
    result.sheet = reading;
    result.readingPipelineNs = clock.nsecsElapsed() - result.locateNs - result.profilesNs;

    // A frame in which either profile shows no line holds no sheet, whatever its fallback
    // rectangle's proportions say.
    if (hasPeak(result.columnPeaks) && hasPeak(result.rowPeaks))
        result.formType = formTypeFor(result.rect);
    return result;
}
