// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportTemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

namespace report {

// Measures texts in tenths of a millimetre and breaks them into lines. Lines are decided once,
// here, and kept in the document, so screen, printer and files break a text the same way.
class TextMeasurer {
public:
    static constexpr qreal padX = 5; // inner gap between a frame and its text
    static constexpr qreal padY = 3;

    TextMeasurer();
    static QFont fontOf(const FontStyle& style);
    qreal lineHeight(const QFont& font);
    qreal width(const QFont& font, const QString& text);
    // The lines of `text` in a box of `boxWidth` (padding included).
    QStringList breakLines(const QString& text, const QFont& font, qreal boxWidth, bool wrap);
    // The box height that shows `lines` lines.
    qreal heightFor(int lines, const QFont& font) { return lines * lineHeight(font) + 2 * padY; }

private:
    const QFontMetricsF& metrics(const QFont& font);

    QImage m_device; // a 254 dpi reference: one device pixel is a tenth of a millimetre
    QHash<QString, QFontMetricsF> m_metrics;
};

} // namespace report
