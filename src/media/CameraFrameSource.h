// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/CameraSettings.h"
#include "reading/FrameSource.h"

#include <QElapsedTimer>
#include <QImage>

#include <memory>

class QCamera;
class QCameraDevice;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// A webcam through Qt Multimedia: the remembered camera (or the system's default) with its
// remembered format and controls. It keeps the latest frame as it comes, in whatever size and
// shape the camera gives; a camera that stops giving frames, fails or is unplugged is reported.
class CameraFrameSource : public FrameSource {
    Q_OBJECT
public:
    explicit CameraFrameSource(QObject* parent = nullptr);
    ~CameraFrameSource() override;

    bool start() override;
    void stop() override;
    bool isActive() const override;
    QImage grabFrame() override;
    QImage previewFrame() const override { return m_latest; }
    bool isWarmingUp() const override;

    QCamera* camera() const { return m_camera.get(); }
    // Applies the focus, exposure and white balance the camera supports.
    static void applyControls(QCamera& camera, const CameraSettings& settings);

private:
    void takeFrame(const QVideoFrame& frame);
    void fail(const QString& reason);

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    QImage m_latest;
    QElapsedTimer m_sinceFrame;
    QElapsedTimer m_sinceStart;
    bool m_failed = false;
};
