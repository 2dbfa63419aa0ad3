// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ServerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>

namespace {

// Carries the shared server's connection details between an INI file and a QSqlDatabase. Reading
// fills a ServerSettings object, and applyTo() copies it onto a connection, which must happen
// before that connection is opened because connect options take effect only then. Both directions
// use the same path and section prefix, so write() produces what read() expects.
const QString section = QStringLiteral("Sunucu/");

} // namespace

QString ServerSettings::filePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Data/") + fileName());
}

std::optional<ServerSettings> ServerSettings::read(const QString& programFolder, QString* error)
{
    return readFile(filePath(programFolder), error);
}

// A missing file gives nullopt and leaves *error untouched. A file without a database name still
// gives settings, so a caller must look at *error or at the database field, not only at whether a
// value came back.
std::optional<ServerSettings> ServerSettings::readFile(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QSettings ini(path, QSettings::IniFormat);
    ServerSettings s;
    s.host = ini.value(section + QStringLiteral("Adres")).toString().trimmed();
    // The default 5432 covers only an absent key; text that is not a number becomes 0.
    s.port = ini.value(section + QStringLiteral("Port"), 5432).toInt();
    s.database = ini.value(section + QStringLiteral("Veritabani")).toString().trimmed();
    s.user = ini.value(section + QStringLiteral("Kullanici")).toString().trimmed();
    // QSettings splits a value at commas into a list; options are joined again as written.
    const QVariant options = ini.value(section + QStringLiteral("Secenekler"));
    s.options = options.typeId() == QMetaType::QStringList ? options.toStringList().join(QLatin1Char(','))
                                                           : options.toString();
    if (s.database.isEmpty() && error)
        *error = QStringLiteral("%1: [Sunucu] bölümünde Veritabani yazılı değil.")
                     .arg(QDir::toNativeSeparators(path));
    return s;
}

bool ServerSettings::write(const QString& programFolder) const
{
    QDir().mkpath(QDir(programFolder).filePath(QStringLiteral("Data")));
    QSettings ini(filePath(programFolder), QSettings::IniFormat);
    ini.setValue(section + QStringLiteral("Adres"), host);
    ini.setValue(section + QStringLiteral("Port"), port);
    ini.setValue(section + QStringLiteral("Veritabani"), database);
    ini.setValue(section + QStringLiteral("Kullanici"), user);
    if (!options.isEmpty())
        ini.setValue(section + QStringLiteral("Secenekler"), options);
    // Forces the write now, so that status() reports a failure to reach the disk; otherwise it
    // would happen in the destructor, after the result is returned.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

void ServerSettings::applyTo(QSqlDatabase& db) const
{
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(database);
    db.setUserName(user);
    // A server that does not answer is given up after a few seconds rather than freezing a
    // station; the server sees which program each connection belongs to.
    QString connect = QStringLiteral("connect_timeout=5;application_name=velmora");
    // Options "sslmode=verify-full" give
    // "connect_timeout=5;application_name=velmora;sslmode=verify-full".
    if (!options.trimmed().isEmpty()) // the driver reads ';' and spaces alike
        connect += QLatin1Char(';') + options.trimmed();
    db.setConnectOptions(connect);
}

QString ServerSettings::description() const
{
    // An empty host is shown as localhost only here; applyTo() passes it on empty.
    return QStringLiteral("%1@%2:%3/%4")
        .arg(user, host.isEmpty() ? QStringLiteral("localhost") : host)
        .arg(port)
        .arg(database);
}
