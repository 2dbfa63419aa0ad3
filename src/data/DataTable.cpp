// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DataTable.h"

#include "DataTexts.h"
#include "DatabaseEngine.h"
#include "DisplayFormats.h"
#include "TurkishCollation.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <limits>

using Schema::FieldType;

// The table starts closed: the constructor only takes over the definition's object name and field
// list, and open() does the first read.
DataTable::DataTable(const Schema::Table& definition, const QString& connectionName, QObject* parent)
    : Dataset(connectionName, parent)
    , m_def(definition)
{
    setObjectName(QLatin1String(definition.object));
    setFields({definition.fields.begin(), definition.fields.end()});
}

QString DataTable::rowIdColumn() const
{
    return DatabaseEngine::rowIdColumn(m_def, DatabaseEngine::kind(database()));
}

// An index order counts as key order only when its whole text is the key's name, so an order over
// several columns does not. post() asks this to decide whether a new row may stay at the end,
// where append() put it.
bool DataTable::keyOrdered() const
{
    const Schema::Field* key = m_def.rowKey();
    return !m_def.orderBy || (key && QLatin1String(m_def.orderBy) == QLatin1String(key->name));
}

// The index order with texts in Turkish alphabetical order; storage order without an index.
QStringList DataTable::orderTerms() const
{
    if (!m_def.orderBy)
        return {rowIdColumn()};
    QStringList terms;
    for (const QString& part : QString::fromLatin1(m_def.orderBy).split(QLatin1Char(','))) {
        const QString column = part.trimmed();
        const Schema::Field* f = m_def.field(column);
        // Only text columns get the Turkish order; numbers, dates and names the definition does
        // not list go into the clause as they are.
        terms << (f && f->type == FieldType::String ? TurkishCollation::textOrder(column) : column);
    }
    return terms;
}

// Column 0 is the row identifier and field i stands in column i + 1, which fetch() relies on. The
// placeholders come in a fixed order too: the filter's conditions first, then the one in
// extraCondition, and fetch() has to bind them in that order.
QString DataTable::selectSql(const QString& extraCondition) const
{
    QStringList columns{rowIdColumn()};
    // A blob is selected as NULL so that its column keeps its place while the content stays in the
    // database; readBlob() gets it when it is asked for.
    for (const Schema::Field& f : m_fields)
        columns << (f.type == FieldType::Blob ? QStringLiteral("NULL") : QLatin1String(f.name));
    QStringList where;
    if (m_filtered) {
        for (const Condition& c : m_filter) {
            // A condition on an unknown field is skipped here and again when fetch() binds, so the
            // number of placeholders and values stays equal.
            if (const Schema::Field* f = m_def.field(c.field))
                where << QLatin1String(f->name) + QStringLiteral(" = ?");
        }
    }
    if (!extraCondition.isEmpty())
        where << extraCondition;
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), QLatin1String(m_def.name));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + orderTerms().join(QLatin1Char(','));
    return sql;
}

// Reads all rows of the current filter, or with onlyRowId >= 0 just that row. The filter applies
// to the single row too, so an empty result with a true return means that the row is gone or no
// longer matches.
bool DataTable::fetch(QVector<Row>& rows, qint64 onlyRowId) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(selectSql(onlyRowId >= 0 ? rowIdColumn() + QStringLiteral(" = ?") : QString())))
        return fail(q.lastError().text());
    if (m_filtered) {
        for (const Condition& c : m_filter) {
            // The value takes the same path as a stored one, so both sides of the comparison have
            // one form. A value the field cannot hold becomes null, and since "= NULL" matches
            // nothing, the filter then shows no rows.
            if (const Schema::Field* f = m_def.field(c.field))
                q.addBindValue(toSql(*f, toFieldValue(*f, c.value)));
        }
    }
    if (onlyRowId >= 0)
        q.addBindValue(onlyRowId);
    if (!q.exec())
        return fail(q.lastError().text());
    while (q.next()) {
        Row row;
        row.rowId = q.value(0).toLongLong();
        row.values.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row.values.append(fromSql(m_fields[i], q.value(i + 1)));
        rows.append(std::move(row));
    }
    // A read that breaks off midway still returns true with the rows it got; this flag is the only
    // trace of it. Reading a single row leaves the flag alone, as it says nothing about the whole
    // list.
    if (onlyRowId < 0)
        m_readIncomplete = q.lastError().isValid();
    return true;
}

