// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ImageOperations.h"
#include "SheetGeometry.h"

#include <QImage>

// The analysis of one camera frame: the sheet is located on a working copy (auto-crop, levels,
// deskew, negative, density profiles, peak search), and the same geometric steps plus a colour
// normalisation are applied to a reading copy, which is then cropped to the sheet rectangle. The
// form type follows from the rectangle's proportions.

struct SheetAnalysis {
    // No usable picture came from the camera (a channel without any spread, or no frame at all):
    // scanning stops and the screen says so. Nothing else below is meaningful then.
    bool cameraFailed = false;
    FormType formType = FormType::None;
    SheetRect rect;         // in pixels of the straightened picture
    double skewAngle = 0.0; // degrees, applied to both copies
    ProfilePeaks columnPeaks;
    ProfilePeaks rowPeaks;
    QImage sheet; // the cropped reading picture, which the bubble reader reads (24-bit RGB)

    // Stage times in nanoseconds: locating (auto-crop to negative), profiles (density profiles,
    // peaks, rectangle), reading pipeline (gain to crop).
    qint64 locateNs = 0;
    qint64 profilesNs = 0;
    qint64 readingPipelineNs = 0;
};

// The frame in 24-bit RGB, transparent pixels composed onto white paper (a copy when it is
// already opaque RGB888).
QImage workingFrameColours(const QImage& frame);

// Scales a frame, keeping its proportions, so that its shorter side is the working height (480):
// 4:3 frames become 640 x 480, 16:9 ones 853 x 480, a portrait 3:4 one 480 x 640. In 24-bit RGB;
// a copy when it already has that size.
QImage workingFrame(const QImage& frame);

// True when every colour channel of the picture takes at least two values.
bool hasSpread(const QImage& picture);

// contrast is the reading settings' contrast value (default 20).
SheetAnalysis analyseFrame(const QImage& frame, int contrast = 20);
