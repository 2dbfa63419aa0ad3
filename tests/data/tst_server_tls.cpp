// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A station's connection to a school server over TLS, as README's "A school server" sets it up:
// sunucu.ini with "sslmode=verify-full sslrootcert=...", read and applied by ServerSettings, then
// opened by Qt's PostgreSQL driver. The server is started around this test by
// tools/windows/test-pg-tls.sh (a private one on 127.0.0.1 that accepts only TLS, its certificate
// for "localhost" signed by a CA of the run); without it the test is skipped. The script runs the
// Windows build under Wine, where libpq carries its own OpenSSL.
//
//   VELMORA_TEST_PG_TLS_DIR   folder with ca.crt (the server's CA) and wrong-ca.crt (another CA)
//   VELMORA_TEST_PG_TLS_PORT  the server's port
#include "data/ServerSettings.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestServerTls : public QObject {
    Q_OBJECT

private:
    QString m_certs;
    int m_port = 0;
    QTemporaryDir m_program;

private slots:
    void initTestCase()
    {
        m_certs = qEnvironmentVariable("VELMORA_TEST_PG_TLS_DIR");
        m_port = qEnvironmentVariableIntValue("VELMORA_TEST_PG_TLS_PORT");
        if (m_certs.isEmpty() || m_port == 0)
            QSKIP("no TLS server (tools/windows/test-pg-tls.sh starts one around this test)");
        QVERIFY(QSqlDatabase::drivers().contains(QStringLiteral("QPSQL")));
        QVERIFY(QDir(m_certs).exists(QStringLiteral("ca.crt")));
        QVERIFY(m_program.isValid());
    }

    void verifyFull_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("refusal"); // a part of the client's error; empty: it connects
        QTest::newRow("the server's CA") << "localhost"
                                         << "ca.crt"
                                         << "";
        QTest::newRow("another CA") << "localhost"
                                    << "wrong-ca.crt"
                                    << "certificate verify failed";
        QTest::newRow("another name") << "127.0.0.1"
                                      << "ca.crt"
                                      << "does not match host name";
    }

    void verifyFull()
    {
        QFETCH(QString, host);
        QFETCH(QString, ca);
        QFETCH(QString, refusal);
        // The settings file as a school writes it, with the CA beside the program's data.
        ServerSettings written;
        written.host = host;
        written.port = m_port;
        written.database = QStringLiteral("postgres");
        written.user = QStringLiteral("velmora");
        written.options = QStringLiteral("sslmode=verify-full sslrootcert=%1")
                              .arg(QDir::fromNativeSeparators(QDir(m_certs).filePath(ca)));
        QVERIFY(written.write(m_program.path()));
        QString error;
        const auto settings = ServerSettings::read(m_program.path(), &error);
        QVERIFY2(settings && error.isEmpty(), qPrintable(error));

        const QString name = QStringLiteral("tls-") + QTest::currentDataTag();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            settings->applyTo(db);
            const bool open = db.open();
            const QString said = db.lastError().text();
            if (refusal.isEmpty()) {
                QVERIFY2(open, qPrintable(said));
                // Encrypted, not merely connected: the server's own view of this connection.
                QSqlQuery q(db);
                QVERIFY2(q.exec(QStringLiteral(
                             "SELECT ssl, version FROM pg_stat_ssl WHERE pid = pg_backend_pid()")),
                         qPrintable(q.lastError().text()));
                QVERIFY(q.next());
                QVERIFY(q.value(0).toBool());
                QVERIFY2(q.value(1).toString().startsWith(QLatin1String("TLSv1.")),
                         qPrintable(q.value(1).toString()));
            } else {
                QVERIFY2(!open, "connected although the server's certificate should not be trusted");
                QVERIFY2(said.contains(refusal), qPrintable(said));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

QTEST_GUILESS_MAIN(TestServerTls)
#include "tst_server_tls.moc"
