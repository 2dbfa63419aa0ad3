// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SyntheticCamera.h"

#include <QImage>

#include <cstdint>
#include <vector>

// A teacher holding one sheet before the webcam for a few seconds: successive frames of the same
// sheet, as many a second as asked (one by default), with the small motion of a hand, light that
// changes a little, and now and then a frame blurred by the sheet moving while it was taken
// (mostly in the first moments, as the sheet is brought in).
class HeldSheet {
public:
    struct Frames {
        SheetContent content;
        std::vector<QImage> frames;
        std::vector<bool> blurred;
    };

    // seconds: how long the sheet stays in view; framesPerSecond: how often it is taken.
    Frames hold(SyntheticCamera& camera, const SheetContent& content, Difficulty level, int seconds,
                std::uint32_t seed, int framesPerSecond = 1);

    // Smears a frame along a direction, as a sheet moving during the exposure does.
    static QImage motionBlur(const QImage& frame, double dx, double dy);
};
