#pragma once

#include <QDateTime>
#include <QString>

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

// The newest backup that passes the quick check; empty when there is none.
QString latestSoundBackup(const BackupFolder& folder, QDateTime* taken = nullptr);

// The name the damaged file is kept under when it is set aside at `now`.
QString damagedName(const QString& databasePath, const QDateTime& now);

// Sets the file at databasePath aside and puts a copy of backupPath in its place. On failure the
// damaged file is put back where it was.
Result restore(const QString& databasePath, const QString& backupPath, const QDateTime& now);

} // namespace DatabaseRecovery
