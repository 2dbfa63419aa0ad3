#include "IntegrityCheck.h"

#include "SqliteFile.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>

namespace IntegrityCheck {

namespace {

bool isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR;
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
    if (code != SQLITE_DONE) {
        result.problems << file.lastError();
        result.status =
            isDamage(sqlite3_extended_errcode(file.handle())) ? Status::Damaged : Status::Unchecked;
    } else if (result.problems == QStringList{QStringLiteral("ok")}) {
        result.problems.clear();
        result.status = Status::Sound;
    } else {
        result.status = Status::Damaged;
    }
    sqlite3_finalize(statement);
    result.elapsedMs = timer.elapsed();
    return result;
}

} // namespace IntegrityCheck
