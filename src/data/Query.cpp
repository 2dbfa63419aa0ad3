// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Query.h"

#include "DataTexts.h"
#include "DatabaseEngine.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using Schema::FieldType;

Query::Query(const Schema::Query& definition, const QString& connectionName, QObject* parent)
    : Dataset(connectionName, parent)
    , m_def(definition)
{
    setObjectName(QLatin1String(definition.object));
    setSql(QString::fromUtf8(definition.initialText));
}

void Query::clearSql()
{
    close();
    m_lines.clear();
    m_positional.clear();
    m_named.clear();
}

void Query::addLine(const QString& line)
{
    m_lines << line;
}

void Query::setSql(const QString& text)
{
    clearSql();
    if (!text.isEmpty())
        m_lines << text;
}

void Query::addParam(const QVariant& value)
{
    m_positional << value;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    for (auto& p : m_named) {
        if (p.first == key) {
            p.second = value;
            return;
        }
    }
    m_named.append({key, value});
}

Schema::Field Query::columnField(const QString& name, QMetaType engineType) const
{
    for (const Schema::Field& f : m_def.fields) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f;
    }
    // A column named like schema fields of one single type takes that type (dates come back as text).
    const Schema::Field* found = nullptr;
    bool ambiguous = false;
    for (const Schema::Table& t : Schema::tables()) {
        if (const Schema::Field* f = t.field(name)) {
            const auto kind = [](FieldType k) {
                return k == FieldType::AutoInc || k == FieldType::SmallInt ? FieldType::Integer : k;
            };
            if (found && kind(found->type) != kind(f->type))
                ambiguous = true;
            found = found ? found : f;
        }
    }
    Schema::Field field{nullptr, FieldType::String, 0};
    if (found && !ambiguous) {
        field.type = found->type == FieldType::AutoInc ? FieldType::Integer : found->type;
        field.size = found->size;
        field.gridLabel = found->gridLabel;
        field.gridWidth = found->gridWidth;
        return field;
    }
    switch (engineType.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        field.type = FieldType::Integer;
        break;
    case QMetaType::Double:
        field.type = FieldType::Float;
        break;
    case QMetaType::QByteArray:
        field.type = FieldType::Blob;
        break;
    default:
        break;
    }
    return field;
}

QString Query::spelledName(const QString& engineName) const
{
    // The server folds names it was not given in quotes to lower case; the names keep the spelling
    // of the statement (a column or alias written in it) or else of the schema, as SQLite keeps them.
    const QRegularExpression written(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(engineName)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = written.match(sql());
    if (match.hasMatch())
        return match.captured(0);
    for (const Schema::Table& t : Schema::tables()) {
        if (const Schema::Field* f = t.field(engineName))
            return QLatin1String(f->name);
    }
    return engineName;
}

namespace {

// True when the text holds more than one statement: a ';' outside quotes with more after it.
bool severalStatements(const QString& text)
{
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';') && !text.mid(i + 1).trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace

bool Query::run(QSqlQuery& q)
{
    // SQLite refuses a second statement itself; the server's client would run it unasked.
    if (DatabaseEngine::isServer(database()) && severalStatements(sql()))
        return fail(DataTexts::oneStatementOnly());
    const auto sqlValue = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate)) : v;
    };
    if (!q.prepare(sql()))
        return fail(q.lastError().text());
    for (const QVariant& v : m_positional)
        q.addBindValue(sqlValue(v));
    for (const auto& [name, v] : m_named)
        q.bindValue(name, sqlValue(v));
    return q.exec() || fail(q.lastError().text());
}

bool Query::open()
{
    close();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!run(q))
        return false;
    const QSqlRecord record = q.record();
    const bool server = DatabaseEngine::isServer(database());
    QVector<Schema::Field> fields;
    QVector<int> columns;      // the engine's columns shown as fields
    QVector<QByteArray> names; // the new fields point into these; the old ones stay valid until replaced
    for (int i = 0; i < record.count(); ++i) {
        const QString name = server ? spelledName(record.fieldName(i)) : record.fieldName(i);
        // The server's row identifier of a table without an autoinc field is no field of it.
        if (server && name == QLatin1String("rowid"))
            continue;
        names << name.toUtf8();
        fields << columnField(name, record.field(i).metaType());
        columns << i;
    }
    for (int i = 0; i < fields.size(); ++i)
        fields[i].name = names[i].constData();
    QVector<Row> rows;
    while (q.next()) {
        Row row;
        for (int i = 0; i < fields.size(); ++i) {
            QVariant v = q.value(columns[i]);
            if (fields[i].type != FieldType::String || v.typeId() != QMetaType::QString)
                v = fromSql(fields[i], v);
            row.values << v;
        }
        rows << std::move(row);
    }
    setState(State::Browse);
    replaceRows(std::move(rows), 0, std::move(fields));
    m_fieldNames = std::move(names);
    return true;
}

bool Query::execSql()
{
    close();
    QSqlQuery q(database());
    if (!run(q))
        return false;
    m_rowsAffected = q.numRowsAffected();
    return true;
}
