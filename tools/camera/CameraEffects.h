// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ShotRandom.h"
#include "ShotSettings.h"

#include <QImage>

// What the lens, the light and the sensor do to a frame, in the order a webcam applies them. Each
// works in place on a 24-bit RGB picture.
namespace CameraEffects {

// Multiplies the picture by the light falling on it: exposure, a gradient across the frame in a
// random direction, a vignette and, when the shot asks for one, a soft-edged shadow. A slight
// colour cast of the room's light goes with it.
void light(QImage& picture, const ShotSettings& shot, ShotRandom& random);

// Gaussian defocus blur of the given sigma in pixels (none at or below 0.05).
void blur(QImage& picture, double sigma);

// Smears the picture along a direction (degrees) over length pixels, as a sheet moving during
// the exposure does (none below one pixel).
void motionBlur(QImage& picture, double length, double angleDegrees);

// Sensor noise: Gaussian per channel with the given sigma in 8-bit levels.
void noise(QImage& picture, double sigma, ShotRandom& random);

// Colour at half resolution: each 2 x 2 block keeps its four brightness values (Y of BT.601) but
// shares one colour difference pair (Cb, Cr), the mean of the block's, as in a YUV 4:2:0 webcam
// stream. Thin coloured print then loses much of its colour to the white paper around it.
void subsampleChroma(QImage& picture);

// The picture as a JPEG file of the given quality, the way a webcam delivers it.
QByteArray jpeg(const QImage& picture, int quality);

} // namespace CameraEffects
