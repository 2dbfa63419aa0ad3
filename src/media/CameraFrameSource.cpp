// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CameraFrameSource.h"

#include "reading/ReadingTexts.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// A frame older than this means the camera stopped delivering.
constexpr qint64 staleAfterMs = 2500;
// A camera just switched on may take this long to deliver its first frame.
constexpr qint64 warmUpMs = 5000;

// Falls back to the system's default when no id is remembered or that camera is not plugged in;
// the result is null when there is no camera at all.
QCameraDevice chosenDevice(const QByteArray& id)
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    for (const QCameraDevice& d : inputs) {
        if (!id.isEmpty() && d.id() == id)
            return d;
    }
    return QMediaDevices::defaultVideoInput();
}

} // namespace

CameraFrameSource::CameraFrameSource(QObject* parent)
    : FrameSource(parent)
{
}

CameraFrameSource::~CameraFrameSource()
{
    // Releases in the order stop() sets, rather than the reverse order of the members'
    // declaration.
    stop();
}

void CameraFrameSource::applyControls(QCamera& camera, const CameraSettings& settings)
{
    // A negative mode means none was chosen and leaves the camera's own; exposure compensation has
    // no such value and is set wherever supported.
    if (settings.focusMode >= 0 && camera.isFocusModeSupported(QCamera::FocusMode(settings.focusMode)))
        camera.setFocusMode(QCamera::FocusMode(settings.focusMode));
    if (camera.supportedFeatures() & QCamera::Feature::ExposureCompensation)
        camera.setExposureCompensation(settings.exposureCompensation);
    if (settings.whiteBalanceMode >= 0 &&
        camera.isWhiteBalanceModeSupported(QCamera::WhiteBalanceMode(settings.whiteBalanceMode)))
        camera.setWhiteBalanceMode(QCamera::WhiteBalanceMode(settings.whiteBalanceMode));
}

// Can be called again at any time, as it first releases the earlier camera. False means there is
// no camera or an error was reported before start() returned; later errors arrive through
// failed().
bool CameraFrameSource::start()
{
    stop();
    m_failed = false;
    const CameraSettings settings = CameraSettings::load();
    const QCameraDevice device = chosenDevice(settings.deviceId);
    if (device.isNull()) {
        fail(ReadingTexts::noCamera());
        return false;
    }
    m_camera = std::make_unique<QCamera>(device);
    // The first match wins: a frame rate of 0 accepts any format of the right resolution, 30 only
    // one whose maximum is 30. Without a match the camera keeps its default format.
    for (const QCameraFormat& format : device.videoFormats()) {
        if (format.resolution() == settings.resolution &&
            (settings.frameRate <= 0 || qFuzzyCompare(format.maxFrameRate(), settings.frameRate))) {
            m_camera->setCameraFormat(format);
            break;
        }
    }
    applyControls(*m_camera, settings);
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &CameraFrameSource::takeFrame);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error != QCamera::NoError)
            fail(text);
    });
    // The camera taken away while in use.
    auto* devices = new QMediaDevices(m_camera.get());
    // The id of the camera really opened, which after a fallback differs from the remembered one.
    const QByteArray id = device.id();
    connect(devices, &QMediaDevices::videoInputsChanged, this, [this, id] {
        for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
            if (d.id() == id)
                return;
        }
        fail(ReadingTexts::noCamera());
    });
    m_latest = QImage();
    m_sinceStart.start();
    // An invalid timer means "no frame yet", which isWarmingUp() and grabFrame() both rely on.
    m_sinceFrame.invalidate();
    m_camera->start();
    return !m_failed;
}

void CameraFrameSource::stop()
{
    if (m_camera)
        m_camera->stop();
    // The session goes first, since it points to the sink and the camera.
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
    m_latest = QImage();
}

bool CameraFrameSource::isActive() const
{
    return m_camera && m_camera->isActive() && !m_failed;
}

bool CameraFrameSource::isWarmingUp() const
{
    // Ends with the first usable frame, or after 5000 ms without one.
    return m_camera && !m_failed && !m_sinceFrame.isValid() && m_sinceStart.isValid() &&
           m_sinceStart.elapsed() < warmUpMs;
}

QImage CameraFrameSource::grabFrame()
{
    // A frame 2500 ms old is still given, one of 2501 ms is not; previewFrame() has no such limit.
    if (m_failed || !m_sinceFrame.isValid() || m_sinceFrame.elapsed() > staleAfterMs)
        return {};
    return m_latest;
}

void CameraFrameSource::takeFrame(const QVideoFrame& frame)
{
    const QImage image = frame.toImage();
    // A frame that cannot be converted does not restart the clock, so a run of them counts as
    // silence.
    if (image.isNull())
        return;
    m_latest = image;
    m_sinceFrame.start();
}

void CameraFrameSource::fail(const QString& reason)
{
    // One report per start: an unplugged camera may raise both an error and a device change.
    if (m_failed)
        return;
    m_failed = true;
    emit failed(reason);
}
