// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

// Answers HTTP requests on the local machine from a table of prepared responses. A connection's
// bytes are gathered until the request head is complete, then its path is logged and looked up,
// and the reply is sent at once, byte by byte, or not at all. Everything runs on the event loop,
// so a test must keep it turning while it waits.
LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system choose a free one, which port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

QUrl LocalHttpServer::url(const QString& path) const
{
    return QUrl(base() + path);
}

void LocalHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // Shared with the handler because a request head may arrive in several pieces.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            buffer->remove(0, end + 4);
            answer(socket, QString::fromLatin1(requestLine.value(1)));
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::answer(QTcpSocket* socket, const QString& path)
{
    m_requests << path;
    Response r{404, "not found", {}, false, 0};
    if (m_routes.contains(path)) {
        const QList<Response>& series = m_routes[path];
        const int hit = m_hits[path]++;
        // With three responses, hits 0, 1, 2 and 3 get entries 0, 1, 2 and 2.
        r = series.value(qMin(hit, int(series.size()) - 1));
    }
    if (r.silent)
        return;
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(r.status) + (r.status == 200 ? " OK" : " Other") + "\r\n";
    if (!r.location.isEmpty())
        head += "Location: " + r.location + "\r\n";
    head += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(r.body.size()) +
            "\r\nConnection: close\r\n\r\n";
    if (r.trickleMs <= 0) {
        socket->write(head + r.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    // Owned by the socket, so a client that hangs up ends the trickle too.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = r.body] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(r.trickleMs);
}
