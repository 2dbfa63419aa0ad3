// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MjpegTestServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

// Plays an MJPEG stream over HTTP to a client under test, with the failure chosen at construction.
// The accepted sockets go to serve(), which, unless the behaviour is Silent, sends the response
// header and then leaves further parts to a timer or to flood(), so that sending goes on from the
// event loop. listen() must succeed before url() is of use, since the port is known only then. The
// connection and picture counts belong to the server and run on from one connection to the next.
MjpegTestServer::MjpegTestServer(QList<QByteArray> pictures, Behaviour behaviour, int intervalMs, QObject* parent)
    : QObject(parent)
    , m_pictures(std::move(pictures))
    , m_behaviour(behaviour)
    , m_intervalMs(intervalMs)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

bool MjpegTestServer::listen()
{
    // No port is given, so the system picks a free one and servers running side by side do not
    // clash.
    return m_server.listen(QHostAddress::LocalHost);
}

QUrl MjpegTestServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/video").arg(m_server.serverPort()));
}

void MjpegTestServer::serve(QTcpSocket* socket)
{
    const int connection = ++m_connections;
    // The timers below are children of the socket, so deleting it also ends its stream.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (m_behaviour == Behaviour::Silent)
        return; // the request is read by nobody; the socket stays open until the client gives up
    // The request is not looked at: the stream starts at once, as the apps do.
    socket->write("HTTP/1.0 200 OK\r\nServer: velmora-test\r\nCache-Control: no-cache\r\n"
                  "Content-Type: multipart/x-mixed-replace; boundary=velmoraframe\r\n\r\n");
    const QByteArray partStart = "--velmoraframe\r\nContent-Type: image/jpeg\r\n";
    if ((m_behaviour == Behaviour::HugeLength || m_behaviour == Behaviour::NoBoundary) && connection == 1) {
        socket->write(partStart + (m_behaviour == Behaviour::HugeLength ? "Content-Length: 2147483648\r\n" : "") +
                      "\r\n\xff\xd8");
        flood(socket);
        return;
    }
    if (m_behaviour == Behaviour::StallAfterMiB) {
        // The socket then stays open and silent until the client gives up.
        socket->write(partStart + "Content-Length: 2147483648\r\n\r\n\xff\xd8" + QByteArray(1024 * 1024, 'x'));
        return;
    }
    if (m_behaviour == Behaviour::Undecodable) {
        const QByteArray notAPicture = "\xff\xd8" + QByteArray(1000, 'x') + "\xff\xd9";
        const QByteArray part = partStart + "Content-Length: " + QByteArray::number(notAPicture.size()) + "\r\n\r\n" +
                                notAPicture + "\r\n";
        // This path leaves m_sent alone: picturesSent() stays 0 however many parts go out.
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, part] { socket->write(part); });
        timer->start(m_intervalMs);
        return;
    }
    auto* timer = new QTimer(socket);
    // Counts this connection's pictures only, and is shared so that it outlives this call along
    // with the lambda.
    auto sentHere = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, socket, [this, socket, sentHere, connection] {
        // m_sent picks the picture, so a client that reconnects goes on where the last one
        // stopped. The list must not be empty, or the modulo divides by zero.
        const QByteArray& picture = m_pictures[(m_sent) % m_pictures.size()];
        QByteArray part = "--velmoraframe\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                          QByteArray::number(picture.size()) + "\r\n\r\n" + picture + "\r\n";
        if (m_behaviour == Behaviour::DropMidPicture && connection == 1 && *sentHere == 2) {
            // The third picture only half sent, then the line drops.
            socket->write(part.left(part.size() / 2));
            // abort() throws away unsent data, so the half picture is pushed out first. m_sent is
            // not raised: the next connection gets this picture whole.
            socket->flush();
            socket->abort();
            return;
        }
        socket->write(part);
        ++*sentHere;
        ++m_sent;
    });
    timer->start(m_intervalMs);
}

void MjpegTestServer::flood(QTcpSocket* socket)
{
    const QByteArray filler(64 * 1024, 'x');
    auto topUp = [socket, filler] {
        // Keeps at least 256 KiB queued and never 320 KiB, so memory stays bounded however slowly
        // the client reads.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * filler.size())
            socket->write(filler);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}
