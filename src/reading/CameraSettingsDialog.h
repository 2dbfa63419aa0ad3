#pragma once

#include "reading/CameraSettings.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

// Our own camera settings window: which of the computer's cameras, in which resolution and frame
// rate, and the focus, exposure and white balance controls the chosen camera offers. OK remembers
// the choice for the next start of the camera.
class CameraSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CameraSettingsDialog(QWidget* parent = nullptr);

    CameraSettings chosenSettings() const;

    void accept() override;

private:
    void fillFormats();

    QComboBox* m_deviceBox;
    QComboBox* m_formatBox;
    QComboBox* m_focusBox;
    QDoubleSpinBox* m_exposureBox;
    QComboBox* m_whiteBalanceBox;
    CameraSettings m_initial;
};