// The new rows are read completely before the old ones are replaced, so a failed read leaves the
// table as it was. The cursor goes to the row with keepRowId, or to the first row when that is not
// among them; callers pass -1 to ask for the first row.
bool DataTable::reload(qint64 keepRowId)
{
    QVector<Row> rows;
    if (!fetch(rows, -1))
        return false;
    int current = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].rowId == keepRowId) {
            current = i;
            break;
        }
    }
    replaceRows(std::move(rows), current);
    return true;
}

// Calling it on an open table reads nothing and succeeds; refresh() is the way to read again. The
// state changes only after a successful read, so a failure leaves the table closed.
bool DataTable::open()
{
    if (isOpen())
        return true;
    // The conditions are checked even while the filter is switched off, so an unknown field name
    // stops the opening either way.
    for (const Condition& c : m_filter) {
        if (!m_def.field(c.field))
            return fail(DataTexts::unknownField(objectName(), c.field));
    }
    QVector<Row> rows;
    if (!fetch(rows, -1))
        return false;
    setState(State::Browse);
    replaceRows(std::move(rows), 0);
    return true;
}

bool DataTable::refresh()
{
    if (!checkOpen("refresh") || !leaveRow())
        return false;
    // The identifier is taken after leaveRow(), which may have posted a new row or moved the
    // cursor, so the cursor stays on the row that is current by then.
    return reload(m_current >= 0 ? m_rows[m_current].rowId : -1);
}

// Takes effect at once only when the table is open and already filtered; otherwise the conditions
// wait for setFiltered(true).
void DataTable::setFilter(const QList<Condition>& conditions)
{
    m_filter = conditions;
    if (m_filtered && isOpen())
        setFiltered(true);
}

// On a closed table this only sets the flag that open() will use. On an open one the edited row
// must be left first, because reload() replaces all rows; when it cannot be left, the flag keeps
// its old value. Success puts the cursor on the first row.
bool DataTable::setFiltered(bool on)
{
    for (const Condition& c : m_filter) {
        if (on && !m_def.field(c.field))
            return fail(DataTexts::unknownField(objectName(), c.field));
    }
    if (isOpen() && !leaveRow())
        return false;
    m_filtered = on;
    return isOpen() ? reload(-1) : true;
}

// The single condition replaces the whole earlier list, it is not added to it.
bool DataTable::filterBy(const QString& field, const QVariant& value)
{
    const QList<Condition> previous = m_filter;
    m_filter = {{field, value}};
    if (setFiltered(true))
        return true;
    if (isEditing()) // the open row could not be left: everything stays as it was
        m_filter = previous;
    return false;
}

// Searches the rows held in memory, so a row outside the filter is not found, and the first match
// wins. Field names are separated by semicolons and pair up with the values by position. Finding
// nothing returns false without an error message.
bool DataTable::locate(const QString& fields, const QVariantList& values)
{
    if (!checkOpen("locate"))
        return false;
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVector<int> columns;
    for (const QString& name : names) {
        const int c = fieldIndex(name.trimmed());
        if (c < 0)
            return fail(DataTexts::unknownField(objectName(), name));
        columns << c;
    }
    // The row is left before the search, since posting or dropping it can change the order and
    // number of the rows looped over below.
    if (columns.size() != values.size() || !leaveRow())
        return false;
    QVector<QVariant> wanted;
    // Converted as setValue() would do it, so the text "5" finds an integer field holding 5.
    for (int i = 0; i < columns.size(); ++i)
        wanted << toFieldValue(m_fields[columns[i]], values[i]);
    for (int r = 0; r < m_rows.size(); ++r) {
        bool same = true;
        for (int i = 0; i < columns.size() && same; ++i)
            same = m_rows[r].values[columns[i]] == wanted[i];
        if (same) {
            setCurrent(r);
            return true;
        }
    }
    return false;
}

// Adds an empty row at the end in memory only; the database hears of it in post(). Until then its
// identifier is -1, and m_rowBeforeInsert tells cancel() where to put the cursor back.
bool DataTable::append()
{
    if (!checkOpen("append") || !leaveRow())
        return false;
    const int row = int(m_rows.size());
    m_rowBeforeInsert = m_current;
    m_buffer = QVector<QVariant>(m_fields.size());
    m_modified = QVector<bool>(m_fields.size(), false);
    emit rowAboutToBeInserted(row);
    m_rows.append(Row{-1, m_buffer});
    emit rowInserted(row);
    setState(State::Insert);
    setCurrent(row);
    return true;
}

