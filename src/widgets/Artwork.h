// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The program's pictures and icons, painted at run time so that they stay sharp at any size and
// need no image files beside the executable.
namespace Artwork {

inline QColor brandDark()
{
    return QColor(0x1d, 0x3b, 0x6e);
}
inline QColor brandLight()
{
    return QColor(0x4f, 0x86, 0xc6);
}
inline QColor accent()
{
    return QColor(0xf0, 0xa2, 0x1b);
}

QPixmap logo(const QSize& size);        // emblem and name, for the top bar
QPixmap sidebar(const QSize& size);     // the left bar behind the screen buttons
QPixmap background(const QSize& size);  // the empty work area, and screens' decorative pages
QPixmap lockPicture(const QSize& size); // the entry dialog

enum class Glyph {
    Exams,
    Reading,
    Reports,
    Students,
    Settings,
    Forms,
    Minimise,
    Exit,
    Pdf,
    Edit,
    Delete,
    Save,
    Cancel,
    Photo,
    Help,
    About
};
QIcon icon(Glyph glyph, const QColor& colour = brandDark());

} // namespace Artwork
