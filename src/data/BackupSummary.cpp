// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackupSummary.h"

#include "BackupFolder.h"
#include "IntegrityCheck.h"
#include "SqliteFile.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace BackupSummary {

namespace {

// The number of rows of a table; -1 with `error` set when it cannot be counted.
int countRows(sqlite3* db, const char* table, QString& error)
{
    // A table name cannot be bound as a parameter, so it is joined into the statement; the callers
    // here pass fixed names.
    const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table;
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    // A missing table already fails in the prepare step, which leaves the statement null;
    // finalizing null below does nothing. The error text is fetched before the finalize, while it
    // still belongs to this failure.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    else
        error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return count;
}

} // namespace

Summary read(const QString& backupPath)
{
    Summary summary;
    const QFileInfo info(backupPath);
    const IntegrityCheck::Result check = IntegrityCheck::quickCheck(backupPath);
    if (check.status == IntegrityCheck::Status::Missing) {
        summary.error = QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(backupPath));
        return summary;
    }
    // A database that is not sound is refused before its rows are counted, with the problems found
    // as the error, one to a line.
    if (check.status != IntegrityCheck::Status::Sound) {
        summary.error = check.problems.join(QLatin1Char('\n'));
        return summary;
    }
    SqliteFile file(backupPath, SqliteFile::Mode::ReadOnly);
    if (!file.isOpen()) {
        summary.error = file.error();
        return summary;
    }
    summary.exams = countRows(file.handle(), "SnvTanim", summary.error);
    summary.students = countRows(file.handle(), "Ogrenci", summary.error);
    summary.results = countRows(file.handle(), "SnvSonuc", summary.error);
    // All three counts are tried first, so if several fail the error holds the text of the last
    // one. The summary goes back with ok still false, and a failed count stays -1.
    if (summary.exams < 0 || summary.students < 0 || summary.results < 0)
        return summary;
    summary.taken = BackupFolder::takenFromName(info.fileName());
    // A file whose name does not carry a valid time, for example a renamed backup, is dated by its
    // last change.
    if (!summary.taken.isValid())
        summary.taken = info.lastModified();
    summary.ok = true;
    return summary;
}

} // namespace BackupSummary
