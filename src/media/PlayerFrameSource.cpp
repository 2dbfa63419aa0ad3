// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayerFrameSource.h"

#include "reading/ReadingTexts.h"

#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// A picture older than this means the stream stopped; a stream just opened may take the longer
// time to give its first (a network camera buffers a second or two).
constexpr qint64 streamStaleMs = 2500;
constexpr qint64 streamWarmUpMs = 8000;

} // namespace

PlayerFrameSource::PlayerFrameSource(const QUrl& url, QObject* parent)
    : FrameSource(parent)
    , m_url(url)
{
}

PlayerFrameSource::~PlayerFrameSource()
{
    stop();
}

bool PlayerFrameSource::start()
{
    stop();
    m_failed = false;
    m_sink = std::make_unique<QVideoSink>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setVideoOutput(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &PlayerFrameSource::takeFrame);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            fail();
    });
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            fail();
        else if (status == QMediaPlayer::EndOfMedia && !m_failed)
            m_player->play(); // a dropped stream is opened again
    });
    m_latest = QImage();
    m_sinceFrame.invalidate();
    m_sinceStart.start();
    m_player->setSource(m_url);
    m_player->play();
    return !m_failed;
}

void PlayerFrameSource::stop()
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
    m_player.reset();
    m_sink.reset();
    m_latest = QImage();
}

bool PlayerFrameSource::isActive() const
{
    return m_player && !m_failed;
}

bool PlayerFrameSource::isWarmingUp() const
{
    return m_player && !m_failed && !m_sinceFrame.isValid() && m_sinceStart.elapsed() < streamWarmUpMs;
}

QImage PlayerFrameSource::grabFrame()
{
    // A null picture after the warm-up is the stream's failure, as for a webcam.
    if (m_failed || !m_sinceFrame.isValid() || m_sinceFrame.elapsed() > streamStaleMs)
        return {};
    return m_latest;
}

void PlayerFrameSource::takeFrame(const QVideoFrame& frame)
{
    const QImage image = frame.toImage();
    if (image.isNull())
        return;
    m_latest = image;
    m_sinceFrame.start();
}

void PlayerFrameSource::fail()
{
    if (m_failed)
        return;
    m_failed = true;
    emit failed(ReadingTexts::streamFailure());
}
