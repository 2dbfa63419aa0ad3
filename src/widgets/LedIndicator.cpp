// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LedIndicator.h"

#include <QPainter>
#include <QRadialGradient>

// Paints a round lamp whose colour follows the stored state. setState records the state and asks
// for a repaint, and paintEvent works out everything else from that state and the widget's present
// size, so nothing has to be kept in step on a resize.
LedIndicator::LedIndicator(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(14, 14);
}

void LedIndicator::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void LedIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The two pixels taken off leave room for the outline, which is drawn half outside the circle.
    // A widget of 30 by 22 gets a lamp 20 across at (5, 1).
    const qreal side = qMin(width(), height()) - 2;
    const QRectF lamp((width() - side) / 2, (height() - side) / 2, side, side);
    QColor colour;
    switch (m_state) {
    case State::Green:
        colour = QColor(0x2e, 0xcc, 0x40);
        break;
    case State::Red:
        colour = QColor(0xe8, 0x2c, 0x2c);
        break;
    case State::Off:
        colour = QColor(0x6b, 0x70, 0x78);
        break;
    }
    // A lit lamp glows from its upper left; an unlit one stays dull.
    QRadialGradient glow(lamp.center() - QPointF(side / 5, side / 5), side * 0.7);
    glow.setColorAt(0, m_state == State::Off ? colour.lighter(130) : colour.lighter(170));
    glow.setColorAt(1, m_state == State::Off ? colour.darker(140) : colour.darker(120));
    p.setPen(QPen(QColor(0x30, 0x33, 0x38), 1.2));
    p.setBrush(glow);
    p.drawEllipse(lamp);
}
