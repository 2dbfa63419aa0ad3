// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

struct sqlite3;

// A raw connection of the database engine to one file, for work the Qt driver does not offer
// (integrity checks and page-by-page copies). Closed when it goes out of scope.
class SqliteFile {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    SqliteFile(const QString& path, Mode mode);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool isOpen() const { return m_db != nullptr && m_status == 0; }
    sqlite3* handle() const { return m_db; }
    // The engine's result code of the open, and its text.
    int status() const { return m_status; }
    QString error() const { return m_error; }

    // The engine's text of the last failure on this connection.
    QString lastError() const;

private:
    sqlite3* m_db = nullptr;
    int m_status = 0;
    QString m_error;
};
