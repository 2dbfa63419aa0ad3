// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ShotSettings.h"

#include "reading/SheetDrawing.h"

#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include <cstdint>

// A stand-in for a webcam with a teacher holding a filled answer sheet before it. The sheet is
// the printed sheet (drawn by SheetDrawing, like the PDFs) with pencil marks; it is held in a
// frame (640 x 480 unless told otherwise) over a cluttered background, turned, tilted and offset, lit
// unevenly, blurred, noisy, carried with its colour at half resolution (YUV 4:2:0, as webcam streams and JPEG
// carry it) and JPEG-compressed. The same content, level and seed always give the same frame. Needs a
// QGuiApplication (the sheet's texts are drawn with fonts).
class SyntheticCamera {
public:
    // frameSize: the sensor's picture size (640 x 480, 1280 x 720, a portrait 480 x 640...).
    // chromaSubsampling: colour at half resolution in both directions, as a webcam delivers it.
    explicit SyntheticCamera(QSize frameSize = QSize(frameWidth, frameHeight), bool chromaSubsampling = true)
        : m_frameSize(frameSize)
        , m_chromaSubsampling(chromaSubsampling)
    {
    }

    struct Shot {
        QImage frame;    // frameSize, 24-bit RGB, decoded from jpeg
        QByteArray jpeg; // the frame as the camera delivered it
        SheetContent content;
        ShotSettings settings;
        QPolygonF frameQuad; // the border lines' inner rectangle in frame pixels
    };

    Shot shoot(const SheetContent& content, Difficulty level, std::uint32_t seed);
    // With settings chosen by the caller (drawShotSettings gives a level's).
    Shot shoot(const SheetContent& content, const ShotSettings& settings, std::uint32_t seed);

    // Random contents drawn from the seed, then shot.
    Shot shootRandom(FormType type, Difficulty level, std::uint32_t seed);

private:
    QSize m_frameSize;
    bool m_chromaSubsampling;
};