// Edits go into a copy of the row, and m_rows keeps the old values until post(), which is why
// cancel() has nothing to restore. An empty table has no row to edit, so a new one is started
// instead.
bool DataTable::edit()
{
    if (!checkOpen("edit"))
        return false;
    if (isEditing())
        return true;
    if (m_rows.isEmpty())
        return append();
    m_buffer = m_rows[m_current].values;
    m_modified = QVector<bool>(m_fields.size(), false);
    setState(State::Edit);
    return true;
}

// A flag is set by each accepted setValue(), even one that repeats the old value. A new row with
// no value set counts as unmodified, so leaveRow() drops it instead of storing an empty row.
bool DataTable::isModified() const
{
    return isEditing() && m_modified.contains(true);
}

// Called before whatever moves or replaces the rows. It returns true only when no edit is open any
// more: an untouched row is cancelled, and a changed one goes to the guard if there is one,
// otherwise to post().
bool DataTable::leaveRow()
{
    if (!isEditing())
        return true;
    if (!isModified()) {
        cancel();
        return true;
    }
    if (m_leaveGuard && m_guardOwner && !m_guardRunning) {
        // While the guard runs, a leaveRow() reached from inside it goes straight to post()
        // instead of calling the guard again without end.
        m_guardRunning = true;
        const bool left = m_leaveGuard();
        m_guardRunning = false;
        // The guard's consent is not enough: it must also have posted or cancelled the row, or the
        // caller would replace rows under an open edit.
        return left && !isEditing();
    }
    return post();
}

// There is one guard at a time, and a new one replaces the last. A null owner removes it, and
// leaveRow() goes back to posting directly.
void DataTable::setLeaveGuard(QObject* owner, LeaveGuard guard)
{
    m_guardOwner = owner;
    m_leaveGuard = owner ? std::move(guard) : LeaveGuard();
}

// The check answers with the reason for refusing the row, or with an empty text to let post() go
// on. As with the guard, a null owner removes it.
void DataTable::setPostCheck(QObject* owner, PostCheck check)
{
    m_checkOwner = owner;
    m_postCheck = owner ? std::move(check) : PostCheck();
}

// Needs a current row: neither the cursor nor the column is checked here.
QVariant DataTable::bufferValue(int column) const
{
    return isEditing() ? m_buffer[column] : m_rows[m_current].values[column];
}

QByteArray DataTable::readBlob(int row, int column) const
{
    // In an edited row the buffer holds only the NULL that selectSql() put in for a blob, so it
    // counts only once the field was set. A new row has nothing in the database yet, so there the
    // buffer always answers.
    if (row == m_current && isEditing() && (m_modified[column] || m_state == State::Insert))
        return m_buffer[column].toByteArray();
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                  .arg(QLatin1String(m_fields[column].name), QLatin1String(m_def.name), rowIdColumn()));
    q.addBindValue(m_rows[row].rowId);
    if (!q.exec()) {
        fail(q.lastError().text());
        return {};
    }
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

