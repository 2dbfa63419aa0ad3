// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DatabaseBuilder.h"

#include "DatabaseEngine.h"
#include "Schema.h"
#include "SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace DatabaseBuilder {

namespace {

// Rows of a ';'-separated UTF-8 file whose first line names the columns.
bool seedTable(QSqlDatabase& db, const Schema::Table& table, const QString& csvPath, QString& error)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = csvPath + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList header = in.readLine().split(QLatin1Char(';'));
    QStringList columns;
    for (const QString& name : header) {
        // The header may name the columns in any order, and spaces around a name are ignored. The
        // schema's own spelling is what goes into the statement, so no text from the file becomes
        // part of the SQL.
        const Schema::Field* f = table.field(name.trimmed());
        if (!f) {
            error = csvPath + QStringLiteral(": unknown column ") + name;
            return false;
        }
        columns << QLatin1String(f->name);
    }
    QSqlQuery q(db);
    // One placeholder per column: three columns A, B and C give "(A,B,C) VALUES (?,?,?)". The
    // statement is prepared once and run again for each line.
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QLatin1String(table.name), columns.join(QLatin1Char(',')),
                       QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty())
            continue;
        // There is no quoting: a ';' inside a value would count as a separator and fail the size
        // check below. Empty values are kept, so "34;;x" is three values with an empty one in the
        // middle.
        const QStringList values = line.split(QLatin1Char(';'));
        if (values.size() != columns.size()) {
            error = csvPath + QStringLiteral(": bad line: ") + line;
            return false;
        }
        // Values are bound by position, which matches because columns was filled in header order.
        // The field lookup cannot come back null here, as each name in columns was taken from this
        // same table.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, Schema::cutToSize(*table.field(columns[i]), values[i]));
        // Rows inserted before a failing line are not undone here; build() rolls back the
        // transaction they belong to.
        if (!q.exec()) {
            error = q.lastError().text();
            return false;
        }
    }
    return true;
}

bool createTable(QSqlDatabase& db, const Schema::Table& t, QString& error)
{
    const DatabaseEngine::Kind engine = DatabaseEngine::kind(db);
    // The table comes first because the indexes, and on the server the trigger, refer to it.
    QStringList statements{Schema::createTableSql(t, engine), Schema::createIndexSql(t),
                           Schema::createUniqueIndexSql(t)};
    // The trigger calls the function from changeFunctionSql(), which build() must have created
    // before it reaches the first table.
    if (engine == DatabaseEngine::Kind::Postgres)
        statements << DatabaseEngine::changeTriggerSql(t);
    QSqlQuery q(db);
    for (const QString& sql : std::as_const(statements)) {
        // An empty statement text means there is nothing to create and is passed over, not treated
        // as a failure.
        if (!sql.isEmpty() && !q.exec(sql)) {
            error = q.lastError().text();
            return false;
        }
    }
    return true;
}

Result build(QSqlDatabase& db, const QString& seedFolder)
{
    Result result;
    // Both values must be read before a table is made: storedVersion() answers 1 for a database
    // that has tables but no recorded version, so asked later it would no longer show that the
    // database started empty.
    const QStringList existing = DatabaseEngine::tables(db);
    const bool fresh = DatabaseEngine::storedVersion(db) == 0;
    // Tables, seed rows and version number are committed together, so a failure halfway leaves no
    // table without its seed rows, which the next run would skip as existing.
    if (!db.transaction()) {
        result.error = db.lastError().text();
        return result;
    }
    bool ok = true;
    if (DatabaseEngine::isServer(db)) {
        QSqlQuery q(db);
        ok = DatabaseEngine::installCollation(db, result.error);
        if (ok && !q.exec(DatabaseEngine::changeFunctionSql())) {
            result.error = q.lastError().text();
            ok = false;
        }
    }
    for (const Schema::Table& t : Schema::tables()) {
        if (!ok)
            break;
        if (existing.contains(QLatin1String(t.name), Qt::CaseInsensitive))
            continue;
        ok = createTable(db, t, result.error);
        if (!ok)
            break;
        ++result.tablesCreated;
        // The seed file carries the table's name in lower case, so Brans is filled from brans.csv.
        // A table without such a file simply stays empty. Existing tables never get this far, so
        // their rows are not doubled.
        const QString seed =
            QDir(seedFolder).filePath(QString::fromLatin1(t.name).toLower() + QStringLiteral(".csv"));
        if (QFileInfo::exists(seed))
            ok = seedTable(db, t, seed, result.error);
    }
    // Only a database that started empty gets the current version here. An older one keeps its
    // recorded number, since its existing tables still have the old layout until the upgrade
    // below.
    if (ok && fresh)
        ok = DatabaseEngine::writeVersion(db, Schema::Version, result.error);
    if (!ok) {
        // tablesCreated keeps the count reached before the rollback, so it means something only
        // when ok is true.
        db.rollback();
        return result;
    }
    if (!db.commit()) {
        result.error = db.lastError().text();
        return result;
    }
    // A database of an earlier layout is brought up to date, its rows kept.
    const SchemaUpgrade::Result upgraded = SchemaUpgrade::upgrade(db, SchemaUpgrade::Tables::CreateMissing);
    // The upgrade runs after the commit, so when it fails, the tables created above stay in the
    // database.
    if (!upgraded.ok) {
        result.error = upgraded.error;
        return result;
    }
    // An upgrade from version 3 that changed something reports 3; one that found nothing to do
    // reports 0, whatever the version was.
    result.upgradedFrom = upgraded.changed ? upgraded.fromVersion : 0;
    result.duplicatesRemoved = upgraded.duplicatesRemoved;
    result.ok = true;
    return result;
}

// Opens a connection of its own, set up by `configure`, and builds the database on it.
Result buildOn(const QString& driver, const QString& connection,
               const std::function<void(QSqlDatabase&)>& configure, const QString& seedFolder)
{
    Result result;
    {
        // The inner block destroys this handle before removeDatabase() is called; Qt warns that a
        // connection is still in use when a QSqlDatabase copy of it is alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connection);
        configure(db);
        if (!db.open()) {
            result.error = db.lastError().text();
        } else {
            result = build(db, seedFolder);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace

Result install(const QString& databasePath, const QString& seedFolder)
{
    // SQLite creates a missing file but not a missing folder. If the folder cannot be made,
    // opening the database fails and its error is reported.
    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    // The prefix and path form the connection's name, keeping it apart from the program's default
    // connection. The lambda may capture by reference because buildOn() calls it before returning.
    return buildOn(
        DatabaseEngine::driverName(DatabaseEngine::Kind::Sqlite), QStringLiteral("install:") + databasePath,
        [&](QSqlDatabase& db) { db.setDatabaseName(databasePath); }, seedFolder);
}

Result installOnServer(const ServerSettings& server, const QString& seedFolder)
{
    return buildOn(
        DatabaseEngine::driverName(DatabaseEngine::Kind::Postgres),
        QStringLiteral("install:") + server.description(), [&](QSqlDatabase& db) { server.applyTo(db); },
        seedFolder);
}

} // namespace DatabaseBuilder
