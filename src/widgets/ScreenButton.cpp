// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenButton.h"

#include "data/DisplayFormats.h"

#include <QToolButton>

// Builds a tool button with a common picture size and a minimum of 96 by 62 pixels, so that short
// captions still give buttons of even size.
QToolButton* screenButton(QWidget* parent, const char* name, const QString& caption, Artwork::Glyph glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(DisplayFormats::captionText(caption));
    b->setIcon(Artwork::icon(glyph));
    b->setIconSize(QSize(28, 28));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(96, 62);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}
