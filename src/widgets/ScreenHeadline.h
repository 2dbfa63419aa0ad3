// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QToolButton;

// The bar across the top of every screen: the screen's title in white on the program's blue, and
// the button that closes the screen at the right (with a caption, or only its picture).
class ScreenHeadline : public QWidget {
    Q_OBJECT
public:
    ScreenHeadline(const QString& title, const QString& exitCaption, QWidget* parent = nullptr);

    QToolButton* exitButton() const { return m_exit; }

private:
    QToolButton* m_exit;
};
