// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShippedDatabase.h"

#include "SettingsRecord.h"
#include "data/DataModule.h"
#include "data/DataTexts.h"
#include "data/IntegrityCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <functional>

namespace ShippedDatabase {

namespace {

DatabaseBuilder::Result writeSettingsRecord(DatabaseBuilder::Result built,
                                            const std::function<bool(DataModule&)>& start)
{
    if (!built.ok)
        return built;
    DataModule dm;
    QStringList errors;
    QObject::connect(&dm, &DataModule::errorOccurred, [&errors](const QString& text) { errors << text; });
    if (!start(dm) || !SettingsRecord::ensureExists(dm.settings)) {
        built.ok = false;
        built.error = DataTexts::settingsRecordNotWritten(errors.join(QLatin1Char('\n')));
    }
    return built;
}

// True when a file can be made in `folder` (the folder's permission bits do not say so on every
// file system, and not for every user).
bool takesWrites(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".yazma-denemesi-XXXXXX")));
    return probe.open();
}

} // namespace

DatabaseBuilder::Result make(const QString& databasePath, const QString& seedFolder)
{
    // An existing file is completed only when it passes the check: nothing is written into a
    // damaged one (the program's start offers it back from a backup).
    const QString refusal = IntegrityCheck::refusalToWrite(databasePath);
    if (!refusal.isEmpty()) {
        DatabaseBuilder::Result refused;
        refused.error = refusal;
        return refused;
    }
    return writeSettingsRecord(DatabaseBuilder::install(databasePath, seedFolder),
                               [&databasePath](DataModule& dm) { return dm.startOnFile(databasePath); });
}

DatabaseBuilder::Result makeOnServer(const ServerSettings& server, const QString& seedFolder)
{
    return writeSettingsRecord(DatabaseBuilder::installOnServer(server, seedFolder),
                               [&server](DataModule& dm) { return dm.startOnServer(server); });
}

Preparation prepareDataFolder(const QString& dataHome, const QString& seedFolder)
{
    Preparation p;
    const QString folder = QDir(dataHome).filePath(QStringLiteral("Data"));
    const QString database = DataModule::databasePath(dataHome);
    const bool hasDatabase = QFileInfo::exists(database);
    if (QFileInfo::exists(ServerSettings::filePath(dataHome))) {
        p.ok = true; // the school's server holds the data
        return p;
    }
    if (!QDir().mkpath(folder) || !takesWrites(folder)) {
        p.error = hasDatabase ? DataTexts::dataFolderReadOnly(QDir::toNativeSeparators(folder))
                              : DataTexts::dataFolderNotWritable(QDir::toNativeSeparators(folder));
        p.ok = hasDatabase;
        p.readOnly = hasDatabase;
        return p;
    }
    if (hasDatabase) {
        p.ok = true;
        return p;
    }
    if (!QFileInfo(seedFolder).isDir()) {
        p.error = DataTexts::seedMissing(QDir::toNativeSeparators(seedFolder));
        return p;
    }
    const DatabaseBuilder::Result built = make(database, seedFolder);
    if (!built.ok) {
        // A half-made file would be taken for the user's database at the next start.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(database + suffix);
        p.error = DataTexts::databaseNotMade(QDir::toNativeSeparators(database), built.error);
        return p;
    }
    p.ok = true;
    p.created = true;
    return p;
}

} // namespace ShippedDatabase
