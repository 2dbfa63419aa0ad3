// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PdfText.h"
#include "ReportBuilder.h"
#include "report_engine/Exporters.h"
#include "report_engine/PreviewTexts.h"
#include "report_engine/mail/ReportMailer.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace testing;

// Reports sent by e-mail to a real SMTP server on 127.0.0.1 (aiosmtpd), read back with Python's own
// e-mail parser; and the failures a user meets, each with its own message.
class TestReportMail : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; if it fails, Qt Test runs none of them.
    void initTestCase();
    // Runs after every test and after every data row, so each one can start a server of its own.
    void cleanup();
    void sendsTheReportAsAnAttachment();
    void securedConnections_data();
    void securedConnections();
    void failuresSayWhatWentWrong();

private:
    // Starts the server with `options`; its port, 0 when it did not start.
    quint16 startSink(const QStringList& options = {});
    // Content of a file the server wrote to the current inbox. A missing file reads as empty,
    // which the tests use to show that nothing was delivered.
    QByteArray received(const QString& name) const;

    QString m_python;
    QTemporaryDir m_dir;
    // Set anew by each startSink, so message numbers begin at 1 and files of an earlier test are
    // not mistaken for new ones.
    QString m_inbox;
    QString m_cert, m_key;
    std::unique_ptr<QProcess> m_sink;
};

namespace {

// A small report with one row per name. The colon and slash in the title cannot stand in every
// file name, which the attachment name is checked for, and the Turkish letters test the text on
// its way through mail and PDF.
ReportDocument classList()
{
    ReportTemplate t;
    t.name = QStringLiteral("Sınıf Listesi: 9/A");
    t.datasets << DatasetDef{QStringLiteral("D"), {"Ad"}, {}};
    Band data = band(BandKind::Data, QStringLiteral("Veri"), 50,
                     {text(QStringLiteral("Ad"), QStringLiteral("[D.\"Ad\"]"), QRect(0, 0, 800, 50))});
    // Ties the band to the dataset by name; it must equal the name in DatasetDef and in the text's
    // expression.
    data.dataset = QStringLiteral("D");
    t.bands << data;
    QVector<QVector<QVariant>> values;
    for (const char* name : {"Çağla Işık", "Ömer Güneş", "Şule Doğan"})
        values.append({QString::fromUtf8(name)});
    return ReportFiller(t, {rows({"Ad"}, values)}).fill();
}

MailSettings settingsFor(quint16 port, SmtpClient::Security security)
{
    MailSettings m;
    // The name, not the address, because the test certificate is issued for localhost and a
    // secured connection checks the host against it.
    m.host = QStringLiteral("localhost");
    m.port = port;
    m.security = security;
    m.from = QStringLiteral("Ayşe Öğretmen <ayse@okul.k12.tr>");
    // Two recipients in the two accepted forms, a bare address and one with a display name,
    // separated by a semicolon.
    m.to = QStringLiteral("mudur@okul.k12.tr; Veli Bey <veli@ornek.com.tr>");
    m.subject = QStringLiteral("9/A sınıfının sınav sonuçları — ilk dönem");
    // The line holding only a full stop is deliberate: in SMTP it ends the message, so the sender
    // has to escape it or the rest of the body would be lost.
    m.body = QStringLiteral("Merhaba,\n\nSonuçlar ektedir.\n.\nİyi çalışmalar.");
    return m;
}

} // namespace

void TestReportMail::initTestCase()
{
    // Takes the first interpreter that can import aiosmtpd. One that is missing fails to start,
    // waitForFinished returns false and the next is tried.
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0) {
            m_python = candidate;
            break;
        }
    }
    QVERIFY2(!m_python.isEmpty(), "python3 with aiosmtpd (Debian: python3-aiosmtpd) is needed");
    // A self-signed certificate for "localhost", trusted by the tests that pass it on.
    m_cert = m_dir.filePath(QStringLiteral("cert.pem"));
    m_key = m_dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    // With -nodes the key is written without a passphrase, so the server can load it unattended.
    // The subjectAltName is what the host name is checked against.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
                   "-addext", "subjectAltName=DNS:localhost", "-keyout", m_key, "-out", m_cert});
    QVERIFY(openssl.waitForFinished(60000));
    QVERIFY2(QFile::exists(m_cert), openssl.readAllStandardError().constData());
}

void TestReportMail::cleanup()
{
    if (m_sink) {
        // The process must have ended before the object is destroyed; killing it is enough, as the
        // server holds nothing the next test needs.
        m_sink->kill();
        m_sink->waitForFinished(5000);
        m_sink.reset();
    }
}

