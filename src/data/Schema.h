// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace DatabaseEngine {
enum class Kind;
}

// The database layout, declared once: every table with its fields (order, type, size), the grid
// captions, widths and hidden flags, the named index that sets the browse order, and the queries.
// Creating the shipped database, cutting texts to their field size and building grid columns all
// read from here.
namespace Schema {

enum class FieldType { String, Integer, SmallInt, Float, Date, AutoInc, Blob };

struct Field {
    const char* name;
    FieldType type;
    int size = 0;                    // characters, for String
    const char* gridLabel = nullptr; // column caption; the field name when null
    int gridWidth = 0;               // characters; 0 = derived from the type
    bool hidden = false;             // in the dataset but not a grid column

    QString label() const;
    int displayWidth() const;
};

struct Table {
    const char* name;       // SQL table name
    const char* object;     // table object name in the data module
    const char* dataSource; // data source name
    const char* indexName;  // named index of the browse order, or null
    const char* orderBy;    // SQL order of that index; null = storage order
    std::span<const Field> fields;
    // A second, unique index: no two rows with the same values in these fields.
    const char* uniqueIndexName = nullptr;
    const char* uniqueKey = nullptr; // "A, B, C"

    const Field* field(QStringView fieldName) const; // case-insensitive
    int fieldIndex(QStringView fieldName) const;     // -1 when unknown
    const Field* rowKey() const;                     // the autoinc field, or null
};

struct Query {
    const char* object;
    const char* dataSource; // null when none
    const char* initialText;
    std::span<const Field> fields; // declared fields; empty = whatever the text selects
};

std::span<const Table> tables();
std::span<const Query> queries();
const Table* table(QStringView name); // by SQL name or object name, case-insensitive

// SQL that creates one table and its named indexes, for either engine (SQLite when not named).
QString createTableSql(const Table& table);
QString createTableSql(const Table& table, DatabaseEngine::Kind engine);
QString createIndexSql(const Table& table); // empty when the table has no indexed order
QString dropIndexSql(const Table& table);
QString createUniqueIndexSql(const Table& table); // empty when the table has no unique key
QString dropUniqueIndexSql(const Table& table);
QString addColumnSql(const Table& table, const Field& field, DatabaseEngine::Kind engine);
// The fields of the unique key, in order (empty when none).
QStringList uniqueKeyFields(const Table& table);

// A value cut to the field's size when the field is a string; other values pass unchanged.
QString cutToSize(const Field& field, const QString& text);

// The layout's version, kept in the database (SQLite: PRAGMA user_version; the server: a table).
// Version 1 is the first shipped layout (no version written); version 2 keeps the results' subject
// at the full size of a subject name; version 3 adds the reading mode and the reads that must agree
// to the settings; version 4 makes subject, exam and student number a unique key of the results,
// so that stations writing at once can never leave two rows for one student; version 5 stores the
// reading mode as a code ("standard", "robust") instead of the panel's Turkish caption.
inline constexpr int Version = 5;

// Width of the password verifier field: the Argon2id string form needs up to 128 characters.
inline constexpr int PasswordVerifierSize = 128;

} // namespace Schema
