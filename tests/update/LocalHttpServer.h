// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 for the update tests: each path answers with a fixed
// response (or a series of them, one per request), a redirect, a body that trickles in, or never
// answers at all.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray location; // a redirect's target
        bool silent = false; // accept the request and never answer
        int trickleMs = 0;   // send the body one byte per so many milliseconds
    };

    LocalHttpServer();

    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString& path) const;
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    void serve(const QString& path, const QByteArray& body)
    {
        m_routes[path] = {Response{200, body, {}, false, 0}};
    }
    // Successive requests get successive responses; the last one repeats.
    void serve(const QString& path, const QList<Response>& responses) { m_routes[path] = responses; }
    void remove(const QString& path) { m_routes.remove(path); }
    QStringList requests() const { return m_requests; }

private:
    void onConnection();
    void answer(QTcpSocket* socket, const QString& path);

    QTcpServer m_server;
    QHash<QString, QList<Response>> m_routes;
    QHash<QString, int> m_hits;
    QStringList m_requests;
};
