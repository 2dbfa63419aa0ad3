// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DatabaseBackup.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The automatic backups of one database: files named by the time they were taken in the "Yedek"
// folder inside the Data folder. Taking one also removes those the rotation no longer keeps; files
// of other names in the folder are never touched.
class BackupFolder {
public:
    struct Entry {
        QString path;
        QDateTime taken;
    };

    // The folder for the database at `databasePath` (<Data>/Yedek).
    explicit BackupFolder(const QString& databasePath);

    QString path() const { return m_folder; }
    QString databasePath() const { return m_databasePath; }

    // The backups, newest first.
    QList<Entry> entries() const;
    // The name a backup taken at `when` gets.
    static QString fileName(const QDateTime& when);
    // The time in a backup's file name; invalid for a name of another form.
    static QDateTime takenFromName(const QString& fileName);
    // A free name in `folder` for a backup taken at `when` (a running number after a taken one).
    static QString freePath(const QString& folder, const QDateTime& when);

    // Copies the database into the folder as the backup of `now`, then rotates.
    DatabaseBackup::Result take(const QDateTime& now);
    // Removes the backups the rotation does not keep; returns how many went.
    int rotate(const QDateTime& now);

private:
    QString m_databasePath;
    QString m_folder;
};
