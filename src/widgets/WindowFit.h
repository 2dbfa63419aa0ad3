// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Keeps a top-level window within the free area of its screen (the screen less the task bar):
// no larger than that area, frame included, and wholly on it. For windows that open larger than a
// small laptop's screen.
namespace WindowFit {

void fitIntoScreen(QWidget* window);

} // namespace WindowFit
