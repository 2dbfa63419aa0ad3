// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FrameSource.h"
#include "MjpegStream.h"

#include <QElapsedTimer>
#include <QImage>
#include <QUrl>

#include <algorithm>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// A phone or a network camera as the camera: the MJPEG stream at an http:// address, as the
// common phone webcam apps serve it. Only the newest picture is kept, and decoded only when the
// reading or the preview asks for it. A stream that drops is opened again; one that gives no
// picture for a while, or never gives one, is reported as failed.
class StreamFrameSource : public FrameSource {
    Q_OBJECT
public:
    explicit StreamFrameSource(const QUrl& url, QObject* parent = nullptr);
    ~StreamFrameSource() override;

    // An address this source can open (http or https).
    static bool handles(const QUrl& url);

    bool start() override;
    void stop() override;
    bool isActive() const override { return m_active; }
    QImage grabFrame() override;
    QImage previewFrame() const override;
    bool isWarmingUp() const override;

    int picturesReceived() const { return m_received; }
    int reconnects() const { return m_reconnects; }
    // The most of the stream held at once waiting for a picture's end, since the start.
    qsizetype mostBuffered() const { return std::max(m_mostBuffered, m_stream.mostBuffered()); }

    // No picture for stallMs: the stream is opened again; no picture that decodes for failMs since
    // the last (or since the start), however much else arrived: the source has failed. By default
    // 2.5 s and 8 s.
    void setTimeouts(int stallMs, int failMs);

private:
    // The most the network reply holds before it is read.
    static constexpr qint64 readChunk = 1024 * 1024;

    void connectStream();
    void dropStream();
    void readStream();
    void streamEnded();
    void watch();

    QUrl m_url;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    QTimer* m_watchdog = nullptr;
    MjpegStream m_stream;
    bool m_active = false;
    bool m_failed = false;
    bool m_headersSeen = false;
    QByteArray m_latestJpeg;
    int m_received = 0;
    int m_reconnects = 0;
    qsizetype m_mostBuffered = 0; // over the openings before the present one
    mutable int m_decodedSerial = -1;
    mutable QImage m_decoded;
    QElapsedTimer m_sincePicture; // since the last picture, or since the start
    mutable QElapsedTimer m_sinceDecoded; // since the last picture that decoded, or since the start
    QElapsedTimer m_sinceConnect;
    int m_stallMs = 2500;
    int m_failMs = 8000;
};
