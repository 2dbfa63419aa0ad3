// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CameraSettingsDialog.h"

#include "reading/DocumentScanner.h"
#include "reading/ReadingTexts.h"

#include <QCamera>
#include <QCameraDevice>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>

namespace {

// The value travels as item data, which chosenSettings reads back, so the visible text can be
// reworded freely. The new item is at count() - 1: with 150, 200 and 300 dpi and a saved 200, the
// second call selects index 1. If no value matches, the box stays on its first entry.
void addChoice(QComboBox* box, const QString& text, int value, int current)
{
    box->addItem(text, value);
    if (value == current)
        box->setCurrentIndex(box->count() - 1);
}

} // namespace

// Loads the saved settings once into m_initial and sets the boxes from it. Changes stay in the
// boxes until accept saves them, so Cancel leaves the stored settings as they were.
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
        // A saved camera is matched by its id. The system's default camera is picked only when no
        // id was ever saved, so it does not compete with the saved one.
        if (d.id() == m_initial.deviceId || (m_initial.deviceId.isEmpty() && d.isDefault()))
            m_deviceBox->setCurrentIndex(m_deviceBox->count() - 1);
    }
    // This entry carries no id, so fillFormats finds no matching camera and lists no formats.
    if (inputs.isEmpty()) {
        m_deviceBox->addItem(ReadingTexts::noCamera());
        m_deviceBox->setEnabled(false);
    }
    m_formatBox = new QComboBox(this);
    m_formatBox->setObjectName(QStringLiteral("cameraFormatBox"));
    m_focusBox = new QComboBox(this);
    m_exposureBox = new QDoubleSpinBox(this);
    // The range must be set before the value. A QDoubleSpinBox starts at 0 to 99.99, and a saved
    // -1.5 would be cut to 0. Saved values beyond the limits are clamped: 5 becomes 4.
    m_exposureBox->setRange(-4, 4);
    m_exposureBox->setSingleStep(0.5);
    m_exposureBox->setValue(m_initial.exposureCompensation);
    m_whiteBalanceBox = new QComboBox(this);

    const int focus = m_initial.focusMode;
    // -1 means that the camera's own setting is left alone. Zero could not serve for that, as it
    // is the value of FocusModeAuto, and of WhiteBalanceAuto in the list below.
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

    m_streamUrlEdit = new QLineEdit(m_initial.streamUrl, this);
    m_streamUrlEdit->setObjectName(QStringLiteral("streamUrlEdit"));
    m_streamUrlEdit->setPlaceholderText(QStringLiteral("http://192.168.1.20:8080/video"));
    form->addRow(ReadingTexts::streamUrlLabel(), m_streamUrlEdit);

    m_scannerBox = new QComboBox(this);
    m_scannerBox->setObjectName(QStringLiteral("scannerBox"));
    m_scannerBox->setPlaceholderText(QStringLiteral("Seçilmedi"));
    if (!m_initial.scannerDevice.isEmpty())
        m_scannerBox->addItem(m_initial.scannerDevice, m_initial.scannerDevice);
    auto* findButton = new QPushButton(ReadingTexts::findScannersButton(), this);
    findButton->setObjectName(QStringLiteral("findScannersButton"));
    auto* scannerRow = new QHBoxLayout;
    scannerRow->addWidget(m_scannerBox, 1);
    scannerRow->addWidget(findButton);
    m_scannerDpiBox = new QComboBox(this);
    m_scannerDpiBox->setObjectName(QStringLiteral("scannerDpiBox"));
    for (const int dpi : {150, 200, 300}) {
        addChoice(m_scannerDpiBox, QStringLiteral("%1 dpi").arg(dpi), dpi, m_initial.scannerDpi);
    }
    m_scannerModeBox = new QComboBox(this);
    m_scannerModeBox->setObjectName(QStringLiteral("scannerModeBox"));
    // The two lists run in parallel by index: modes holds the values that are stored, modeNames
    // what the user reads. An entry added to one needs its partner at the same place in the other.
    const QStringList modes{QStringLiteral("Gray"), QStringLiteral("Lineart"), QStringLiteral("Color")};
    const QStringList modeNames{QStringLiteral("Gri tonlamalı (önerilen)"), QStringLiteral("Siyah-beyaz"),
                                QStringLiteral("Renkli")};
    for (int i = 0; i < modes.size(); ++i) {
        m_scannerModeBox->addItem(modeNames[i], modes[i]);
        if (modes[i] == m_initial.scannerMode)
            m_scannerModeBox->setCurrentIndex(i);
    }
    if (DocumentScanner::supported()) {
        form->addRow(ReadingTexts::scannerLabel(), scannerRow);
        form->addRow(ReadingTexts::scannerDpiLabel(), m_scannerDpiBox);
        form->addRow(ReadingTexts::scannerModeLabel(), m_scannerModeBox);
    } else {
        // Without scanner support the widgets are hidden, not deleted, because chosenSettings
        // still reads their data. Left visible, they would be drawn over the form, since no layout
        // places them.
        for (QWidget* w : {static_cast<QWidget*>(m_scannerBox), static_cast<QWidget*>(findButton),
                           static_cast<QWidget*>(m_scannerDpiBox), static_cast<QWidget*>(m_scannerModeBox)})
            w->hide();
        // The row was never added to the form, so nothing else owns it. Deleting a layout leaves
        // its widgets alive; they belong to the dialog.
        delete scannerRow;
    }
    connect(findButton, &QPushButton::clicked, this, &CameraSettingsDialog::findScanners);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the device box is filled, so that adding cameras does not trigger a
    // refill for each change of index. The direct call below then fills the formats once for the
    // camera selected at the start.
    connect(m_deviceBox, &QComboBox::currentIndexChanged, this, &CameraSettingsDialog::fillFormats);
    fillFormats();
}

