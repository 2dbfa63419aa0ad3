// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CameraSettings.h"

#include <QSettings>

// A key that was never stored yields the default given here, or an empty value where none is
// given, so a first start works without any settings.
CameraSettings CameraSettings::load()
{
    QSettings s(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    s.beginGroup(QStringLiteral("Kamera"));
    CameraSettings c;
    c.deviceId = s.value(QStringLiteral("Aygit")).toByteArray();
    c.resolution = s.value(QStringLiteral("Cozunurluk")).toSize();
    c.frameRate = s.value(QStringLiteral("KareHizi"), 0).toFloat();
    // The explicit -1 matters: a missing key would otherwise read as 0, which is QCamera's
    // automatic mode and not "the camera's own". The same holds for the white balance.
    c.focusMode = s.value(QStringLiteral("Odak"), -1).toInt();
    c.exposureCompensation = s.value(QStringLiteral("Pozlama"), 0).toFloat();
    c.whiteBalanceMode = s.value(QStringLiteral("BeyazDengesi"), -1).toInt();
    c.oncePerSecond = s.value(QStringLiteral("SaniyedeBir"), false).toBool();
    c.streamUrl = s.value(QStringLiteral("AgKamerasi")).toString();
    c.scannerDevice = s.value(QStringLiteral("Tarayici")).toString();
    // These defaults repeat the initialisers in the struct, which load() overwrites; change both
    // together.
    c.scannerDpi = s.value(QStringLiteral("TarayiciCozunurluk"), 200).toInt();
    c.scannerMode = s.value(QStringLiteral("TarayiciKip"), QStringLiteral("Gray")).toString();
    return c;
}

// The names, the group and the keys must match those in load() exactly, since a mismatch would
// silently read back as a default.
void CameraSettings::save() const
{
    QSettings s(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    s.beginGroup(QStringLiteral("Kamera"));
    s.setValue(QStringLiteral("Aygit"), deviceId);
    s.setValue(QStringLiteral("Cozunurluk"), resolution);
    s.setValue(QStringLiteral("KareHizi"), frameRate);
    s.setValue(QStringLiteral("Odak"), focusMode);
    s.setValue(QStringLiteral("Pozlama"), exposureCompensation);
    s.setValue(QStringLiteral("BeyazDengesi"), whiteBalanceMode);
    s.setValue(QStringLiteral("SaniyedeBir"), oncePerSecond);
    s.setValue(QStringLiteral("AgKamerasi"), streamUrl);
    s.setValue(QStringLiteral("Tarayici"), scannerDevice);
    s.setValue(QStringLiteral("TarayiciCozunurluk"), scannerDpi);
    s.setValue(QStringLiteral("TarayiciKip"), scannerMode);
}
