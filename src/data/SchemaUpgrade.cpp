// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SchemaUpgrade.h"

#include "DataTexts.h"
#include "DatabaseEngine.h"
#include "Schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace SchemaUpgrade {

namespace {

// Two rows of one key can only come from a database written before the key was unique. The row
// kept is the newest read one (Puan other than 0); among rows not read yet, the newest. Newest
// means the highest REF, the order the rows were first written in.
bool removeDuplicateKeys(QSqlDatabase& db, const Schema::Table& t, int& removed, QString& error)
{
    const QStringList key = Schema::uniqueKeyFields(t);
    const Schema::Field* rowKey = t.rowKey();
    if (key.isEmpty() || !rowKey)
        return true;
    const QString table = QLatin1String(t.name);
    const QString ref = QLatin1String(rowKey->name);
    QStringList same;
    for (const QString& f : key)
        same << QStringLiteral("b.%1 = %2.%1").arg(f, table);
    const QString read = QStringLiteral("CASE WHEN COALESCE(%1.Puan, 0) <> 0 THEN 1 ELSE 0 END");
    const QString sql =
        QStringLiteral(
            "DELETE FROM %1 WHERE EXISTS (SELECT 1 FROM %1 b WHERE %2 AND (%3 > %4 OR (%3 = %4 AND "
            "b.%5 > %1.%5)))")
            .arg(table, same.join(QStringLiteral(" AND ")), read.arg(QStringLiteral("b")), read.arg(table),
                 ref);
    const QString helper = QStringLiteral("%1_upgradekey").arg(table);
    QSqlQuery q(db);
    // A plain index on the key first, so that finding a row's twins does not read the whole table.
    if (!q.exec(
            QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(helper, table, key.join(QLatin1Char(',')))) ||
        !q.exec(sql)) {
        error = q.lastError().text();
        return false;
    }
    removed += q.numRowsAffected();
    if (!q.exec(QStringLiteral("DROP INDEX %1").arg(helper))) {
        error = q.lastError().text();
        return false;
    }
    return true;
}

// Tables and fields the database lacks are added; sizes need no change in the file because texts
// are cut to their declared size by the program, not by the engine.
bool completeTables(QSqlDatabase& db, bool createMissing, Result& result)
{
    const DatabaseEngine::Kind engine = DatabaseEngine::kind(db);
    const QStringList existing = DatabaseEngine::tables(db);
    QString& error = result.error;
    for (const Schema::Table& t : Schema::tables()) {
        const QString name = QLatin1String(t.name);
        if (!existing.contains(name, Qt::CaseInsensitive)) {
            if (!createMissing)
                continue; // reported when the table is opened
            if (!DatabaseEngine::exec(db, Schema::createTableSql(t, engine), error))
                return false;
        } else {
            const QSqlRecord record = db.record(name);
            for (const Schema::Field& f : t.fields) {
                if (record.indexOf(QLatin1String(f.name)) >= 0 ||
                    record.indexOf(QString::fromLatin1(f.name).toLower()) >= 0)
                    continue;
                if (!DatabaseEngine::exec(db, Schema::addColumnSql(t, f, engine), error))
                    return false;
            }
        }
        const QString index = Schema::createIndexSql(t);
        if (!index.isEmpty()) {
            if (!DatabaseEngine::exec(db, Schema::dropIndexSql(t), error) ||
                !DatabaseEngine::exec(db, index, error))
                return false;
        }
        const QString unique = Schema::createUniqueIndexSql(t);
        if (!unique.isEmpty()) {
            if (!DatabaseEngine::exec(db, Schema::dropUniqueIndexSql(t), error) ||
                !removeDuplicateKeys(db, t, result.duplicatesRemoved, error) ||
                !DatabaseEngine::exec(db, unique, error))
                return false;
        }
        if (engine == DatabaseEngine::Kind::Postgres &&
            !DatabaseEngine::exec(db, DatabaseEngine::changeTriggerSql(t), error))
            return false;
    }
    return true;
}

// Version 1 kept a result's subject cut to 20 characters, so two subjects that begin alike shared
// their results. The full name is found again from the student the row belongs to, or else from
// the one exam with that code whose subject begins with the cut name.
bool restoreResultSubjects(QSqlDatabase& db, QString& error)
{
    return DatabaseEngine::exec(
               db,
               QStringLiteral(
                   "UPDATE SnvSonuc SET Ders = (SELECT o.Ders FROM Ogrenci o WHERE o.REF = SnvSonuc.OgrRef) "
                   "WHERE length(Ders) = 20 AND EXISTS (SELECT 1 FROM Ogrenci o WHERE o.REF = "
                   "SnvSonuc.OgrRef "
                   "AND length(o.Ders) > 20 AND substr(o.Ders, 1, 20) = SnvSonuc.Ders)"),
               error) &&
           DatabaseEngine::exec(
               db,
               QStringLiteral("UPDATE SnvSonuc SET Ders = (SELECT t.Ders FROM SnvTanim t WHERE t.SinavKd = "
                              "SnvSonuc.SinavKd "
                              "AND length(t.Ders) > 20 AND substr(t.Ders, 1, 20) = SnvSonuc.Ders) "
                              "WHERE length(Ders) = 20 AND (SELECT count(*) FROM SnvTanim t WHERE t.SinavKd "
                              "= SnvSonuc.SinavKd "
                              "AND length(t.Ders) > 20 AND substr(t.Ders, 1, 20) = SnvSonuc.Ders) = 1"),
               error);
}

// Up to version 4 the settings row kept the reading mode as the panel's caption; from version 5 as
// a code the reading session reads (ScanningSession::readingModeCode), so that a caption worded
// anew never changes a school's mode.
bool readingModeAsCode(QSqlDatabase& db, QString& error)
{
    if (!db.tables().contains(QStringLiteral("Ayar"), Qt::CaseInsensitive))
        return true; // a settings table left missing at start is reported when it is opened
    return DatabaseEngine::exec(db, QStringLiteral("UPDATE Ayar SET OkumaModu = 'standard' WHERE OkumaModu = 'Standart'"),
                                error) &&
           DatabaseEngine::exec(
               db, QStringLiteral("UPDATE Ayar SET OkumaModu = 'robust' WHERE OkumaModu = 'Gelişmiş'"),
               error);
}

} // namespace

