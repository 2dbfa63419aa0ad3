// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// What an update check needs to know about the installation, and its limits.
struct UpdateOptions {
    // Starts the installed program; true when it was started.
    using Launcher = std::function<bool(const QString& program)>;

    QUrl descriptionUrl;
    QByteArray publicKey; // the maker's Ed25519 key, Base64
    QString programFolder;
    QString programPath; // the running executable, replaced by the new main program
    int localVersion = 0;
    Launcher launcher;

    int tickMs = 500;              // the download sequence's step
    int mainProgramDelayMs = 1000; // before the main program is fetched
    int attemptPauseMs = 100;      // between the attempts of the replacement
    int descriptionTimeLimitMs = 5000;
    int inactivityLimitMs = 30000; // a file transfer that receives nothing for so long is given up
    qint64 maxDescriptionBytes = 256 * 1024;
    qint64 maxFileBytes = qint64(256) * 1024 * 1024;

    // The description's address under a server setting ("host", "host:port" or a full address;
    // HTTPS when no scheme is given). Invalid when the setting is empty.
    static QUrl descriptionUrlFor(const QString& server);
    static QUrl signatureUrlFor(const QUrl& descriptionUrl);
    // The server setting of the installation: key `Sunucu` of section [Update] of the local
    // version file. Empty when the file or the key is missing.
    static QString serverSetting(const QString& versionFile);
};
