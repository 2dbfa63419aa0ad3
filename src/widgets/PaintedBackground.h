// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

// A widget whose background is a painted picture, made again only when the widget's size changes
// (never on an ordinary repaint).
class PaintedBackground : public QWidget {
public:
    using Picture = std::function<QPixmap(const QSize&)>;

    explicit PaintedBackground(Picture picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Picture m_makePicture;
    QPixmap m_picture;
};
