// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// A round indicator lamp, painted: green, red or off.
class LedIndicator : public QWidget {
    Q_OBJECT
public:
    enum class State { Off, Green, Red };

    explicit LedIndicator(QWidget* parent = nullptr);

    State state() const { return m_state; }
    void setState(State state);

    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State m_state = State::Off;
};
