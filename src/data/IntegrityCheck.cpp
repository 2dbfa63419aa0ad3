// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "IntegrityCheck.h"

#include "BackupTexts.h"
#include "DataTexts.h"
#include "SqliteFile.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>

namespace IntegrityCheck {

namespace {

// Judges whether a database file is fit to use by running SQLite's own check over a read-only
// connection and sorting the outcome into a status. quickCheck does the work: file present, file
// opens, check runs, tables of this program found, and the first step that fails decides the
// status. refusalToWrite turns that status into a text for tools, where an empty string means go
// ahead. Error codes pass through isDamage, which separates a broken file from one that merely
// cannot be checked now.
bool isDamage(int code)
{
    // Extended codes carry the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, SQLITE_IOERR. SQLITE_BUSY matches none of the three, so a locked file is not
    // called damaged.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR;
}

// How many of the program's own tables the file holds; -1 when that cannot be read.
int programTables(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db,
                           "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
                           "('Ayar', 'SnvTanim', 'Ogrenci', 'SnvSonuc')",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

} // namespace

Result quickCheck(const QString& databasePath)
{
    Result result;
    QElapsedTimer timer;
    timer.start();
    if (!QFileInfo(databasePath).isFile()) {
        result.status = Status::Missing;
        return result;
    }
    // Read-only, so the check cannot change the file it is judging.
    SqliteFile file(databasePath, SqliteFile::Mode::ReadOnly);
    if (!file.isOpen()) {
        result.status = isDamage(file.status()) ? Status::Damaged : Status::Unchecked;
        result.problems << file.error();
        return result;
    }
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(file.handle(), "PRAGMA quick_check(20)", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result.problems << QString::fromUtf8(text ? text : "");
        }
    }
    // Reached both when preparing failed and when stepping ended early; findings gathered before
    // the error stay in the list ahead of it.
    if (code != SQLITE_DONE) {
        result.problems << file.lastError();
        result.status =
            isDamage(sqlite3_extended_errcode(file.handle())) ? Status::Damaged : Status::Unchecked;
    } else if (result.problems == QStringList{QStringLiteral("ok")}) {
        result.problems.clear();
        // An empty file, or one of another program, passes the engine's check but holds nothing
        // of ours: it is no database of this program, and no backup of one.
        if (programTables(file.handle()) == 0) {
            result.problems << DataTexts::noProgramTables();
            result.status = Status::Damaged;
        } else {
            result.status = Status::Sound;
        }
    } else {
        result.status = Status::Damaged;
    }
    sqlite3_finalize(statement);
    result.elapsedMs = timer.elapsed();
    return result;
}

QString refusalToWrite(const QString& databasePath)
{
    const Result result = quickCheck(databasePath);
    if (result.status != Status::Damaged)
        return {};
    return BackupTexts::damagedRefusedByTool(databasePath, result.problems.join(QLatin1Char('\n')));
}

} // namespace IntegrityCheck
