// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DatabaseBackup.h"

#include "SqliteFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace DatabaseBackup {

namespace {

// Pages copied per step; between steps the source is free for a writer, and a write by another
// connection makes the copy start over, so a busy program still gets a consistent copy.
constexpr int pagesPerStep = 256;

bool copyPages(sqlite3* source, sqlite3* target, QString& error)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) {
        // A failed init leaves its error on the destination connection, so the text is read from
        // target and not from source.
        error = QString::fromUtf8(sqlite3_errmsg(target));
        return false;
    }
    int code = SQLITE_OK;
    do {
        code = sqlite3_backup_step(backup, pagesPerStep);
        // Busy and locked are passing states: the step can be repeated on the same backup object,
        // after a pause of 20 ms that lets the other connection finish.
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (code == SQLITE_OK || code == SQLITE_BUSY || code == SQLITE_LOCKED);
    // Finish releases the backup object on success and failure alike. The outcome is judged by the
    // last step's code, and only SQLITE_DONE means that every page was copied.
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errstr(code));
        return false;
    }
    return true;
}

// The copy stands on its own: a single file with no write-ahead log beside it.
bool settle(sqlite3* target, QString& error)
{
    // The journal mode is stored in the database header and comes over with the pages, so a copy
    // of a write-ahead source would otherwise be in that mode too.
    if (sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = QString::fromUtf8(sqlite3_errmsg(target));
    return false;
}

} // namespace

Result copy(const QString& sourcePath, const QString& targetPath)
{
    Result result;
    QElapsedTimer timer;
    timer.start();
    if (!QFileInfo(sourcePath).isFile()) {
        result.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(sourcePath),
                                                    QStringLiteral("unable to open database file"));
        return result;
    }
    const QString partial = targetPath + QStringLiteral(".part");
    // A leftover of an interrupted run would otherwise be opened as the target.
    QFile::remove(partial);
    bool copied = false;
    {
        // Both objects live only in this block, so they are destroyed before the file is renamed
        // or removed; Windows refuses either on an open file.
        SqliteFile source(sourcePath, SqliteFile::Mode::ReadOnly);
        SqliteFile target(partial, SqliteFile::Mode::Create);
        if (!source.isOpen())
            result.error = source.error();
        else if (!target.isOpen())
            result.error = target.error();
        else
            copied = copyPages(source.handle(), target.handle(), result.error) &&
                     settle(target.handle(), result.error);
    }
    if (!copied) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        return result;
    }
    // QFile::rename does not overwrite an existing file, so the earlier copy has to go first.
    QFile::remove(targetPath);
    if (!QFile::rename(partial, targetPath)) {
        result.error = QStringLiteral("%1: rename failed").arg(QDir::toNativeSeparators(targetPath));
        QFile::remove(partial);
        return result;
    }
    result.ok = true;
    result.bytes = QFileInfo(targetPath).size();
    result.elapsedMs = timer.elapsed();
    return result;
}

} // namespace DatabaseBackup
