// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label for a name of any length beside fixed-size pictures: its text wraps between words and is
// drawn in the largest font, from the label's own size down to a smallest one, in which every word
// fits the label's width and the wrapped lines its height, so a long surname or message neither
// widens the window nor is cut.
class FittedTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittedTextLabel(int smallestPoints, QWidget* parent = nullptr);

    // The point size, at most `font`'s, at least `smallestPoints`, in which each word of `text` is
    // at most `width` pixels wide and, when `height` is given, the wrapped text at most that high
    // (the smallest when even that is too large).
    static int fittedPointSize(const QFont& font, const QString& text, int width, int smallestPoints,
                               int height = 0);
    // True when each word of `text` is at most `width` pixels wide in `font`.
    static bool wordsFit(const QFont& font, const QString& text, int width);
    // The font the text is drawn in at the label's present size.
    QFont fittedFont() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_smallestPoints;
};
