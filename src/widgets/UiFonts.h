// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringList>

// The fonts the windows draw in, chosen by name from those installed: a missing family is not
// left to the system's own substitute (Wine, which has neither Tahoma nor Segoe UI, drew a serif
// face, and a fixed-pitch box fell back to a proportional one under which the key rulers' digits
// no longer stood over their answers).
namespace UiFonts {

// Tahoma, the face the windows are laid out for (every Windows has it), else Segoe UI, else the
// sans serif faces Linux has (DejaVu Sans is what Linux drew for Tahoma before).
QFont ui(qreal points);
// A fixed-pitch face (Consolas, Courier New, DejaVu Sans Mono, Liberation Mono, whichever comes
// first), so the columns of an answer string stand under a ruler's digits.
QFont fixedPitch(int points);
// The first of `families` that is installed (and of fixed pitch when asked), or an empty string.
QString firstInstalled(const QStringList& families, bool fixedPitch);

} // namespace UiFonts
