/*
 * Lets the user pick a camera, one of its picture formats, and the focus, exposure and white
 * balance. The constructor loads the stored settings into m_initial and preselects the matching
 * entries. Each box keeps the real value as item data behind its visible text, and
 * chosenSettings() reads that data back. The format list depends on the camera, so fillFormats()
 * rebuilds it whenever another device is selected. Only OK stores the choice; Cancel closes the
 * window without writing.
 */
#include "reading/CameraSettingsDialog.h"

#include "reading/ReadingTexts.h"

#include <QCamera>
#include <QCameraDevice>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QMediaDevices>

namespace {

// If no added value equals current, the box stays on its first entry, because QComboBox selects
// the first item put into an empty box.
void addChoice(QComboBox* box, const QString& text, int value, int current)
{
    box->addItem(text, value);
    if (value == current)
        box->setCurrentIndex(box->count() - 1);
}

} // namespace

CameraSettingsDialog::CameraSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_initial(CameraSettings::load())
{
    setObjectName(QStringLiteral("cameraSettingsDialog"));
    setWindowTitle(ReadingTexts::cameraSettingsTitle());
    auto* form = new QFormLayout(this);
    m_deviceBox = new QComboBox(this);
    m_deviceBox->setObjectName(QStringLiteral("cameraDeviceBox"));
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    for (const QCameraDevice& d : inputs) {
        m_deviceBox->addItem(d.description(), d.id());
        // The system's default camera is preselected only when no device was stored. A stored
        // camera that is not connected matches nothing, which leaves the first one in the list
        // selected.
        if (d.id() == m_initial.deviceId || (m_initial.deviceId.isEmpty() && d.isDefault()))
            m_deviceBox->setCurrentIndex(m_deviceBox->count() - 1);
    }
    if (inputs.isEmpty()) {
        // This entry has no item data, so the device id read from it is empty.
        m_deviceBox->addItem(ReadingTexts::noCamera());
        m_deviceBox->setEnabled(false);
    }
    m_formatBox = new QComboBox(this);
    m_formatBox->setObjectName(QStringLiteral("cameraFormatBox"));
    m_focusBox = new QComboBox(this);
    m_exposureBox = new QDoubleSpinBox(this);
    m_exposureBox->setRange(-4, 4);
    m_exposureBox->setSingleStep(0.5);
    m_exposureBox->setValue(m_initial.exposureCompensation);
    m_whiteBalanceBox = new QComboBox(this);

    const int focus = m_initial.focusMode;
    addChoice(m_focusBox, QStringLiteral("Kameranın kendi ayarı"), -1, focus);
    addChoice(m_focusBox, QStringLiteral("Otomatik"), QCamera::FocusModeAuto, focus);
    addChoice(m_focusBox, QStringLiteral("Yakın"), QCamera::FocusModeAutoNear, focus);
    addChoice(m_focusBox, QStringLiteral("Sonsuz"), QCamera::FocusModeInfinity, focus);
    const int balance = m_initial.whiteBalanceMode;
    addChoice(m_whiteBalanceBox, QStringLiteral("Kameranın kendi ayarı"), -1, balance);
    addChoice(m_whiteBalanceBox, QStringLiteral("Otomatik"), QCamera::WhiteBalanceAuto, balance);
    addChoice(m_whiteBalanceBox, QStringLiteral("Gün ışığı"), QCamera::WhiteBalanceSunlight, balance);
    addChoice(m_whiteBalanceBox, QStringLiteral("Floresan"), QCamera::WhiteBalanceFluorescent, balance);
    addChoice(m_whiteBalanceBox, QStringLiteral("Ampul"), QCamera::WhiteBalanceTungsten, balance);

    form->addRow(ReadingTexts::cameraDeviceLabel(), m_deviceBox);
    form->addRow(ReadingTexts::cameraFormatLabel(), m_formatBox);
    form->addRow(ReadingTexts::focusLabel(), m_focusBox);
    form->addRow(ReadingTexts::exposureLabel(), m_exposureBox);
    form->addRow(ReadingTexts::whiteBalanceLabel(), m_whiteBalanceBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the device box is filled, so that adding and preselecting items does
    // not rebuild the formats again and again. The direct call below then fills them once for the
    // preselected camera.
    connect(m_deviceBox, &QComboBox::currentIndexChanged, this, &CameraSettingsDialog::fillFormats);
    fillFormats();
}

void CameraSettingsDialog::fillFormats()
{
    m_formatBox->clear();
    // The entry without data stands for "no format chosen"; chosenSettings() recognises it by its
    // empty list.
    m_formatBox->addItem(QStringLiteral("Kameranın kendi seçimi"));
    const QByteArray id = m_deviceBox->currentData().toByteArray();
    for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
        if (d.id() != id)
            continue;
        QList<QPair<QSize, float>> seen;
        for (const QCameraFormat& f : d.videoFormats()) {
            // A camera can offer the same size and rate in several pixel formats. Only size and
            // rate are stored, so the repeats would be indistinguishable entries.
            const QPair<QSize, float> key{f.resolution(), f.maxFrameRate()};
            if (seen.contains(key))
                continue;
            seen << key;
            // The label rounds the rate to a whole number while the item data keeps the exact one:
            // 29.97 is shown as 30 but stored as 29.97.
            m_formatBox->addItem(QStringLiteral("%1 × %2, %3 kare/sn")
                                     .arg(f.resolution().width())
                                     .arg(f.resolution().height())
                                     .arg(double(f.maxFrameRate()), 0, 'f', 0),
                                 QVariantList{f.resolution(), double(f.maxFrameRate())});
            // The stored rate is a float that went through the settings, hence the tolerant
            // comparison. The stored format is also preselected on another camera that offers it.
            if (f.resolution() == m_initial.resolution &&
                qFuzzyCompare(f.maxFrameRate(), m_initial.frameRate))
                m_formatBox->setCurrentIndex(m_formatBox->count() - 1);
        }
    }
}

CameraSettings CameraSettingsDialog::chosenSettings() const
{
    CameraSettings s;
    s.deviceId = m_deviceBox->currentData().toByteArray();
    const QVariantList format = m_formatBox->currentData().toList();
    // Any other list size means the camera's own choice, and the empty size and rate 0 of a fresh
    // CameraSettings already say that.
    if (format.size() == 2) {
        s.resolution = format[0].toSize();
        s.frameRate = float(format[1].toDouble());
    }
    s.focusMode = m_focusBox->currentData().toInt();
    s.exposureCompensation = float(m_exposureBox->value());
    s.whiteBalanceMode = m_whiteBalanceBox->currentData().toInt();
    return s;
}

void CameraSettingsDialog::accept()
{
    // Saved before the dialog closes, so code reacting to its acceptance can already load the new
    // values.
    chosenSettings().save();
    QDialog::accept();
}
