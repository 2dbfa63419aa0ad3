#include "DatabaseRecovery.h"

#include "BackupFolder.h"
#include "DatabaseBackup.h"
#include "IntegrityCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DatabaseRecovery {

namespace {

const QStringList& companions()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-journal")};
    return suffixes;
}

} // namespace

QString latestSoundBackup(const BackupFolder& folder, QDateTime* taken)
{
    for (const BackupFolder::Entry& e : folder.entries()) {
        if (IntegrityCheck::quickCheck(e.path).status == IntegrityCheck::Status::Sound) {
            if (taken)
                *taken = e.taken;
            return e.path;
        }
    }
    return {};
}

QString damagedName(const QString& databasePath, const QDateTime& now)
{
    const QFileInfo info(databasePath);
    const QString stem = QStringLiteral("%1.bozuk-%2")
                             .arg(info.completeBaseName(), now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString name = info.dir().filePath(stem + QStringLiteral(".db"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = info.dir().filePath(QStringLiteral("%1-%2.db").arg(stem).arg(n));
    return name;
}

Result restore(const QString& databasePath, const QString& backupPath, const QDateTime& now)
{
    Result result;
    result.backupPath = backupPath;
    if (IntegrityCheck::quickCheck(backupPath).status != IntegrityCheck::Status::Sound) {
        result.error = QStringLiteral("%1: not a sound database").arg(QDir::toNativeSeparators(backupPath));
        return result;
    }
    const bool present = QFileInfo::exists(databasePath);
    if (present) {
        result.keptAs = damagedName(databasePath, now);
        if (!QFile::rename(databasePath, result.keptAs)) {
            result.error = QStringLiteral("%1: rename failed").arg(QDir::toNativeSeparators(databasePath));
            result.keptAs.clear();
            return result;
        }
        // The log belongs to the damaged file; left in place it would be replayed into the backup.
        for (const QString& suffix : companions()) {
            if (QFileInfo::exists(databasePath + suffix))
                QFile::rename(databasePath + suffix, result.keptAs + suffix);
        }
        QFile::remove(databasePath + QStringLiteral("-shm"));
    }
    const DatabaseBackup::Result copied = DatabaseBackup::copy(backupPath, databasePath);
    if (!copied.ok) {
        result.error = copied.error;
        if (present) {
            QFile::rename(result.keptAs, databasePath);
            for (const QString& suffix : companions())
                QFile::rename(result.keptAs + suffix, databasePath + suffix);
            result.keptAs.clear();
        }
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace DatabaseRecovery
