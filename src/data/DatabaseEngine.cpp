// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DatabaseEngine.h"

#include "TurkishCollation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace DatabaseEngine {

namespace {

using Schema::FieldType;

// The server keeps the layout version in a table of its own; SQLite in the file header.
const QString versionTable = QStringLiteral("SchemaVersion");

} // namespace

Kind kind(const QSqlDatabase& db)
{
    // Any driver other than QPSQL counts as SQLite, including that of a handle which names no
    // valid connection.
    return db.driverName() == QLatin1String("QPSQL") ? Kind::Postgres : Kind::Sqlite;
}

QString driverName(Kind k)
{
    return k == Kind::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

QString rowIdColumn(const Schema::Table& table, Kind k)
{
    // Postgres has no built-in rowid, so there the table's own key column identifies a row.
    if (k == Kind::Sqlite)
        return QStringLiteral("rowid");
    const Schema::Field* key = table.rowKey();
    return key ? QLatin1String(key->name) : QStringLiteral("rowid");
}

QString sqlType(const Schema::Field& f, Kind k)
{
    const bool server = k == Kind::Postgres;
    switch (f.type) {
    case FieldType::String:
        // Postgres refuses a text longer than this size, while SQLite accepts the declaration
        // without enforcing it.
        return QStringLiteral("VARCHAR(%1)").arg(f.size);
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::SmallInt:
        return QStringLiteral("SMALLINT");
    case FieldType::Float:
        return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Date:
        return QStringLiteral("DATE");
    // The type already contains PRIMARY KEY, so a table can have only one such field and needs no
    // separate key clause for it. In SQLite this exact form makes the column an alias of rowid,
    // and AUTOINCREMENT keeps numbers of deleted rows from being given out again.
    case FieldType::AutoInc:
        return server ? QStringLiteral("SERIAL PRIMARY KEY")
                      : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Blob:
        return server ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    }
    return {};
}

QStringList tables(const QSqlDatabase& db)
{
    QStringList names;
    for (const QString& name : db.tables()) {
        // The server folds unquoted names to lower case, so a name the schema knows is returned in
        // the schema's spelling. Other names stay as the driver reports them.
        const Schema::Table* t = Schema::table(name);
        names << (t ? QString::fromLatin1(t->name) : name);
    }
    return names;
}

int storedVersion(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (kind(db) == Kind::Sqlite) {
        const int version =
            q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : 0;
        // An unset user_version reads as 0, which alone cannot tell a new file from one without a
        // recorded version. The tables decide: none gives 0, some give 1.
        if (version > 0)
            return version;
        return db.tables().isEmpty() ? 0 : 1;
    }
    // The name is compared without regard to case because the table is created unquoted, and the
    // server lists it as schemaversion.
    if (db.tables().contains(versionTable, Qt::CaseInsensitive) &&
        q.exec(QStringLiteral("SELECT max(Version) FROM %1").arg(versionTable)) && q.next())
        return q.value(0).toInt();
    return db.tables().isEmpty() ? 0 : 1;
}

bool writeVersion(QSqlDatabase& db, int version, QString& error)
{
    if (kind(db) == Kind::Sqlite)
        return exec(db, QStringLiteral("PRAGMA user_version = %1").arg(version), error);
    // Deleting before inserting leaves a single row. The chain stops at the first failure with its
    // error kept; outside a transaction, a failed insert would leave the table empty, so build()
    // calls this inside one.
    return exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Version INTEGER)").arg(versionTable),
                error) &&
           exec(db, QStringLiteral("DELETE FROM %1").arg(versionTable), error) &&
           exec(db, QStringLiteral("INSERT INTO %1 (Version) VALUES (%2)").arg(versionTable).arg(version),
                error);
}

bool installCollation(QSqlDatabase& db, QString& error)
{
    // SQLite knows a collation only on the connection it was registered on, so it is installed
    // again for each connection. On the server it is stored in the database and created once.
    if (kind(db) == Kind::Sqlite) {
        if (TurkishCollation::install(db))
            return true;
        error = QStringLiteral("collation %1 not installed").arg(QLatin1String(TurkishCollation::name));
        return false;
    }
    // ICU's Turkish rules: the same order as the collator the SQLite connections use.
    QSqlQuery exists(db);
    // The name is lowered because CREATE COLLATION below leaves it unquoted. Looking first
    // matters: creating an existing collation is an error, and inside build()'s transaction an
    // error makes the server refuse all later statements.
    exists.prepare(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = lower(?)"));
    exists.addBindValue(QLatin1String(TurkishCollation::name));
    if (exists.exec() && exists.next())
        return true;
    return exec(db,
                QStringLiteral("CREATE COLLATION %1 (provider = icu, locale = 'tr-TR')")
                    .arg(QLatin1String(TurkishCollation::name)),
                error);
}

QString changeFunctionSql()
{
    // %1 fills both places, so the function and the notification channel share one name. The
    // payload is the changed table's name, and the server delivers it when the transaction
    // commits. RETURN NULL is fine because an AFTER trigger's result is ignored.
    return QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$ "
                          "BEGIN PERFORM pg_notify('%1', TG_TABLE_NAME); RETURN NULL; END $body$")
        .arg(QLatin1String(changeChannel));
}

QString changeTriggerSql(const Schema::Table& table)
{
    // The trigger fires once per statement, so an UPDATE of 500 rows sends one notification, not
    // 500. TRUNCATE also allows only statement-level triggers.
    return QStringLiteral("CREATE OR REPLACE TRIGGER %1_degisiklik AFTER INSERT OR UPDATE OR DELETE OR "
                          "TRUNCATE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION %2()")
        .arg(QLatin1String(table.name), QLatin1String(changeChannel));
}

bool connectionLost(const QSqlDatabase& db)
{
    if (kind(db) != Kind::Postgres)
        return false;
    // isOpen() is only the client's own record and can stay true after the server has gone, so an
    // open connection is tested with a real query.
    if (!db.isOpen())
        return true;
    QSqlQuery probe(db);
    if (probe.exec(QStringLiteral("SELECT 1")))
        return false;
    // A transaction a statement failed in refuses every statement until it ends: the server
    // answered, so the connection is there.
    return probe.lastError().nativeErrorCode() != QLatin1String("25P02");
}

bool exec(QSqlDatabase& db, const QString& sql, QString& error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    // The error text is set only on failure, so a caller chaining calls with && keeps the message
    // of the statement that failed.
    error = q.lastError().text();
    return false;
}

} // namespace DatabaseEngine
