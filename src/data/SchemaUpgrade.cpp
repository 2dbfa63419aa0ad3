#include "SchemaUpgrade.h"

#include "DataTexts.h"
#include "Schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace SchemaUpgrade {

namespace {

bool run(QSqlDatabase& db, const QString& sql, QString& error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    error = q.lastError().text();
    return false;
}

// Tables and fields the file lacks are added; sizes need no change in the file because texts are
// cut to their declared size by the program, not by the engine.
bool completeTables(QSqlDatabase& db, bool createMissing, QString& error)
{
    const QStringList existing = db.tables();
    for (const Schema::Table& t : Schema::tables()) {
        const QString name = QLatin1String(t.name);
        if (!existing.contains(name, Qt::CaseInsensitive)) {
            if (!createMissing)
                continue; // reported when the table is opened
            if (!run(db, Schema::createTableSql(t), error))
                return false;
        } else {
            const QSqlRecord record = db.record(name);
            for (const Schema::Field& f : t.fields) {
                if (record.indexOf(QLatin1String(f.name)) >= 0)
                    continue;
                if (!run(db, Schema::addColumnSql(t, f), error))
                    return false;
            }
        }
        const QString index = Schema::createIndexSql(t);
        if (!index.isEmpty()) {
            if (!run(db, Schema::dropIndexSql(t), error) || !run(db, index, error))
                return false;
        }
    }
    return true;
}

// Version 1 kept a result's subject cut to 20 characters, so two subjects that begin alike shared
// their results. The full name is found again from the student the row belongs to, or else from
// the one exam with that code whose subject begins with the cut name.
bool restoreResultSubjects(QSqlDatabase& db, QString& error)
{
    return run(db,
               QStringLiteral(
                   "UPDATE SnvSonuc SET Ders = (SELECT o.Ders FROM Ogrenci o WHERE o.REF = SnvSonuc.OgrRef) "
                   "WHERE length(Ders) = 20 AND EXISTS (SELECT 1 FROM Ogrenci o WHERE o.REF = "
                   "SnvSonuc.OgrRef "
                   "AND length(o.Ders) > 20 AND substr(o.Ders, 1, 20) = SnvSonuc.Ders)"),
               error) &&
           run(db,
               QStringLiteral("UPDATE SnvSonuc SET Ders = (SELECT t.Ders FROM SnvTanim t WHERE t.SinavKd = "
                              "SnvSonuc.SinavKd "
                              "AND length(t.Ders) > 20 AND substr(t.Ders, 1, 20) = SnvSonuc.Ders) "
                              "WHERE length(Ders) = 20 AND (SELECT count(*) FROM SnvTanim t WHERE t.SinavKd "
                              "= SnvSonuc.SinavKd "
                              "AND length(t.Ders) > 20 AND substr(t.Ders, 1, 20) = SnvSonuc.Ders) = 1"),
               error);
}

} // namespace

int storedVersion(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    const int version = q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : 0;
    if (version > 0)
        return version;
    return db.tables().isEmpty() ? 0 : 1;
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
    bool ok = completeTables(db, tables == Tables::CreateMissing, result.error);
    if (ok && result.fromVersion == 1)
        ok = restoreResultSubjects(db, result.error);
    if (ok)
        ok = run(db, QStringLiteral("PRAGMA user_version = %1").arg(Schema::Version), result.error);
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
