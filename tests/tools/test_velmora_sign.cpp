// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// velmora-sign as a maker runs it: a key pair, digests written into a description and its
// signature, checked with the public key; a changed description or a foreign key fails the check.
#include "logic/update/UpdateCrypto.h"
#include "logic/update/UpdateDescription.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Drives the velmora-sign program through its three commands, keygen, sign and verify, in a
// temporary folder. The steps build on one another: the key pair signs a description, UpdateCrypto
// and the tool both check it, and then the text, the key and a listed file are made wrong in turn.
// What the tool wrote is read back from disk.
class TestVelmoraSign : public QObject {
    Q_OBJECT

private:
    // Gives -1 when the tool does not start, crashes or takes over 30 seconds, so that none of
    // these passes for the status 1 expected of a failed check.
    static int run(const QStringList& args, QByteArray* out = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(VELMORA_SIGN), args);
        if (!p.waitForFinished(30000))
            return -1;
        if (out)
            *out = p.readAllStandardOutput() + p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // A file that cannot be opened reads as empty.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void signAndVerify();
};

void TestVelmoraSign::signAndVerify()
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("maker.secret"));
    const QString pub = dir.filePath(QStringLiteral("maker.pub"));
    const QString description = dir.filePath(QStringLiteral("velmoraunv.xml"));
    QCOMPARE(run({"keygen", secret, pub}), 0);
    QVERIFY(QFile::permissions(secret) & QFile::ReadOwner);
    QVERIFY(!(QFile::permissions(secret) & QFile::ReadOther));

    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pub/v2")));
    QVERIFY(write(dir.filePath(QStringLiteral("pub/v2/a.txt")), "A"));
    QVERIFY(write(dir.filePath(QStringLiteral("pub/v2/prog")), "program"));
    // The main program has no digest and the listed file a stale one, so signing has to add the
    // first and replace the second. Dosya3 without 1 and 2 shows that gaps in the numbering are
    // accepted.
    QVERIFY(write(description,
                  "[Update]\r\nVersiyon=2\r\nSiteRoot=http://h/\r\n[APP]\r\nAnaProgram=v2/prog;p.new\r\n"
                  "[Files]\r\nDosya3=v2/a.txt;a.txt;sha256:stale\r\n"));
    QCOMPARE(run({"sign", secret, description, dir.filePath(QStringLiteral("pub"))}), 0);
    const QByteArray text = read(description);
    QVERIFY(text.startsWith("[Update]\r\nVersiyon=2\r\n")); // line 2 stays the version line
    const UpdateDescription d = UpdateDescription::parse(text);
    QCOMPARE(d.files.size(), 1);
    QVERIFY(UpdateCrypto::digestMatches("A", d.files[0].hash));
    QVERIFY(UpdateCrypto::digestMatches("program", d.mainProgram.hash));
    // The signature covers the text as written back, with its new digests, not the text handed in.
    QVERIFY(UpdateCrypto::verify(text, read(description + ".sig"), read(pub)));
    QCOMPARE(run({"verify", pub, description}), 0);

    QVERIFY(write(description, QByteArray(text).replace("Versiyon=2", "Versiyon=3")));
    QCOMPARE(run({"verify", pub, description}), 1);
    // The signed text is put back so that the foreign key is the only thing wrong in the next
    // check.
    QVERIFY(write(description, text));
    QCOMPARE(run({"keygen", dir.filePath("other.secret"), dir.filePath("other.pub")}), 0);
    QCOMPARE(run({"verify", dir.filePath("other.pub"), description}), 1);

    // A listed file that is not in the published folder: nothing is signed.
    const QByteArray unsignedText = "[Update]\r\nVersiyon=2\r\n[Files]\r\nDosya1=v2/missing;m.txt\r\n";
    QVERIFY(write(description, unsignedText));
    QByteArray out;
    QCOMPARE(run({"sign", secret, description, dir.filePath(QStringLiteral("pub"))}, &out), 1);
    QVERIFY(out.contains("missing"));
    // The description keeps its old bytes, so the tool must find every listed file before it
    // writes.
    QCOMPARE(read(description), unsignedText);
    QVERIFY(!UpdateCrypto::verify(unsignedText, read(description + ".sig"), read(pub)));
}

QTEST_GUILESS_MAIN(TestVelmoraSign)
#include "test_velmora_sign.moc"
