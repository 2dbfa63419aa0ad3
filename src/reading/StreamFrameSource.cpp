// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StreamFrameSource.h"

#include "ReadingTexts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

StreamFrameSource::StreamFrameSource(const QUrl& url, QObject* parent)
    : FrameSource(parent)
    , m_url(url)
    , m_network(new QNetworkAccessManager(this))
    , m_watchdog(new QTimer(this))
{
    m_watchdog->setInterval(250);
    connect(m_watchdog, &QTimer::timeout, this, &StreamFrameSource::watch);
}

StreamFrameSource::~StreamFrameSource()
{
    stop();
}

bool StreamFrameSource::handles(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void StreamFrameSource::setTimeouts(int stallMs, int failMs)
{
    m_stallMs = stallMs;
    m_failMs = failMs;
}

bool StreamFrameSource::start()
{
    stop();
    if (!handles(m_url))
        return false;
    m_active = true;
    m_failed = false;
    m_latestJpeg.clear();
    m_decoded = QImage();
    m_decodedSerial = -1;
    m_received = 0;
    m_reconnects = 0;
    m_mostBuffered = 0;
    m_stream.reset();
    m_sincePicture.start();
    m_sinceDecoded.start();
    connectStream();
    m_watchdog->start();
    return true;
}

void StreamFrameSource::stop()
{
    m_active = false;
    m_watchdog->stop();
    dropStream();
}

void StreamFrameSource::connectStream()
{
    dropStream();
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Accept", "multipart/x-mixed-replace, image/jpeg, */*");
    m_mostBuffered = std::max(m_mostBuffered, m_stream.mostBuffered());
    m_stream.reset();
    m_stream.setBoundary({});
    m_headersSeen = false;
    m_sinceConnect.start();
    m_reply = m_network->get(request);
    // What the reply holds is bounded too: beyond this it stops taking from the network until read.
    m_reply->setReadBufferSize(readChunk);
    connect(m_reply, &QNetworkReply::readyRead, this, &StreamFrameSource::readStream);
    connect(m_reply, &QNetworkReply::finished, this, &StreamFrameSource::streamEnded);
}

void StreamFrameSource::dropStream()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void StreamFrameSource::readStream()
{
    if (!m_reply)
        return;
    if (!m_headersSeen) {
        m_headersSeen = true;
        const QByteArray type = m_reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        m_stream.setBoundary(MjpegStream::boundaryOf(type));
    }
    const QList<QByteArray> pictures = m_stream.feed(m_reply->readAll());
    if (m_stream.overflowed()) {
        // A part too large to be a picture: dropped, and opened again at the watchdog's next look
        // as a stream that ended. The pictures it brought before are kept.
        dropStream();
        m_mostBuffered = std::max(m_mostBuffered, m_stream.mostBuffered());
        m_stream.reset();
    }
    if (pictures.isEmpty())
        return;
    m_latestJpeg = pictures.last(); // older ones are passed over: only the newest matters
    m_received += int(pictures.size());
    m_sincePicture.start();
}

void StreamFrameSource::streamEnded()
{
    // A stream that ended (the app closed, the network dropped, a server that sends one picture a
    // request) is opened again at the watchdog's next look.
    if (m_reply) {
        readStream();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

void StreamFrameSource::watch()
{
    if (!m_active || m_failed)
        return;
    // Pictures that arrive but are never asked for are decoded now and then, to know that they are
    // pictures at all: a stream of parts that cannot be decoded gives no picture.
    if (m_sinceDecoded.elapsed() > m_stallMs && m_decodedSerial != m_received)
        previewFrame();
    if (m_sinceDecoded.elapsed() > m_failMs) {
        m_failed = true;
        m_watchdog->stop();
        dropStream();
        emit failed(ReadingTexts::streamFailure());
        return;
    }
    // Ended, or connected and silent for too long: open it again (not more than once a second).
    const bool silent = m_sincePicture.elapsed() > m_stallMs && m_sinceConnect.elapsed() > m_stallMs;
    if ((!m_reply && m_sinceConnect.elapsed() > 1000) || silent) {
        ++m_reconnects;
        connectStream();
    }
}

QImage StreamFrameSource::previewFrame() const
{
    if (m_latestJpeg.isEmpty())
        return {};
    if (m_decodedSerial != m_received) {
        QImage picture = QImage::fromData(m_latestJpeg, "JPG");
        // A picture cut off or damaged in the stream: the last good one stays.
        if (!picture.isNull()) {
            m_decoded = picture.convertToFormat(QImage::Format_RGB888);
            m_sinceDecoded.start();
        }
        m_decodedSerial = m_received;
    }
    return m_decoded;
}

QImage StreamFrameSource::grabFrame()
{
    // A stalled stream's last picture may show a sheet long taken away: it is not read again.
    if (!m_active || m_failed || m_sincePicture.elapsed() > m_stallMs)
        return {};
    return previewFrame();
}

bool StreamFrameSource::isWarmingUp() const
{
    // Connecting, or opening a dropped stream again: no picture yet is not a failure.
    return m_active && !m_failed && (m_latestJpeg.isEmpty() || m_sincePicture.elapsed() > m_stallMs);
}
