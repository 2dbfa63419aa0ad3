// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Schema.h"

#include <QString>

class QSqlDatabase;

// The two engines the data layer runs on and the few places where their SQL differs: the embedded
// SQLite file of a single station and a PostgreSQL server shared by several stations. Everything
// else is the plain SQL both understand.
namespace DatabaseEngine {

enum class Kind { Sqlite, Postgres };

Kind kind(const QSqlDatabase& db);
inline bool isServer(const QSqlDatabase& db)
{
    return kind(db) == Kind::Postgres;
}

// The Qt driver of an engine.
QString driverName(Kind kind);

// The column that names a row for updates and deletes: SQLite's own row identifier; on the server
// the table's autoinc field, or a hidden "rowid" column on tables that have none.
QString rowIdColumn(const Schema::Table& table, Kind kind);

// The column type of a field.
QString sqlType(const Schema::Field& field, Kind kind);

// The layout version a database holds (0 for an empty one) and writing it, inside the caller's
// transaction. SQLite keeps it in the file header, the server in a one-row table.
int storedVersion(const QSqlDatabase& db);
bool writeVersion(QSqlDatabase& db, int version, QString& error);

// The Turkish collation the orderings name: registered on an SQLite connection, created as an ICU
// collation in the server's database (once, by the installer or the upgrade).
bool installCollation(QSqlDatabase& db, QString& error);

// The server announces every change to a table on this channel, with the table's name as payload,
// so that the other stations' table objects read their rows again.
inline constexpr const char* changeChannel = "velmora_degisiklik";
// Creates the statement trigger that announces the changes of one table (server only).
QString changeTriggerSql(const Schema::Table& table);
QString changeFunctionSql();

// The table names of the database, as the schema spells them (the server folds them to lower case).
QStringList tables(const QSqlDatabase& db);

// Runs one statement; false with the engine's text in `error` when it fails.
bool exec(QSqlDatabase& db, const QString& sql, QString& error);

// True when the connection to a server no longer answers.
bool connectionLost(const QSqlDatabase& db);

} // namespace DatabaseEngine
