// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SmtpClient.h"

#include "report_engine/PreviewTexts.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

namespace {

// EHLO with this computer's name as the server may check it; "localhost" when it has none.
QByteArray helloCommand()
{
    // toAce() gives an empty result for a name it cannot encode, so the fallback covers that as
    // well.
    const QByteArray name = QUrl::toAce(QHostInfo::localHostName());
    return "EHLO " + (name.isEmpty() ? QByteArray("localhost") : name);
}

} // namespace

// One single-shot timer serves the whole dialogue; each command restarts it.
SmtpClient::SmtpClient(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { finish(false, PreviewTexts::mailTimeout().arg((m_settings.timeoutMs + 999) / 1000)); });
}

SmtpClient::~SmtpClient()
{
    // Null until a first send() gets as far as connecting. The socket is a child of this object,
    // so only the connection is dropped here and QObject deletes the rest.
    if (m_socket)
        m_socket->abort();
}

// Resets the state of the previous message and starts connecting; from then on the socket's
// signals drive the dialogue through readReplies() and handleReply(). A call while another message
// is under way is ignored and brings no finished() of its own.
void SmtpClient::send(const Settings& settings, const MailMessage& message)
{
    if (m_busy)
        return;
    m_settings = settings;
    m_message = message;
    m_recipients.clear();
    // The envelope takes bare addresses; the display names appear only in the message's To header.
    for (const QString& to : message.to)
        m_recipients << MailMessage::address(to);
    m_recipient = 0;
    m_buffer.clear();
    m_reply.clear();
    m_authMethods.clear();
    m_startTlsOffered = false;
    m_tlsErrors.clear();
    m_delivered = false;
    m_busy = true;
    m_step = Step::Greeting;

    if (settings.security == Security::None && (!settings.user.isEmpty() || !settings.password.isEmpty())) {
        // Checked before connecting: nothing of the account may leave in clear text.
        QTimer::singleShot(0, this, [this] { finish(false, PreviewTexts::passwordInClear()); });
        return;
    }
    if (settings.security != Security::None && !QSslSocket::supportsSsl()) {
        QTimer::singleShot(0, this, [this] {
            finish(false, PreviewTexts::tlsFailed().arg(QStringLiteral("TLS desteği yok")));
        });
        return;
    }
    // Each message gets a fresh socket, so no connection or TLS state carries over.
    delete m_socket;
    m_socket = new QSslSocket(this);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(settings.caCertificates);
    m_socket->setSslConfiguration(ssl);
    // The certificate must match the host name in the settings. This has to be set before a
    // handshake starts.
    m_socket->setPeerVerifyName(settings.host);
    connect(m_socket, &QSslSocket::readyRead, this, &SmtpClient::readReplies);
    connect(m_socket, &QSslSocket::errorOccurred, this, &SmtpClient::socketFailed);
    // The handshake fails after these; the failure is reported with their texts.
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        QStringList texts;
        for (const QSslError& e : errors)
            texts << e.errorString();
        m_tlsErrors = texts.join(QStringLiteral("; "));
    });
    // With TLS from the first byte the step is still Greeting here, and the client just waits for
    // the server to speak first.
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        if (m_step == Step::StartTls) // the greeting and capabilities start again over TLS
            command(helloCommand(), Step::HelloAgain);
    });
    // A server may close without answering QUIT; once it has accepted the message, that is still a
    // success.
    connect(m_socket, &QSslSocket::disconnected, this, [this] {
        if (m_delivered)
            finish(true);
        else if (m_busy)
            finish(false, PreviewTexts::connectionFailed().arg(QStringLiteral("bağlantı kapandı")));
    });
    // Covers connecting, a direct TLS handshake and the greeting together, as the next restart
    // comes with EHLO.
    m_timer.start(settings.timeoutMs);
    if (settings.security == Security::Tls)
        m_socket->connectToHostEncrypted(settings.host, settings.port);
    else
        m_socket->connectToHost(settings.host, settings.port);
}

void SmtpClient::abort()
{
    if (m_busy)
        finish(false, PreviewTexts::mailCancelled());
}

QString SmtpClient::sendAndWait(const Settings& settings, const MailMessage& message)
{
    SmtpClient client;
    QEventLoop loop;
    QString error;
    connect(&client, &SmtpClient::finished, &loop, [&](bool ok, const QString& text) {
        if (!ok)
            error = text;
        loop.quit();
    });
    client.send(settings, message);
    // If the client already finished inside send(), quit() was called before the loop ran and
    // exec() would wait forever.
    if (client.busy())
        loop.exec();
    return error;
}

