// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Artwork.h"

class QToolButton;
class QWidget;

// The large tool button of a screen's button row: its picture above a bold caption (a "\r" in the
// caption breaks the line).
QToolButton* screenButton(QWidget* parent, const char* name, const QString& caption, Artwork::Glyph glyph);
