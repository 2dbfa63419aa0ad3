// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ShotRandom.h"
#include "ShotSettings.h"

#include "reading/SheetDrawing.h"

#include <QPainter>

// Fills bubbles the way students do with a pencil: a scribble of strokes over a grey fill, of
// varying darkness and size, sometimes off-centre or light, and erased marks that leave a faint
// ghost. Works on a painter whose transform maps the page's millimetres to the picture.
class PencilMarker {
public:
    PencilMarker(QPainter& painter, const SheetDrawing::SheetPage& page, const ShotSettings& shot,
                 ShotRandom& random);

    // Marks the whole sheet as the content says ('*' marks two options of the question).
    void markSheet(const SheetContent& content);

    void mark(const QPointF& centre);
    void ghost(const QPointF& centre);

private:
    void scribble(const QPointF& centre, double radius, int grey, double alpha);

    QPainter& m_painter;
    const SheetDrawing::SheetPage& m_page;
    const ShotSettings& m_shot;
    ShotRandom& m_random;
};
