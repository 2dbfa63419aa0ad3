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
// connections and never answer (an app frozen).
class MjpegTestServer : public QObject {
    Q_OBJECT
public:
    enum class Behaviour { Stream, DropMidPicture, Silent };

    MjpegTestServer(QList<QByteArray> pictures, Behaviour behaviour, int intervalMs = 40, QObject* parent = nullptr);

    bool listen();
    QUrl url() const;
    int connections() const { return m_connections; }
    int picturesSent() const { return m_sent; }

private:
    void serve(class QTcpSocket* socket);

    QTcpServer m_server;
    QList<QByteArray> m_pictures;
    Behaviour m_behaviour;
    int m_intervalMs;
    int m_connections = 0;
    int m_sent = 0;
};