// Rebuilds the format list for the camera now selected. The cameras are queried again and matched
// by id, as the device box stores only the id and not the device itself.
void CameraSettingsDialog::fillFormats()
{
    m_formatBox->clear();
    m_formatBox->addItem(QStringLiteral("Kameranın kendi seçimi"));
    const QByteArray id = m_deviceBox->currentData().toByteArray();
    for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
        if (d.id() != id)
            continue;
        // A camera may offer the same size and rate in several pixel formats. Only size and rate
        // are shown and stored, so 1920 × 1080 at 30 offered twice gives one entry.
        QList<QPair<QSize, float>> seen;
        for (const QCameraFormat& f : d.videoFormats()) {
            const QPair<QSize, float> key{f.resolution(), f.maxFrameRate()};
            if (seen.contains(key))
                continue;
            seen << key;
            // The label rounds the rate while the item data keeps it exact: 29.97 reads as 30 but
            // is stored as 29.97.
            m_formatBox->addItem(QStringLiteral("%1 × %2, %3 kare/sn")
                                     .arg(f.resolution().width())
                                     .arg(f.resolution().height())
                                     .arg(double(f.maxFrameRate()), 0, 'f', 0),
                                 QVariantList{f.resolution(), double(f.maxFrameRate())});
            // The rate is a float that has been through storage, so it is compared with a
            // tolerance instead of for exact equality.
            if (f.resolution() == m_initial.resolution &&
                qFuzzyCompare(f.maxFrameRate(), m_initial.frameRate))
                m_formatBox->setCurrentIndex(m_formatBox->count() - 1);
        }
    }
}

void CameraSettingsDialog::findScanners()
{
    // Network scanners answer slowly: the search may take a few seconds.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The search blocks the window until it returns. Override cursors are stacked, so the restore
    // must follow each set, or the wait cursor would stay on for the whole application.
    const QList<DocumentScanner::Device> devices = DocumentScanner::devices();
    QGuiApplication::restoreOverrideCursor();
    const QString chosen = m_scannerBox->currentData().toString();
    m_scannerBox->clear();
    for (const DocumentScanner::Device& d : devices) {
        // The name in brackets tells apart two devices with the same description; without a
        // description the name stands alone. The item data is the bare name in both cases.
        m_scannerBox->addItem(d.description.isEmpty() ? d.name : d.description + QStringLiteral(" (") + d.name + u')',
                              d.name);
        if (d.name == chosen)
            m_scannerBox->setCurrentIndex(m_scannerBox->count() - 1);
    }
    if (devices.isEmpty())
        m_scannerBox->addItem(ReadingTexts::noScannerFound());
}

// Collects the boxes into a settings object without saving it. It starts from a copy of m_initial,
// so a new setting that has no box here is carried through unchanged.
CameraSettings CameraSettingsDialog::chosenSettings() const
{
    // What this window does not show (the reading pace) stays as it was.
    CameraSettings s = m_initial;
    s.deviceId = m_deviceBox->currentData().toByteArray();
    const QVariantList format = m_formatBox->currentData().toList();
    if (format.size() == 2) {
        s.resolution = format[0].toSize();
        s.frameRate = float(format[1].toDouble());
    }
    s.focusMode = m_focusBox->currentData().toInt();
    s.exposureCompensation = float(m_exposureBox->value());
    s.whiteBalanceMode = m_whiteBalanceBox->currentData().toInt();
    // Spaces picked up when an address is pasted would otherwise become part of it.
    s.streamUrl = m_streamUrlEdit->text().trimmed();
    s.scannerDevice = m_scannerBox->currentData().toString();
    s.scannerDpi = m_scannerDpiBox->currentData().toInt();
    s.scannerMode = m_scannerModeBox->currentData().toString();
    return s;
}

// Saves before the dialog closes, so code that runs on the accepted signal or after exec can load
// the new settings.
void CameraSettingsDialog::accept()
{
    chosenSettings().save();
    QDialog::accept();
}
