// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DatabaseRecovery.h"

#include "BackupFolder.h"
#include "DatabaseBackup.h"
#include "IntegrityCheck.h"
#include "SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <sqlite3.h>

namespace DatabaseRecovery {

namespace {

// SQLite finds these files by name: the database path with the suffix appended. They therefore
// have to be renamed together with the database, under the same new base name.
const QStringList& companions()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-journal")};
    return suffixes;
}

} // namespace

// Walks the entries in the order the folder gives them and stops at the first readable one that
// holds rows, so "newest" relies on entries() listing the newest first. With an empty backup first
// and a filled one second, the second is returned; if both are empty, the first is.
Candidate bestBackup(const BackupFolder& folder)
{
    Candidate newestSound;
    for (const BackupFolder::Entry& e : folder.entries()) {
        const BackupSummary::Summary summary = BackupSummary::read(e.path);
        if (!summary.ok)
            continue;
        Candidate c{e.path, summary};
        // The time comes from the folder entry and replaces whatever the summary read from the
        // file carried.
        c.summary.taken = e.taken;
        if (summary.exams > 0 || summary.students > 0 || summary.results > 0)
            return c;
        // Only the first readable but empty backup is remembered; later ones must not replace it.
        if (newestSound.path.isEmpty())
            newestSound = c;
    }
    return newestSound;
}

namespace {

// Identifies a result across two files by its content, since row ids need not agree between them.
// The comparison is exact, so "F1" and "f1" are different exams.
struct ResultKey {
    QString exam;
    QString subject;
    qint64 student;
    bool operator==(const ResultKey&) const = default;
};

// Has to hash the same three fields that operator== compares, otherwise equal keys could land in
// different buckets and QSet would miss them.
size_t qHash(const ResultKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.exam, k.subject, k.student);
}

// Every result row's exam, subject and student; false when the rows cannot be read to the end.
bool readResultKeys(const QString& path, QList<ResultKey>& keys)
{
    SqliteFile file(path, SqliteFile::Mode::ReadOnly);
    if (!file.isOpen())
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(file.handle(), "SELECT SinavKd, Ders, OgrNo FROM SnvSonuc", -1, &statement, nullptr) !=
        SQLITE_OK) {
        // sqlite3_finalize does nothing on a null statement, so this also fits a prepare that
        // produced none.
        sqlite3_finalize(statement);
        return false;
    }
    int code;
    // The loop ends on the first code that is not a row: SQLITE_DONE after the last one, or an
    // error partway. Keys read before an error stay in the list.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto text = [statement](int column) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // A NULL column comes back as a null pointer and becomes an empty string; a NULL
            // student number reads as 0.
            return QString::fromUtf8(t ? t : "");
        };
        keys.append({text(0), text(1), sqlite3_column_int64(statement, 2)});
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

} // namespace

DroppedResults droppedByRestore(const QString& databasePath, const QString& backupPath)
{
    DroppedResults dropped;
    QList<ResultKey> damaged;
    QList<ResultKey> backup;
    // A damaged file's rows count as far as they read, and an end that does not read is said.
    dropped.complete = readResultKeys(databasePath, damaged);
    // Without the full list of backup rows every missing key would look dropped, so no count is
    // given: it stays 0 and complete is false.
    if (!readResultKeys(backupPath, backup)) {
        dropped.complete = false;
        return dropped;
    }
    const QSet<ResultKey> inBackup(backup.begin(), backup.end());
    QMap<QPair<QString, QString>, int> perExam;
    // Rows are counted from the list, not from a set, so a key that occurs twice in the damaged
    // file and is missing from the backup adds 2. If the file holds students 1, 2 and 3 for one
    // exam and subject and the backup only 1, that pair gets 2.
    for (const ResultKey& k : std::as_const(damaged)) {
        if (!inBackup.contains(k)) {
            ++perExam[{k.exam, k.subject}];
            ++dropped.count;
        }
    }
    // QMap iterates in key order, so the lines come out sorted by exam and then subject.
    for (auto it = perExam.cbegin(); it != perExam.cend(); ++it)
        dropped.exams << QStringLiteral("%1 – %2: %3 sonuç").arg(it.key().first, it.key().second).arg(it.value());
    return dropped;
}

// Builds the name in the database's own folder, which keeps the later rename within one directory.
// completeBaseName() drops only the last suffix, so "okul.2.db" keeps "okul.2".
QString damagedName(const QString& databasePath, const QDateTime& now)
{
    const QFileInfo info(databasePath);
    const QString stem = QStringLiteral("%1.bozuk-%2")
                             .arg(info.completeBaseName(), now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString name = info.dir().filePath(stem + QStringLiteral(".db"));
    // A name already taken gets "-2", then "-3" and so on, because QFile::rename refuses to
    // overwrite an existing file.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = info.dir().filePath(QStringLiteral("%1-%2.db").arg(stem).arg(n));
    return name;
}

Result restore(const QString& databasePath, const QString& backupPath, const QDateTime& now)
{
    Result result;
    result.backupPath = backupPath;
    // Checked before anything is moved, so an unsound backup leaves the database file untouched.
    if (IntegrityCheck::quickCheck(backupPath).status != IntegrityCheck::Status::Sound) {
        result.error = QStringLiteral("%1: not a sound database").arg(QDir::toNativeSeparators(backupPath));
        return result;
    }
    const bool present = QFileInfo::exists(databasePath);
    if (present) {
        result.keptAs = damagedName(databasePath, now);
        if (!QFile::rename(databasePath, result.keptAs)) {
            result.error = QStringLiteral("%1: rename failed").arg(QDir::toNativeSeparators(databasePath));
            // Nothing was set aside, so the result must not name a kept file.
            result.keptAs.clear();
            return result;
        }
        // The log belongs to the damaged file; left in place it would be replayed into the backup.
        for (const QString& suffix : companions()) {
            if (QFileInfo::exists(databasePath + suffix))
                QFile::rename(databasePath + suffix, result.keptAs + suffix);
        }
        // The "-shm" file is only an index into the write-ahead log that SQLite rebuilds when
        // needed, so it is deleted instead of kept.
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