// The server gets the inbox folder first, then the options, and prints its port as the first line
// of its output. A process that does not start, ends early, stays silent for 20 seconds or prints
// something other than a number gives 0.
quint16 TestReportMail::startSink(const QStringList& options)
{
    m_inbox = m_dir.filePath(QStringLiteral("inbox-%1").arg(QDateTime::currentMSecsSinceEpoch()));
    QDir().mkpath(m_inbox);
    m_sink = std::make_unique<QProcess>();
    // Error output goes straight to the test's own, which leaves standard output to the port line
    // alone.
    m_sink->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_sink->start(m_python, QStringList{QStringLiteral(VELMORA_SMTP_SINK), m_inbox} + options);
    if (!m_sink->waitForStarted(10000))
        return 0;
    // Output may arrive in pieces, so it waits until a whole line is there; reading earlier could
    // cut the port number short.
    while (!m_sink->canReadLine())
        if (!m_sink->waitForReadyRead(20000))
            return 0;
    return quint16(m_sink->readLine().trimmed().toUInt());
}

QByteArray TestReportMail::received(const QString& name) const
{
    QFile f(QDir(m_inbox).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestReportMail::sendsTheReportAsAnAttachment()
{
    const quint16 port = startSink();
    QVERIFY(port);
    const ReportDocument doc = classList();
    const MailSettings settings = settingsFor(port, SmtpClient::Security::None);
    // An empty string means the message was sent; otherwise the text is the error shown to the
    // user.
    QCOMPARE(ReportMailer::send(doc, settings, settings.client(QString())), QString());

    // The envelope holds the sender and then each recipient, as bare addresses: the display names
    // belong in the headers only.
    QCOMPARE(QString::fromUtf8(received(QStringLiteral("envelope-1.txt"))),
             QStringLiteral("ayse@okul.k12.tr\nmudur@okul.k12.tr\nveli@ornek.com.tr"));
    QCOMPARE(QString::fromUtf8(received(QStringLiteral("subject-1.txt"))), settings.subject);
    // Trimmed because the transfer may leave a line end after the last line; the full stop on its
    // own line must have survived.
    QCOMPARE(QString::fromUtf8(received(QStringLiteral("body-1.txt"))).trimmed(), settings.body);
    // The file name comes from the title; the attachment is the report's PDF.
    QCOMPARE(QString::fromUtf8(received(QStringLiteral("attachment-1-1.name"))),
             QStringLiteral("Sınıf Listesi_ 9_A.pdf"));
    const QString attached = m_dir.filePath(QStringLiteral("attached.pdf"));
    QFile out(attached);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(received(QStringLiteral("attachment-1-1.bin")));
    out.close();
    const QString direct = m_dir.filePath(QStringLiteral("direct.pdf"));
    QString error;
    QVERIFY(exportPdf(doc, direct, &error));
    QVERIFY(pdfText(attached).contains("Şule Doğan"));
    // The text is compared, not the bytes, because a PDF can carry the time it was made.
    QCOMPARE(pdfText(attached), pdfText(direct));

    // Another exporter on request: the CSV attachment is byte for byte the exporter's file.
    MailSettings csv = settings;
    // The second message to the same server, hence attachment-2-1 below. The direct export must
    // use the encoding the mailer uses, or the bytes differ.
    csv.format = QStringLiteral("csv");
    QCOMPARE(ReportMailer::send(doc, csv, csv.client(QString())), QString());
    QVERIFY(exportCsv(doc, m_dir.filePath(QStringLiteral("direct.csv")), TextEncoding::Windows1254, &error));
    QFile direct2(m_dir.filePath(QStringLiteral("direct.csv")));
    QVERIFY(direct2.open(QIODevice::ReadOnly));
    QCOMPARE(received(QStringLiteral("attachment-2-1.bin")), direct2.readAll());
}

void TestReportMail::securedConnections_data()
{
    QTest::addColumn<QStringList>("serverMode");
    QTest::addColumn<int>("security");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("errorStart"); // empty: delivered

    // The security mode travels through the table as an int and is cast back in the test.
    const int startTls = int(SmtpClient::Security::StartTls), tls = int(SmtpClient::Security::Tls);
    // Keeps what stands before the first placeholder of the message, as the part filled in at run
    // time depends on the server or the TLS library.
    const QString failedAuth = PreviewTexts::authFailed().section('%', 0, 0);
    const QString failedTls = PreviewTexts::tlsFailed().section('%', 0, 0);
    const QStringList startTlsServer{"--starttls"};
    QTest::newRow("STARTTLS, AUTH PLAIN") << startTlsServer << startTls << true << "gizli şifre"
                                          << "";
    QTest::newRow("STARTTLS, AUTH LOGIN")
        << QStringList{"--starttls", "--login-only"} << startTls << true << "gizli şifre"
        << "";
    QTest::newRow("TLS from the start") << QStringList{"--tls"} << tls << true << "gizli şifre"
                                        << "";
    QTest::newRow("wrong password") << startTlsServer << startTls << true << "yanlış" << failedAuth;
    QTest::newRow("wrong password, AUTH LOGIN")
        << QStringList{"--starttls", "--login-only"} << startTls << true << "yanlış" << failedAuth;
    QTest::newRow("certificate not trusted")
        << startTlsServer << startTls << false << "gizli şifre" << failedTls;
}

void TestReportMail::securedConnections()
{
    QFETCH(QStringList, serverMode);
    QFETCH(int, security);
    QFETCH(bool, trusted);
    QFETCH(QString, password);
    QFETCH(QString, errorStart);
    // The first mode option takes the certificate and key right after it, so they are placed there
    // and any further options follow at the end: --starttls, certificate, key, the login, then
    // --login-only.
    const quint16 port = startSink(
        QStringList{serverMode[0], m_cert, m_key, "--auth", "ayse", "gizli şifre"} + serverMode.mid(1));
    QVERIFY(port);
    MailSettings settings = settingsFor(port, SmtpClient::Security(security));
    settings.user = QStringLiteral("ayse");
    SmtpClient::Settings client = settings.client(password);
    // The certificate is self-signed, so it serves as its own authority. Without it the client has
    // no reason to accept the server and the handshake must fail.
    if (trusted)
        client.caCertificates = QSslCertificate::fromPath(m_cert);
    const QString error = ReportMailer::send(classList(), settings, client);
    if (errorStart.isEmpty()) {
        QCOMPARE(error, QString());
        QVERIFY(received(QStringLiteral("attachment-1-1.bin")).startsWith("%PDF"));
    } else {
        QVERIFY2(error.startsWith(errorStart), qPrintable(error));
        // A refused login or handshake must stop the sending before the server has taken any
        // message.
        QVERIFY(received(QStringLiteral("envelope-1.txt")).isEmpty());
    }
}

void TestReportMail::failuresSayWhatWentWrong()
{
    const ReportDocument doc = classList();
    // Nobody listens on the port.
    QTcpServer closed;
    // Listening and closing again yields a port number that was free a moment ago, so a connection
    // to it is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    MailSettings settings = settingsFor(port, SmtpClient::Security::None);
    // An address instead of localhost, so that only one address is tried and the message names
    // exactly this one.
    settings.host = QStringLiteral("127.0.0.1");
    QCOMPARE(ReportMailer::send(doc, settings, settings.client(QString())),
             PreviewTexts::connectionRefused().arg(QStringLiteral("127.0.0.1")).arg(port));

    // A password is not sent in clear: refused before connecting.
    settings.user = QStringLiteral("ayse");
    // The port is still the closed one: had the client tried to connect, the answer would be the
    // refused connection, not this message.
    QCOMPARE(ReportMailer::send(doc, settings, settings.client(QStringLiteral("x"))),
             PreviewTexts::passwordInClear());
    settings.user.clear();

    // A server that accepts and then says nothing.
    QTcpServer silent;
    // The system completes the connection for a listening socket even though nobody accepts it, so
    // the client connects and then waits in vain for the greeting.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    settings.port = silent.serverPort();
    SmtpClient::Settings client = settings.client(QString());
    client.timeoutMs = 300;
    // The limit of 300 ms appears as 1 in the message, not rounded down to 0.
    QCOMPARE(ReportMailer::send(doc, settings, client), PreviewTexts::mailTimeout().arg(1));

    // Nothing to send to.
    settings.to = QStringLiteral(" ; ");
    // Only a separator and spaces, so no address is left. The client still points at the silent
    // server, and getting this message instead of the timeout shows that the fields are checked
    // first.
    QCOMPARE(ReportMailer::send(doc, settings, client), PreviewTexts::mailFieldsMissing());

    // STARTTLS asked of a server that does not offer it.
    const quint16 plain = startSink();
    QVERIFY(plain);
    settings = settingsFor(plain, SmtpClient::Security::StartTls);
    // The client must give up here rather than go on unencrypted, although this server would take
    // the message that way.
    QCOMPARE(ReportMailer::send(doc, settings, settings.client(QString())), PreviewTexts::startTlsMissing());
}

QTEST_MAIN(TestReportMail)
#include "tst_report_mail.moc"
