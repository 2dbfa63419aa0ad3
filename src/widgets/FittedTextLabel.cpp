// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FittedTextLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

// Draws a label's text in a font size worked out at paint time. paintEvent asks fittedFont for the
// font, which hands the label's text and contents rectangle to fittedPointSize; that steps down
// through the sizes and tests each with wordsFit. No fitted size is stored, so a new text, font or
// label size takes effect at the next paint. The label's own font stays unchanged and is the upper
// limit of each search.
FittedTextLabel::FittedTextLabel(int smallestPoints, QWidget* parent)
    : QLabel(parent)
    , m_smallestPoints(smallestPoints)
{
    // The layout disregards the width hint, so a long text cannot push its neighbours aside.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(true);
}

bool FittedTextLabel::wordsFit(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    // Blank or empty text gives no words and so fits any width, even zero.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [&](const QString& word) { return metrics.horizontalAdvance(word) <= width; });
}

int FittedTextLabel::fittedPointSize(const QFont& font, const QString& text, int width, int smallestPoints,
                                     int height)
{
    QFont f = font;
    int points = font.pointSize();
    // From 14 points with a smallest of 9, sizes 14 down to 10 are measured and 9 is returned
    // unmeasured as the last resort. A font already at or below the smallest skips the loop, and
    // the final max raises it to the smallest.
    for (; points > smallestPoints; --points) {
        f.setPointSize(points);
        // The rectangle is 100000 pixels tall so that only the width shapes the wrapping. A height
        // of zero or less turns this test off.
        const bool fitsHeight =
            height <= 0 ||
            QFontMetrics(f).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height() <= height;
        if (wordsFit(f, text, width) && fitsHeight)
            break;
    }
    return std::max(points, smallestPoints);
}

QFont FittedTextLabel::fittedFont() const
{
    QFont f = font();
    f.setPointSize(
        fittedPointSize(f, text(), contentsRect().width(), m_smallestPoints, contentsRect().height()));
    return f;
}

QSize FittedTextLabel::minimumSizeHint() const
{
    // Two lines of the largest font, whatever the text: the text takes the width it is given.
    const QMargins m = contentsMargins();
    return {80 + m.left() + m.right(), 2 * QFontMetrics(font()).height() + m.top() + m.bottom()};
}

QSize FittedTextLabel::sizeHint() const
{
    return minimumSizeHint();
}

void FittedTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont f = fittedFont();
    painter.setFont(f);
    painter.setPen(palette().color(foregroundRole()));
    // A word too long even for the smallest font is broken rather than cut off.
    const bool whole = wordsFit(f, text(), contentsRect().width());
    painter.drawText(contentsRect(), int(alignment()) | (whole ? Qt::TextWordWrap : Qt::TextWrapAnywhere),
                     text());
}
