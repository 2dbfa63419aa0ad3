// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UiFonts.h"

#include <QFontDatabase>

namespace UiFonts {

// Picks the font family by the caller's order of preference, and ui() and fixedPitch() build their
// fonts on it. Case is ignored, and the name comes back as the caller spelled it. With only the
// second of two families installed, the second is returned; with neither, the empty result sends
// both functions to the system's font.
QString firstInstalled(const QStringList& families, bool fixedPitch)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        if (installed.contains(family, Qt::CaseInsensitive) &&
            (!fixedPitch || QFontDatabase::isFixedPitch(family)))
            return family;
    return {};
}

QFont ui(qreal points)
{
    // Searched on the first call and kept for the rest of the run, so a font installed later goes
    // unnoticed; the size is applied at each call.
    static const QString family =
        firstInstalled({QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"),
                        QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")},
                       false);
    QFont f(family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : family);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

QFont fixedPitch(int points)
{
    static const QString family = firstInstalled(
        {QStringLiteral("Consolas"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"),
         QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono")},
        true);
    QFont f = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(points);
    return f;
}

} // namespace UiFonts
