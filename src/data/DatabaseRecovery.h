// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BackupSummary.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class BackupFolder;

// Bringing a damaged database back from a backup. The damaged file is never deleted: it is
// renamed beside the database (its write-ahead log with it), and the backup is copied into place.
namespace DatabaseRecovery {

struct Result {
    bool ok = false;
    QString error;
    QString keptAs;     // the damaged file's new path
    QString backupPath; // the backup that was restored
};

// The backup to offer: the newest that passes the quick check and holds rows (exams, students or
// results); when none holds any, the newest that passes. Its path is empty when there is none.
struct Candidate {
    QString path;
    BackupSummary::Summary summary;
};
Candidate bestBackup(const BackupFolder& folder);

// The results a restore of `backupPath` would drop: rows of the file at `databasePath` (a damaged
// one, read as far as it reads) whose exam, subject and student the backup has no row for, one
// line per exam ("F1 – FİZİK: 40 sonuç"). `complete` is false when the file's results (or the
// backup's) could not be read to the end: more may be dropped than the lines name.
struct DroppedResults {
    bool complete = false;
    int count = 0;
    QStringList exams;
};
DroppedResults droppedByRestore(const QString& databasePath, const QString& backupPath);

// The name the damaged file is kept under when it is set aside at `now`.
QString damagedName(const QString& databasePath, const QDateTime& now);

// Sets the file at databasePath aside and puts a copy of backupPath in its place. On failure the
// damaged file is put back where it was.
Result restore(const QString& databasePath, const QString& backupPath, const QDateTime& now);

} // namespace DatabaseRecovery
