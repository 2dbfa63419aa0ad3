// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Dataset.h"

#include <QStringList>

class QSqlQuery;

// A query object: a statement text built line by line, values bound as parameters, then opened
// (a select, whose rows become the dataset's read-only rows) or executed (insert, update, delete).
// One statement runs at a time. Columns take the field types of the schema where a column's name
// belongs to a schema field of one type, otherwise the type the engine reports.
class Query : public Dataset {
    Q_OBJECT
public:
    Query(const Schema::Query& definition, const QString& connectionName, QObject* parent = nullptr);

    void clearSql(); // also forgets the bound values
    void addLine(const QString& line);
    void setSql(const QString& text);
    QString sql() const { return m_lines.join(QLatin1Char('\n')); }

    // Values for "?" placeholders in order, or for ":name" placeholders by name.
    void addParam(const QVariant& value);
    void setParam(const QString& name, const QVariant& value);

    bool open();
    bool execSql();
    int rowsAffected() const { return m_rowsAffected; }

    // Declared fields keep their types and sizes when the statement selects them.
    const Schema::Query& definition() const { return m_def; }

private:
    bool run(QSqlQuery& query);
    Schema::Field columnField(const QString& name, QMetaType engineType) const;
    QString spelledName(const QString& engineName) const;

    const Schema::Query& m_def;
    QStringList m_lines;
    QVariantList m_positional;
    QList<QPair<QString, QVariant>> m_named;
    int m_rowsAffected = 0;
};
