// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeldSheet.h"
#include "CameraEffects.h"
#include "ShotRandom.h"

#include <algorithm>
#include <numbers>

#include <cmath>

HeldSheet::Frames HeldSheet::hold(SyntheticCamera& camera, const SheetContent& content, Difficulty level,
                                  int seconds, std::uint32_t seed, int framesPerSecond)
{
    ShotRandom random(seed);
    const ShotSettings base = drawShotSettings(level, random);
    Frames out;
    out.content = content;
    const int rate = std::max(1, framesPerSecond);
    for (int s = 0; s < seconds * rate; ++s) {
        ShotSettings shot = base;
        // A hand is never quite still, and the room's light flickers a little.
        // Offsets are shares of the room the frame leaves around the sheet.
        shot.offsetX = std::clamp(shot.offsetX + random.uniform(-0.05, 0.05), -1.0, 1.0);
        shot.offsetY = std::clamp(shot.offsetY + random.uniform(-0.05, 0.05), -1.0, 1.0);
        shot.rotation += random.uniform(-0.4, 0.4);
        shot.tiltX += random.uniform(-0.8, 0.8);
        shot.tiltY += random.uniform(-0.8, 0.8);
        shot.exposure = std::clamp(shot.exposure * random.uniform(0.94, 1.06), 0.3, 1.0);
        QImage frame = camera.shoot(content, shot, seed * 31u + std::uint32_t(s)).frame;
        // The first moments are often taken while the sheet is still coming in (the first frame
        // of a second, or the first three tenths); later frames now and then.
        const bool arriving = s == 0 || s * 10 < 3 * rate;
        const bool blurred = random.uniform(0, 1) < (arriving ? 0.5 : 0.08);
        if (blurred) {
            const double angle = random.uniform(0, 6.2832);
            const double length = random.uniform(4, 12);
            frame = motionBlur(frame, length * std::cos(angle), length * std::sin(angle));
        }
        out.frames.push_back(frame);
        out.blurred.push_back(blurred);
    }
    return out;
}

QImage HeldSheet::motionBlur(const QImage& frame, double dx, double dy)
{
    QImage smeared = frame;
    CameraEffects::motionBlur(smeared, std::hypot(dx, dy), std::atan2(dy, dx) * 180.0 / std::numbers::pi);
    return smeared;
}