// Brings any input to the field's own type; null stands both for "empty" and for "does not fit".
// Callers that must tell these apart compare with the input, as setValue() does: 40000 for a
// SmallInt gives null although the input was not, and is reported.
QVariant DataTable::toFieldValue(const Schema::Field& field, const QVariant& value) const
{
    if (value.isNull())
        return {};
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    switch (field.type) {
    case FieldType::String:
        return Schema::cutToSize(field, value.toString());
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        if (emptyText)
            return {};
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok)
            return {};
        // A value the field cannot hold is refused rather than wrapped around.
        const bool fits = field.type == FieldType::SmallInt
                              ? n >= -32768 && n <= 32767
                              : n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
        return fits ? QVariant(int(n)) : QVariant();
    }
    case FieldType::Float: {
        if (emptyText)
            return {};
        bool ok = false;
        double d = value.toDouble(&ok);
        // The form with a point is tried first, so "3.5" is read at once; "3,5" fails there and is
        // then read by the locale as 3.5.
        if (!ok && value.typeId() == QMetaType::QString) // typed with the Turkish decimal comma
            d = DisplayFormats::numberLocale().toDouble(value.toString().trimmed(), &ok);
        return ok ? QVariant(d) : QVariant();
    }
    case FieldType::Date: {
        // A date with a time loses the time.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return value.toDate();
        if (emptyText)
            return {};
        // The display format is tried before the ISO form, so text such as "2026-03-05" is
        // accepted as well as what the screens show. Text that fits neither becomes null.
        QDate d = QDate::fromString(value.toString().trimmed(), DisplayFormats::dateFormat());
        if (!d.isValid())
            d = QDate::fromString(value.toString().trimmed(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Blob:
        return value.toByteArray();
    }
    return value;
}

// Dates travel as ISO text such as "2026-03-05", whose alphabetical order is also the order of the
// days. A null keeps the type it had.
QVariant DataTable::toSql(const Schema::Field& field, const QVariant& value)
{
    if (value.isNull())
        return QVariant(value.metaType());
    if (field.type == FieldType::Date)
        return value.toDate().toString(Qt::ISODate);
    return value;
}

bool DataTable::setValue(QStringView name, const QVariant& value)
{
    const int column = columnOf(name, "setValue");
    if (column < 0)
        return false;
    if (!isEditing())
        return fail(DataTexts::notEditing(objectName()));
    // Reported as success but left out of the buffer and the flags, so post() does not name the
    // column in its statement.
    if (m_fields[column].type == FieldType::AutoInc)
        return true; // assigned by the engine only
    const QVariant converted = toFieldValue(m_fields[column], value);
    // A null result is an error only when something was really given: null or blank text is a
    // valid way to clear a number or a date.
    if (converted.isNull() && !value.isNull() &&
        !(value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return fail(DataTexts::notAValue(fieldName(column), value.toString()));
    m_buffer[column] = converted;
    m_modified[column] = true;
    emit rowChanged(m_current);
    return true;
}

// Writes only the fields that were set, so an update does not overwrite what another station
// stored in the other columns. A failure before or in the statement leaves the row in editing with
// its buffer, ready to be corrected and posted again.
bool DataTable::post()
{
    if (!checkOpen("post"))
        return false;
    if (!isEditing())
        return fail(DataTexts::notEditing(objectName()));
    if (m_postCheck && m_checkOwner) {
        const QString refusal = m_postCheck();
        if (!refusal.isEmpty())
            return fail(refusal);
    }
    const bool inserting = m_state == State::Insert;
    QStringList columns;
    QVariantList values;
    bool orderMayChange = false;
    const QString orderBy = m_def.orderBy ? QLatin1String(m_def.orderBy) : QString();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_modified[i])
            continue;
        columns << QLatin1String(m_fields[i].name);
        values << toSql(m_fields[i], m_buffer[i]);
        // This looks for the name anywhere in the order text, so it may also hit part of a longer
        // name; that costs one reload too many but does not leave a row in the wrong place.
        if (orderBy.contains(QLatin1String(m_fields[i].name), Qt::CaseInsensitive))
            orderMayChange = true;
        // Changing a filtered field can take the row out of the filter, so it calls for a full
        // read as well.
        for (const Condition& c : m_filter) {
            if (m_filtered && c.field.compare(QLatin1String(m_fields[i].name), Qt::CaseInsensitive) == 0)
                orderMayChange = true;
        }
    }
    // An edit without changes ends quietly: no statement is run and written() is not sent.
    if (!inserting && columns.isEmpty()) {
        setState(State::Browse);
        return true;
    }
    QSqlQuery q(database());
    QString sql;
    // SQL has no insert with an empty column list, so a row without values needs this form.
    if (inserting && columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(m_def.name));
    } else if (inserting) {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QLatin1String(m_def.name), columns.join(QLatin1Char(',')),
                       QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    } else {
        // The separator carries the placeholders: columns A and B become "A = ?, B = ?", the last
        // "= ?" coming from the pattern. The row identifier is bound last, to match the WHERE.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                  .arg(QLatin1String(m_def.name), columns.join(QStringLiteral(" = ?, ")), rowIdColumn());
        values << m_rows[m_current].rowId;
    }
    // The server tells the new row's identifier in the answer to the insert itself.
    const bool server = DatabaseEngine::isServer(database());
    if (inserting && server)
        sql += QStringLiteral(" RETURNING ") + rowIdColumn();
    if (!q.prepare(sql))
        return fail(q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return fail(q.lastError().text());
    qint64 rowId = m_current >= 0 ? m_rows[m_current].rowId : -1;
    if (inserting)
        rowId = server ? (q.next() ? q.value(0).toLongLong() : -1) : q.lastInsertId().toLongLong();
    // In key order a new row belongs at the end, where it already stands, so reading that one row
    // back is enough; in any other order it may belong elsewhere and all rows are read.
    const bool placed = placePostedRow(rowId, inserting, orderMayChange || (inserting && !keyOrdered()));
    // Sent even when reading back failed, because the row is stored by then and others must learn
    // of it.
    emit written();
    return placed;
}

bool DataTable::placePostedRow(qint64 rowId, bool inserted, bool orderMayChange)
{
    const int row = m_current;
    // Must come before the change of state: once editing ends, bufferValue() reads from m_rows and
    // would show the old values to whoever reacts to the signal.
    m_rows[row].values = m_buffer; // what was posted, until the row is read back
    setState(State::Browse);
    if (orderMayChange)
        return reload(rowId);
    // Reading the row back brings what the engine itself filled in, such as the automatic number,
    // and for a new row replaces the identifier -1.
    QVector<Row> fetched;
    if (!fetch(fetched, rowId))
        return false;
    if (fetched.isEmpty()) { // no longer inside the filter
        emit rowAboutToBeRemoved(row);
        m_rows.remove(row);
        emit rowRemoved(row);
        m_current = -2; // the row under the cursor changed even when the index did not
        setCurrent(qMin(row, int(m_rows.size()) - 1));
        if (m_rows.isEmpty())
            m_eof = m_bof = true;
        return true;
    }
    m_rows[row] = fetched.first();
    emit rowChanged(row);
    // The cursor has stood on this index since append(), so no move announces that the row now has
    // its stored values.
    if (inserted)
        emit currentRowChanged(row);
    return true;
}

// Stores a row by its unique key in one statement, inserting it or, if Overwrite allows, updating
// the one that is there. `appended` is set only when the statement went through, and is true for a
// new row. Afterwards the cursor stands on the written row if the filter shows it.
bool DataTable::writeByKey(const QList<Value>& values, Overwrite overwrite, bool* appended)
{
    if (!checkOpen("writeByKey") || !leaveRow())
        return false;
    const QStringList key = Schema::uniqueKeyFields(m_def);
    QStringList columns;
    QStringList updates;
    QVariantList bound;
    QVariantList keyValues;
    // One empty place per key field; the loop fills them in the key's order, whatever order the
    // caller's values have.
    for (qsizetype i = 0; i < key.size(); ++i)
        keyValues << QVariant();
    for (const Value& v : values) {
        const int column = columnOf(QStringView(v.field), "writeByKey");
        if (column < 0)
            return false;
        const Schema::Field& f = m_fields[column];
        if (f.type == FieldType::AutoInc)
            continue;
        const QString name = QLatin1String(f.name);
        const QVariant value = toSql(f, toFieldValue(f, v.value));
        columns << name;
        bound << value;
        const int k = int(key.indexOf(name));
        // Key fields stay out of the update, as they are what the rows agree on. "excluded" is the
        // row the insert offered, so each other column takes the new value.
        if (k >= 0)
            keyValues[k] = value;
        else
            updates << QStringLiteral("%1 = excluded.%1").arg(name);
    }
    // Every key field needs a value: a null does not conflict with another null in a unique index,
    // so such a row would be inserted again on each call.
    if (key.isEmpty() || keyValues.contains(QVariant()))
        return fail(DataTexts::unknownField(objectName(), key.join(QLatin1Char(';'))));
    const bool server = DatabaseEngine::isServer(database());
    const QString rowId = rowIdColumn();
    QSqlQuery q(database());
    // SQLite cannot tell in its answer whether the row was there: it is looked for first, with the
    // file's write lock taken, so that no other connection writes in between.
    bool existed = false;
    bool locked = false;
    if (!server) {
        locked = q.exec(QStringLiteral("BEGIN IMMEDIATE")); // fails inside a caller's transaction
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(rowId, QLatin1String(m_def.name), key.join(QStringLiteral(" = ? AND "))));
        for (const QVariant& v : std::as_const(keyValues))
            q.addBindValue(v);
        if (!q.exec()) {
            const QString error = q.lastError().text();
            if (locked)
                q.exec(QStringLiteral("ROLLBACK"));
            return fail(error);
        }
        existed = q.next();
        // Ends the read, so that no open result is in the way of the write and the commit.
        q.finish();
    }
    // Ends only a transaction begun here; inside a caller's own, commit and rollback stay with the
    // caller. The result is true only when the work and the commit both succeeded.
    const auto finish = [&](bool ok) {
        if (!locked)
            return ok;
        QSqlQuery end(database());
        return end.exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")) && ok;
    };
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) ")
                      .arg(QLatin1String(m_def.name), columns.join(QLatin1Char(',')),
                           QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')),
                           key.join(QLatin1Char(',')));
    // With nothing but key fields given there is no column to update, and DO UPDATE needs at least
    // one.
    if (overwrite == Overwrite::No || updates.isEmpty())
        sql += QStringLiteral("DO NOTHING");
    else
        sql += QStringLiteral("DO UPDATE SET ") + updates.join(QLatin1Char(','));
    // The server says whether the statement inserted: a new row version has no deleting transaction.
    sql += QStringLiteral(" RETURNING ") + rowId + (server ? QStringLiteral(", (xmax = 0)") : QString());
    if (!q.prepare(sql)) {
        const QString error = q.lastError().text();
        // finish(false) returns false in every case, so fail() always runs, after the rollback.
        // The error text is taken beforehand because the rollback could replace it.
        return finish(false) || fail(error);
    }
    for (const QVariant& v : std::as_const(bound))
        q.addBindValue(v);
    if (!q.exec()) {
        const QString error = q.lastError().text();
        return finish(false) || fail(error);
    }
    // DO NOTHING returns no row when the key was there already, which is how an untouched row is
    // recognised below.
    const bool returned = q.next();
    const qint64 id = returned ? q.value(0).toLongLong() : -1;
    const bool inserted = returned && (server ? q.value(1).toBool() : !existed);
    q.finish();
    if (!finish(true))
        return fail(database().lastError().text());
    if (appended)
        *appended = inserted;
    if (returned)
        emit written();
    if (!returned) // kept as it was (Overwrite::No): nothing here changed
        return true;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].rowId != id)
            continue;
        QVector<Row> fetched;
        if (!fetch(fetched, id))
            return false;
        // The row is stored but the filter no longer shows it, so the list is read anew from the
        // first row.
        if (fetched.isEmpty())
            return reload(-1);
        m_rows[r] = fetched.first();
        emit rowChanged(r);
        setCurrent(r);
        return true;
    }
    return reload(id); // a row this table object did not hold yet, its own or another station's
}

