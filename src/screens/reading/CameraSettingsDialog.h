// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/CameraSettings.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// Our own camera settings window: which of the computer's cameras, in which resolution and frame
// rate, and the focus, exposure and white balance controls the chosen camera offers; the network
// camera's address; the document scanner, its resolution and mode. OK remembers the choice on this
// computer for the next start.
class CameraSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CameraSettingsDialog(QWidget* parent = nullptr);

    CameraSettings chosenSettings() const;

    void accept() override;

private:
    void fillFormats();
    void findScanners();

    QComboBox* m_deviceBox;
    QComboBox* m_formatBox;
    QComboBox* m_focusBox;
    QDoubleSpinBox* m_exposureBox;
    QComboBox* m_whiteBalanceBox;
    QLineEdit* m_streamUrlEdit;
    QComboBox* m_scannerBox;
    QComboBox* m_scannerDpiBox;
    QComboBox* m_scannerModeBox;
    CameraSettings m_initial;
};
