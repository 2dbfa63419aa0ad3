// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/FrameSource.h"

#include <QElapsedTimer>
#include <QImage>
#include <QUrl>

#include <memory>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

// A network camera's RTSP stream (rtsp://...), as some phone apps and most IP cameras offer it,
// played by Qt Multimedia into a video sink. Like a webcam it keeps the newest picture; a stream
// that ends is played again, one that gives nothing is reported as failed.
class PlayerFrameSource : public FrameSource {
    Q_OBJECT
public:
    explicit PlayerFrameSource(const QUrl& url, QObject* parent = nullptr);
    ~PlayerFrameSource() override;

    bool start() override;
    void stop() override;
    bool isActive() const override;
    QImage grabFrame() override;
    QImage previewFrame() const override { return m_latest; }
    bool isWarmingUp() const override;

private:
    void takeFrame(const QVideoFrame& frame);
    void fail();

    QUrl m_url;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaPlayer> m_player;
    QImage m_latest;
    QElapsedTimer m_sinceFrame;
    QElapsedTimer m_sinceStart;
    bool m_failed = false;
};
