// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/ScanningSession.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The reading window's settings panel: the reading mode, the two thresholds, the shifts and the
// contrast, the agreement of reads, the once-a-second choice of this computer and the sounds. It
// shows a ReadingChoices value as a whole and gives it back as the teacher changed it; the shifts
// and the contrast belong to the window's run and are not kept.
class ReadingSettingsPanel : public QFrame {
    Q_OBJECT
public:
    explicit ReadingSettingsPanel(QWidget* parent = nullptr);

    void setChoices(const ReadingChoices& choices);
    ReadingChoices choices() const;
    // The settings of a sheet step as the panel shows them now (the choices and the shifts).
    ReadingSettings readingSettings() const;
    int columnShift() const;
    int rowShift() const;
    int contrast() const;
    bool oncePerSecond() const;

signals:
    // The agreement box was changed: the reads that must agree from now on.
    void agreementChanged(int reads);
    void closeClicked();

private:
    ReadingChoices m_shown; // as last set: what a control the teacher left alone gives back
    QComboBox* m_modeBox;
    QLineEdit* m_minimum;
    QLineEdit* m_difference;
    QSpinBox* m_columnShift;
    QSpinBox* m_rowShift;
    QSpinBox* m_contrast;
    QCheckBox* m_agreementBox;
    QCheckBox* m_oncePerSecondBox;
    QCheckBox* m_soundBox;
};
