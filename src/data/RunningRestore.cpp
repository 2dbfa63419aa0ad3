// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunningRestore.h"

#include "BackupFolder.h"
#include "DataFolderLock.h"
#include "DataModule.h"
#include "DatabaseBackup.h"
#include "DatabaseRecovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace RunningRestore {

Result restore(DataModule& dm, const QString& backupPath, const QDateTime& now)
{
    Result result;
    const QString databasePath = dm.currentDatabasePath();
    if (databasePath.isEmpty() || QFileInfo(backupPath) == QFileInfo(databasePath)) {
        result.error = QStringLiteral("%1: not a backup").arg(QDir::toNativeSeparators(backupPath));
        return result;
    }
    // Another copy of the program would go on writing to the file set aside.
    if (DataFolderLock::heldByAnotherProcess(databasePath)) {
        result.error =
            QStringLiteral("%1: in use by another process").arg(QDir::toNativeSeparators(databasePath));
        return result;
    }
    const BackupFolder folder(databasePath);
    if (QDir().mkpath(folder.path())) {
        // No rotation here: the chosen backup may be one the rotation would remove.
        const QString copyPath = BackupFolder::freePath(folder.path(), now);
        const DatabaseBackup::Result copied = DatabaseBackup::copy(databasePath, copyPath);
        if (copied.ok)
            result.preRestoreCopy = copyPath;
        else
            result.error = copied.error;
    } else {
        result.error =
            QStringLiteral("%1: cannot create folder").arg(QDir::toNativeSeparators(folder.path()));
    }
    // A sound file is never given up without its copy; a damaged one (opened read-only) is set
    // aside whole and kept.
    const bool damaged = dm.isReadOnly();
    if (result.preRestoreCopy.isEmpty() && !damaged)
        return result;
    result.error.clear();

    DatabaseRecovery::Result replaced;
    const bool reopened = dm.reopen([&] {
        replaced = DatabaseRecovery::restore(databasePath, backupPath, now);
        return replaced.ok;
    });
    if (!replaced.ok) {
        result.error = replaced.error;
        return result;
    }
    if (damaged) {
        result.keptAs = replaced.keptAs;
    } else if (!replaced.keptAs.isEmpty()) {
        // The file set aside is the sound one just copied into the backup folder.
        QFile::remove(replaced.keptAs);
        QFile::remove(replaced.keptAs + QStringLiteral("-wal"));
        QFile::remove(replaced.keptAs + QStringLiteral("-journal"));
    }
    result.ok = reopened;
    if (!reopened)
        result.error =
            QStringLiteral("%1: could not be opened again").arg(QDir::toNativeSeparators(databasePath));
    return result;
}

} // namespace RunningRestore
