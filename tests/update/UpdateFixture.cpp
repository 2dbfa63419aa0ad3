// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpdateFixture.h"

#include "logic/update/DescriptionSigning.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Sets up an installed program at version 1 in a temporary folder and a local server that offers
// it an update. A test composes a text with description(), hands it to publish() for signing and
// serving, and runs the updater with options(), which point at that server and carry the matching
// public key. snapshot() taken before and after shows what changed on disk.
UpdateFixture::UpdateFixture()
    : key(UpdateCrypto::makeKeyPair())
{
    write(programPath(), "program version 1");
    write(programFolder() + QStringLiteral("velmoraunv.xml"), "[Update]\r\nVersiyon=1\r\n");
}

bool UpdateFixture::write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray UpdateFixture::read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files are written to the published folder first, because signing reads them there. On a
// failure the description served before stays in place.
bool UpdateFixture::publish(const QByteArray& description, const QMap<QString, QByteArray>& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!write(publishedFolder() + QLatin1Char('/') + it.key(), it.value()))
            return false;
        server.serve(QStringLiteral("/files/") + it.key(), it.value());
    }
    const auto signed_ = DescriptionSigning::sign(description, publishedFolder(), key.secretKey);
    if (!signed_.error.isEmpty())
        return false;
    publishedDescription = signed_.description;
    publishedSignature = signed_.signature;
    server.serve(QStringLiteral("/velmora/velmoraunv.xml"), signed_.description);
    server.serve(QStringLiteral("/velmora/velmoraunv.xml.sig"), signed_.signature);
    return true;
}

// SiteRoot ends in /files/, the prefix under which publish() serves. Entries count from 1, so
// files[0] becomes Dosya1.
QByteArray UpdateFixture::description(int version, const QStringList& files, const QString& mainProgram) const
{
    QByteArray text = "[Update]\r\nVersiyon=" + QByteArray::number(version) +
                      "\r\nSiteRoot=" + server.base().toUtf8() +
                      "/files/\r\n[APP]\r\nAnaProgram=" + mainProgram.toUtf8() + "\r\n[Files]\r\n";
    for (int i = 0; i < files.size(); ++i)
        text += "Dosya" + QByteArray::number(i + 1) + "=" + files[i].toUtf8() + "\r\n";
    return text;
}

UpdateOptions UpdateFixture::options(int localVersion)
{
    UpdateOptions o;
    o.descriptionUrl = UpdateOptions::descriptionUrlFor(server.base());
    o.publicKey = key.publicKey;
    o.programFolder = programFolder();
    o.programPath = programPath();
    o.localVersion = localVersion;
    // Records the program instead of starting it. It holds this fixture's address, so the fixture
    // must outlive the options.
    o.launcher = [this](const QString& program) {
        launched << program;
        return true;
    };
    // Short pauses and limits let tests of silent or slow servers end within seconds.
    o.tickMs = 20;
    o.mainProgramDelayMs = 0;
    o.attemptPauseMs = 0;
    o.descriptionTimeLimitMs = 1500;
    o.inactivityLimitMs = 1500;
    return o;
}

// Maps relative paths to contents, hidden files included. Folders are entered as well, so an empty
// one left behind shows up in a comparison.
QMap<QString, QByteArray> UpdateFixture::snapshot() const
{
    QMap<QString, QByteArray> files;
    QDirIterator it(m_program.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(m_program.path()).relativeFilePath(path),
                     it.fileInfo().isDir() ? "<dir>" : read(path));
    }
    return files;
}