int storedVersion(const QSqlDatabase& db)
{
    return DatabaseEngine::storedVersion(db);
}

Result upgrade(QSqlDatabase& db, Tables tables)
{
    Result result;
    result.fromVersion = storedVersion(db);
    if (result.fromVersion == Schema::Version ||
        (result.fromVersion == 0 && tables == Tables::LeaveMissing)) {
        result.ok = true;
        return result;
    }
    if (result.fromVersion > Schema::Version) {
        result.error = DataTexts::newerDatabase(result.fromVersion);
        return result;
    }
    if (!db.transaction()) {
        result.error = db.lastError().text();
        return result;
    }
    bool ok = !DatabaseEngine::isServer(db) ||
              (DatabaseEngine::installCollation(db, result.error) &&
               DatabaseEngine::exec(db, DatabaseEngine::changeFunctionSql(), result.error));
    ok = ok && completeTables(db, tables == Tables::CreateMissing, result);
    if (ok && result.fromVersion == 1)
        ok = restoreResultSubjects(db, result.error);
    if (ok && result.fromVersion < 5)
        ok = readingModeAsCode(db, result.error);
    if (ok)
        ok = DatabaseEngine::writeVersion(db, Schema::Version, result.error);
    if (!ok || !db.commit()) {
        if (ok)
            result.error = db.lastError().text();
        db.rollback();
        return result;
    }
    result.ok = true;
    result.changed = true;
    return result;
}

} // namespace SchemaUpgrade