// Cuts the byte stream into lines and gathers them into whole replies. A read may end in the
// middle of a line, so the rest stays in m_buffer for the next call.
void SmtpClient::readReplies()
{
    m_buffer += m_socket->readAll();
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n');
        // m_busy is tested on each round because handling a reply may finish the dialogue; later
        // lines are then left alone.
        if (end < 0 || !m_busy)
            return;
        const QString line = QString::fromUtf8(m_buffer.left(end)).trimmed();
        m_buffer.remove(0, end + 1);
        m_reply << line;
        // "250-..." continues the reply, "250 ..." (or a bare "250") ends it.
        if (line.size() > 3 && line[3] == QLatin1Char('-'))
            continue;
        bool number = false;
        const int code = line.left(3).toInt(&number);
        // Emptied before handling, so the next reply starts with a clean list.
        const QStringList lines = std::exchange(m_reply, {});
        // Code 0 stands for a line without a number. It matches no expected code, so every step
        // but Quit treats it as a refusal.
        handleReply(number ? code : 0, lines);
    }
}

// Joins the lines without their code and separator: "550-No such" and "550 user" give "550 No such
// user".
QString SmtpClient::replyText(int code, const QStringList& lines) const
{
    QStringList texts;
    for (const QString& l : lines)
        texts << l.mid(4).trimmed();
    return QStringLiteral("%1 %2").arg(code).arg(texts.join(QLatin1Char(' '))).trimmed();
}

// Sets the step before writing, as the step decides how the next reply is read. The timer restarts
// here, so the time-out applies to each reply and not to the whole dialogue.
void SmtpClient::command(const QByteArray& line, Step next)
{
    m_step = next;
    m_timer.start(m_settings.timeoutMs);
    m_socket->write(line + "\r\n");
}

// The state machine: m_step names what was sent last, and the reply either ends the dialogue or
// triggers the next command. Exactly one command is outstanding at a time, except that the message
// text goes out together with its closing dot.
void SmtpClient::handleReply(int code, const QStringList& lines)
{
    switch (m_step) {
    case Step::Greeting:
        if (code != 220)
            return finish(false, PreviewTexts::mailRejected().arg(replyText(code, lines)));
        return command(helloCommand(), Step::Hello);
    case Step::Hello:
    case Step::HelloAgain:
        if (code != 250)
            return finish(false, PreviewTexts::mailRejected().arg(replyText(code, lines)));
        return afterHello(lines);
    case Step::StartTls:
        if (code != 220)
            return finish(false, PreviewTexts::tlsFailed().arg(replyText(code, lines)));
        // Drops anything received in clear text after the 220, so that it cannot be taken for a
        // reply that came over TLS.
        m_buffer.clear();
        // The next command is sent by the encrypted() handler. The timer started with STARTTLS
        // keeps running and so limits the handshake too.
        m_socket->startClientEncryption();
        return;
    case Step::AuthPlain:
    case Step::AuthPassword:
        if (code != 235)
            return finish(false, PreviewTexts::authFailed().arg(replyText(code, lines)));
        return sendMailFrom();
    case Step::AuthLogin:
        if (code != 334)
            return finish(false, PreviewTexts::authFailed().arg(replyText(code, lines)));
        // AUTH LOGIN asks for user and password in turn, each with a 334, and wants both in
        // base64.
        return command(m_settings.user.toUtf8().toBase64(), Step::AuthUser);
    case Step::AuthUser:
        if (code != 334)
            return finish(false, PreviewTexts::authFailed().arg(replyText(code, lines)));
        return command(m_settings.password.toUtf8().toBase64(), Step::AuthPassword);
    case Step::MailFrom:
        if (code != 250)
            return finish(false, PreviewTexts::mailRejected().arg(replyText(code, lines)));
        // The first recipient; the others follow from the RcptTo step. value() gives an empty
        // address for an empty list, where operator[] would be out of range.
        return command("RCPT TO:<" + m_recipients.value(m_recipient).toUtf8() + '>', Step::RcptTo);
    case Step::RcptTo:
        // 251 means that the server accepts the address and will forward it. Any other code ends
        // the dialogue before DATA, so one refused recipient stops the message for all.
        if (code != 250 && code != 251)
            return finish(false, PreviewTexts::mailRejected().arg(replyText(code, lines)));
        // With three recipients the index goes to 1 and 2, each sending another RCPT, and at 3
        // DATA follows.
        if (++m_recipient < m_recipients.size())
            return command("RCPT TO:<" + m_recipients[m_recipient].toUtf8() + '>', Step::RcptTo);
        return command("DATA", Step::Data);
    case Step::Data: {
        if (code != 354)
            return finish(false, PreviewTexts::mailRejected().arg(replyText(code, lines)));
        // A line that starts with "." gets a second one, so that it does not end the message.
        QByteArray body = m_message.toMime();
        body.replace("\r\n.", "\r\n..");
        if (body.startsWith('.'))
            body.prepend('.');
        // The closing dot must stand on a line of its own, so the text has to end with CR LF.
        if (!body.endsWith("\r\n"))
            body += "\r\n";
        m_socket->write(body);
        // write() only queues the text, so this time-out covers the upload as well as the reply.
        return command(".", Step::Body);
    }
    case Step::Body:
        if (code != 250)
            return finish(false, PreviewTexts::mailRejected().arg(replyText(code, lines)));
        // From here the server has taken the message. Set before QUIT, so that a connection closed
        // in answer to it counts as success.
        m_delivered = true;
        return command("QUIT", Step::Quit);
    // Any reply will do, as the message is already accepted.
    case Step::Quit:
        m_socket->disconnectFromHost();
        return finish(true);
    }
}

