// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// The camera (or the network camera, or the scanner) a reading station uses and how: remembered on this computer (not in the database,
// which several stations may share), so the reading window opens the same camera next time.
struct CameraSettings {
    QByteArray deviceId; // empty: the system's default camera
    QSize resolution;    // empty: the camera's own choice
    float frameRate = 0; // 0: the camera's own choice
    int focusMode = -1;  // a QCamera::FocusMode, or -1 for the camera's own
    float exposureCompensation = 0;
    int whiteBalanceMode = -1; // a QCamera::WhiteBalanceMode, or -1 for the camera's own
    // Read the camera once a second (for slow computers) instead of as often as a quarter of
    // one processor core allows.
    bool oncePerSecond = false;
    // A phone or a network camera: its stream's address (http://... MJPEG, or rtsp://...).
    QString streamUrl;
    // A document scanner: the SANE device, its resolution and mode ("Gray", "Color", "Lineart").
    QString scannerDevice;
    int scannerDpi = 200;
    QString scannerMode = QStringLiteral("Gray");

    static CameraSettings load();
    void save() const;
};
