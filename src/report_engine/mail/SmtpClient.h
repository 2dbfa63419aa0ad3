// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MailMessage.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QTimer>

class QSslSocket;

// Sends one message to an SMTP server: plain, STARTTLS (usually port 587) or TLS from the first
// byte (port 465), with AUTH PLAIN or LOGIN when a user name is given. Asynchronous: finished()
// comes once, with a Turkish error text on failure. A password is never sent over a connection
// that is not encrypted. Every reply is awaited at most `timeoutMs`.
class SmtpClient : public QObject {
    Q_OBJECT
public:
    enum class Security { None, StartTls, Tls };
    struct Settings {
        QString host;
        quint16 port = 587;
        Security security = Security::StartTls;
        QString user;
        QString password;
        int timeoutMs = 60000;
        // Trusted besides the system's authorities (a school's own server with its own certificate).
        QList<QSslCertificate> caCertificates;
    };

    explicit SmtpClient(QObject* parent = nullptr);
    ~SmtpClient() override;

    void send(const Settings& settings, const MailMessage& message);
    void abort();
    bool busy() const { return m_busy; }

    // Sends and runs a local event loop until the client finishes; the error text, empty on success.
    static QString sendAndWait(const Settings& settings, const MailMessage& message);

signals:
    void finished(bool ok, const QString& error);

private:
    enum class Step {
        Greeting,
        Hello,
        StartTls,
        HelloAgain,
        AuthPlain,
        AuthLogin,
        AuthUser,
        AuthPassword,
        MailFrom,
        RcptTo,
        Data,
        Body,
        Quit
    };

    void readReplies();
    void handleReply(int code, const QStringList& lines);
    void afterHello(const QStringList& lines);
    void authenticate();
    void sendMailFrom();
    void command(const QByteArray& line, Step next);
    void socketFailed();
    void finish(bool ok, const QString& error = {});
    QString replyText(int code, const QStringList& lines) const;

    Settings m_settings;
    MailMessage m_message;
    QStringList m_recipients;
    int m_recipient = 0;
    QSslSocket* m_socket = nullptr;
    QTimer m_timer;
    QByteArray m_buffer;
    QStringList m_reply;
    QStringList m_authMethods;
    bool m_startTlsOffered = false;
    QString m_tlsErrors;
    bool m_delivered = false;
    bool m_busy = false;
    Step m_step = Step::Greeting;
};
