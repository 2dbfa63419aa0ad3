// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// The four pictures of the grade bands that the settings record carries (fields kotu, orta, iyi,
// pekiyi): a face in the band's colour, from a frown to a beaming smile with a star. Drawn here,
// without fonts, so that an installer without a window system can write them too.
namespace GradePictures {

inline constexpr int side = 160;

// band 0 (lowest) to 3 (highest)
QImage draw(int band);

// The four fields with their JPEG bytes, lowest band first.
QList<QPair<QString, QByteArray>> fields();

} // namespace GradePictures
