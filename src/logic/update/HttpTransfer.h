// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One GET request, run asynchronously on the caller's thread. It hands its status line and
// progress to whoever listens and ends in one of three states: finished (the body is in
// `body()`), canceled (a network or protocol error, or `cancel()`), or failed (our own refusal:
// too large, or redirected to another scheme or host; `errorText()` says why).
class HttpTransfer : public QObject {
    Q_OBJECT
public:
    enum class State { None, Busy, Finished, Failed, Canceled };

    HttpTransfer(QNetworkAccessManager* network, const QUrl& url, QObject* parent = nullptr);
    ~HttpTransfer() override;

    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    // The whole transfer must end within this time (0: no overall limit; a stalled connection is
    // still given up after the inactivity limit). Set during a transfer, it counts from then.
    void setTimeLimit(int ms);
    void setInactivityLimit(int ms) { m_inactivityMs = ms; }

    void start();
    void cancel();

    State state() const { return m_state; }
    QUrl url() const { return m_url; }
    QByteArray body() const { return m_body; }
    QString errorText() const { return m_error; }

signals:
    void statusChanged(const QString& text);
    void progress(qint64 received, qint64 total);
    void ended(HttpTransfer::State state);

private:
    void onRedirected(const QUrl& target);
    void onProgress(qint64 received, qint64 total);
    void onFinished();
    void fail(const QString& text);
    void end(State state);
    void armDeadline();

    QNetworkAccessManager* m_network;
    QUrl m_url;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_deadline = nullptr;
    qint64 m_maxBytes = 0;
    int m_timeLimitMs = 0;
    int m_inactivityMs = 30000;
    State m_state = State::None;
    QByteArray m_body;
    QString m_error;
};
