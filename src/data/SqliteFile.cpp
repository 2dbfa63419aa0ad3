// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SqliteFile.h"

#include <QDir>

#include <sqlite3.h>

// Opens one SQLite connection and holds it until destruction, keeping the open's result code and
// text. Failure does not throw, so callers check isOpen() first: handle() can be non-null even
// after a failed open.
SqliteFile::SqliteFile(const QString& path, Mode mode)
{
    int flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    else if (mode == Mode::Create)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    m_status = sqlite3_open_v2(QDir::toNativeSeparators(path).toUtf8().constData(), &m_db, flags, nullptr);
    if (m_status != SQLITE_OK)
        m_error =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(m_status));
    else
        sqlite3_busy_timeout(m_db, 5000); // another connection's write finishes within this
}

SqliteFile::~SqliteFile()
{
    // SQLite usually allocates a handle even when opening fails, so that is released too; null is
    // a no-op.
    sqlite3_close_v2(m_db);
}

QString SqliteFile::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : m_error;
}
