// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaintedBackground.h"

#include <QPainter>
#include <QResizeEvent>

// Keeps one pixmap, made by the caller's function for each new size, which painting merely copies
// to the widget.
PaintedBackground::PaintedBackground(Picture picture, QWidget* parent)
    : QWidget(parent)
    , m_makePicture(std::move(picture))
{
}

void PaintedBackground::resizeEvent(QResizeEvent* event)
{
    // An empty size keeps the previous picture, so the function is not asked for one without area.
    if (!event->size().isEmpty())
        m_picture = m_makePicture(event->size());
    QWidget::resizeEvent(event);
}

void PaintedBackground::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}
