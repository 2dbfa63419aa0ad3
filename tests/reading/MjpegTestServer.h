// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

// A phone webcam app as the tests need it: an MJPEG stream over HTTP on 127.0.0.1, serving the
// given JPEG pictures in turn (multipart/x-mixed-replace, each part with its Content-Length). It
// can also stop in the middle of a picture on its first connection (a dropped Wi-Fi), or accept
// connections and never answer (an app frozen). And it can be hostile: on its first connection a
// part claiming 2 GiB followed by bytes without end (HugeLength), or a part without a length whose
// boundary never comes (NoBoundary), the pictures following on the next connections; on every
// connection a part claiming 2 GiB that stops after 1 MiB (StallAfterMiB); or parts that look like
// JPEGs but cannot be decoded, without end (Undecodable).
class MjpegTestServer : public QObject {
    Q_OBJECT
public:
    enum class Behaviour { Stream, DropMidPicture, Silent, HugeLength, NoBoundary, StallAfterMiB, Undecodable };
    Q_ENUM(Behaviour)

    MjpegTestServer(QList<QByteArray> pictures, Behaviour behaviour, int intervalMs = 40, QObject* parent = nullptr);

    bool listen();
    QUrl url() const;
    int connections() const { return m_connections; }
    int picturesSent() const { return m_sent; }

private:
    void serve(class QTcpSocket* socket);
    // Writes filler whenever the client has taken what was written, until it goes away.
    static void flood(QTcpSocket* socket);

    QTcpServer m_server;
    QList<QByteArray> m_pictures;
    Behaviour m_behaviour;
    int m_intervalMs;
    int m_connections = 0;
    int m_sent = 0;
};
