// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace WindowFit {

void fitIntoScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QRect free = screen->availableGeometry();
    // The frame is known once the window is shown; before that, a title bar's height is assumed.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.isEmpty())
        frame = QSize(8, 38);
    const QSize largest = free.size() - frame;
    const QSize size = window->size().boundedTo(largest).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    QPoint at = window->frameGeometry().topLeft();
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() + 1 - window->frameGeometry().width())));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() + 1 - window->frameGeometry().height())));
    if (at != window->frameGeometry().topLeft())
        window->move(at);
}

} // namespace WindowFit
