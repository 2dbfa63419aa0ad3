// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportDocument.h"

class QPainter;

namespace report {

// The one function that draws a page of a document, used by the preview, the printer and every
// picture and PDF export: `scale` is device pixels per tenth of a millimetre, the page's top left
// is at the painter's origin. Texts containing `highlight` get a marker behind them.
void paintPage(QPainter& painter, const ReportDocument& doc, int page, qreal scale,
               const QString& highlight = {});

// Draws primitives the way paintPage draws a page's items, in the same coordinates; `images` are
// the pictures the items' `image` indexes point into. The report designer draws its objects here
// so that they look on the canvas as they will on paper.
void paintPrimitives(QPainter& painter, const QVector<Primitive>& items, qreal scale,
                     const QVector<QImage>& images, const QString& highlight = {});

} // namespace report