// Drops the open edit without asking the guard or the check. A new row disappears from the list,
// while an edited one simply shows its old values again from m_rows.
void DataTable::cancel()
{
    if (!isEditing())
        return;
    const int row = m_current;
    if (m_state == State::Insert) {
        // Browsing already while the row goes, so that a view moving its cursor meanwhile finds
        // nothing to post or drop; the state is announced once the row is gone.
        m_state = State::Browse;
        emit rowAboutToBeRemoved(row);
        m_rows.remove(row);
        emit rowRemoved(row);
        // With five rows and the cursor on 2, the new row was 5; once it is removed the cursor
        // returns to 2. If no row is left the result is -1, and both end flags are set.
        const int back = m_rowBeforeInsert >= 0 && m_rowBeforeInsert < m_rows.size() ? m_rowBeforeInsert
                                                                                     : int(m_rows.size()) - 1;
        m_current = -2; // force the signal
        setCurrent(back);
        if (back < 0)
            m_eof = m_bof = true;
        emit stateChanged(State::Browse);
        return;
    }
    setState(State::Browse);
    emit rowChanged(row);
}

bool DataTable::remove()
{
    if (!checkOpen("delete"))
        return false;
    // A new row is not in the database yet, so dropping it is the whole deletion.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    // Changes to the row are thrown away rather than posted, since the row is about to go.
    cancel();
    if (m_rows.isEmpty())
        return fail(DataTexts::emptyDataset(objectName()));
    QSqlQuery q(database());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(m_def.name), rowIdColumn()));
    q.addBindValue(m_rows[m_current].rowId);
    if (!q.exec())
        return fail(q.lastError().text());
    // The row leaves the list only after the DELETE went through, so a refused deletion keeps it
    // on screen.
    const int row = m_current;
    emit rowAboutToBeRemoved(row);
    m_rows.remove(row);
    emit rowRemoved(row);
    m_current = -2;
    // The cursor stays on the same index, now the following row; after the last of five rows
    // (index 4) it goes to 3, and after the only row to -1.
    setCurrent(qMin(row, int(m_rows.size()) - 1));
    if (m_rows.isEmpty())
        m_eof = m_bof = true;
    emit written();
    return true;
}