void SmtpClient::afterHello(const QStringList& lines)
{
    // Filled anew after each EHLO: what was offered in clear text must not be relied on once TLS
    // is running.
    m_authMethods.clear();
    m_startTlsOffered = false;
    for (const QString& line : lines) {
        // Upper case makes the comparison independent of how the server writes its keywords.
        const QString word = line.mid(4).trimmed().toUpper();
        if (word == QLatin1String("STARTTLS"))
            m_startTlsOffered = true;
        // "250-AUTH PLAIN LOGIN" gives the two methods PLAIN and LOGIN; a bare "AUTH" adds none.
        if (word.startsWith(QLatin1String("AUTH")) && word.size() > 4)
            m_authMethods << word.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // Only after the first EHLO; in HelloAgain the connection is already encrypted. A server
    // without STARTTLS ends the dialogue, with no fallback to clear text.
    if (m_step == Step::Hello && m_settings.security == Security::StartTls) {
        if (!m_startTlsOffered)
            return finish(false, PreviewTexts::startTlsMissing());
        return command("STARTTLS", Step::StartTls);
    }
    authenticate();
}

void SmtpClient::authenticate()
{
    // Without a user name no login is tried, whatever the server offers.
    if (m_settings.user.isEmpty())
        return sendMailFrom();
    if (m_authMethods.contains(QLatin1String("PLAIN"))) {
        // The form PLAIN prescribes: an empty authorization identity, the user and the password,
        // divided by NUL bytes. PLAIN is preferred to LOGIN and needs a single command.
        const QByteArray token = '\0' + m_settings.user.toUtf8() + '\0' + m_settings.password.toUtf8();
        return command("AUTH PLAIN " + token.toBase64(), Step::AuthPlain);
    }
    if (m_authMethods.contains(QLatin1String("LOGIN")))
        return command("AUTH LOGIN", Step::AuthLogin);
    finish(false, PreviewTexts::authUnsupported());
}

void SmtpClient::sendMailFrom()
{
    command("MAIL FROM:<" + MailMessage::address(m_message.from).toUtf8() + '>', Step::MailFrom);
}

void SmtpClient::socketFailed()
{
    // Errors can still arrive after the result was reported, for example while the connection
    // closes.
    if (!m_busy)
        return;
    switch (m_socket->error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return finish(false, PreviewTexts::connectionRefused().arg(m_settings.host).arg(m_settings.port));
    case QAbstractSocket::HostNotFoundError:
        return finish(false, PreviewTexts::hostNotFound().arg(m_settings.host));
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        // The certificate errors collected from sslErrors say more than the socket's general text,
        // so they come first.
        return finish(false, PreviewTexts::tlsFailed().arg(m_tlsErrors.isEmpty() ? m_socket->errorString()
                                                                                 : m_tlsErrors));
    case QAbstractSocket::RemoteHostClosedError:
        if (m_delivered)
            return finish(true);
        [[fallthrough]];
    default:
        finish(false, PreviewTexts::connectionFailed().arg(m_socket->errorString()));
    }
}

// The single exit for success, failure, time-out and cancelling. The m_busy test lets only the
// first caller report, which is why finished() comes once per message.
void SmtpClient::finish(bool ok, const QString& error)
{
    if (!m_busy)
        return;
    // Cleared before abort(), which can emit disconnected() and lead back here.
    m_busy = false;
    m_timer.stop();
    // After a success the socket is left to close by itself.
    if (m_socket && !ok)
        m_socket->abort();
    // The password is kept no longer than the dialogue needs it.
    m_settings.password.clear();
    emit finished(ok, error);
}
