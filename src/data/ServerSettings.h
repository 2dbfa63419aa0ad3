// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class QSqlDatabase;

// Where a school's shared database server is: read from the file "sunucu.ini" in the Data folder
// of the installation, section [Sunucu] with the keys Adres (host name, or a folder holding the
// server's socket), Port, Veritabani (database), Kullanici (user) and, optionally, Secenekler
// (further connection options such as "sslmode=verify-full", separated by spaces). Without the file
// the installation keeps its own database file. No password is ever written here: the database
// client finds it in the user's password file (~/.pgpass; on Windows pgpass.conf in the
// postgresql folder of %APPDATA%), which it reads only when no one else may read it, or the server
// accepts the user's client certificate.
class ServerSettings {
public:
    static QString fileName() { return QStringLiteral("sunucu.ini"); }
    // The settings of the installation in programFolder; none when it has no settings file.
    // A file without a database name is an error, given back in *error.
    static std::optional<ServerSettings> read(const QString& programFolder, QString* error);
    static std::optional<ServerSettings> readFile(const QString& path, QString* error);
    static QString filePath(const QString& programFolder);

    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString options;

    // Writes the settings file (the installer and the tests).
    bool write(const QString& programFolder) const;
    void applyTo(QSqlDatabase& db) const;
    // "user@host:port/database", for messages.
    QString description() const;
};
