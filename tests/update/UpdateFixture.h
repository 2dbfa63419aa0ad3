// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LocalHttpServer.h"
#include "logic/update/UpdateCrypto.h"
#include "logic/update/UpdateOptions.h"

#include <QMap>
#include <QTemporaryDir>

// An installation at some version in a temporary program folder, and a maker publishing on a
// local server with a key pair made for the test.
class UpdateFixture {
public:
    UpdateFixture();

    QString programFolder() const { return m_program.path() + QLatin1Char('/'); }
    QString programPath() const { return m_program.filePath(QStringLiteral("velmora")); }
    QString publishedFolder() const { return m_published.path(); }

    // Writes a file under the program folder (or the published folder).
    static bool write(const QString& path, const QByteArray& bytes);
    static QByteArray read(const QString& path);
    QByteArray installed(const QString& local) const { return read(programFolder() + local); }

    // Places the files under the published folder, writes their digests into the description,
    // signs it with the test key and serves all of it.
    bool publish(const QByteArray& description, const QMap<QString, QByteArray>& files);
    // A description "[Update] Versiyon, SiteRoot" with the given [Files] lines and main program.
    QByteArray description(int version, const QStringList& files, const QString& mainProgram = {}) const;

    // Fast timings and a launcher that records what it was asked to start.
    UpdateOptions options(int localVersion);

    // Every file under the program folder with its content.
    QMap<QString, QByteArray> snapshot() const;

    LocalHttpServer server;
    QByteArray publishedDescription; // as signed
    QByteArray publishedSignature;
    UpdateCrypto::KeyPair key;
    QStringList launched;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_published;
};
