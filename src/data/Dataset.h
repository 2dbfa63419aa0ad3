// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Schema.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QVariant>
#include <QVector>

#include <optional>

// A set of rows with one current row, shared by every screen and grid bound to it: the common part
// of table objects and query objects. Rows are read into memory when opened (blob fields are read
// on demand); the current row, the edit state and every change are announced by signals.
// Failures never throw: they set lastError() and emit errorOccurred(), which the application shows.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(const QString& connectionName, QObject* parent = nullptr);

    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    virtual void close();

    // Fields, in the dataset's order.
    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int column) const;
    int fieldIndex(QStringView name) const; // case-insensitive; -1 when unknown
    const Schema::Field& field(int column) const { return m_fields[column]; }

    // Browsing. eof() is true on an empty set and after next() on the last row.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return m_current; } // 0-based, -1 when empty
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveTo(int row);

    // Field access on the current row (the edit buffer while editing).
    QVariant value(QStringView name) const;
    QString text(QStringView name) const;
    int integer(QStringView name) const;
    double number(QStringView name) const;
    QDate date(QStringView name) const;
    QByteArray blob(QStringView name) const;
    bool isNull(QStringView name) const;

    // For grid models: rows as they are held, including a row being appended.
    int rowCount() const { return int(m_rows.size()); }
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;
    static QString displayText(const Schema::Field& field, const QVariant& value);

    QString lastError() const { return m_lastError; }

signals:
    void aboutToReset();
    void resetDone();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(Dataset::State state);
    void errorOccurred(const QString& text);

protected:
    struct Row {
        qint64 rowId = -1; // the engine's row identifier; -1 for query rows and a row being appended
        QVector<QVariant> values;
    };

    QSqlDatabase database() const;
    bool fail(const QString& text) const;
    bool checkOpen(const char* operation) const;
    void setState(State state);
    void setFields(QVector<Schema::Field> fields);
    void replaceRows(QVector<Row> rows, int current, std::optional<QVector<Schema::Field>> fields = {});
    void setCurrent(int row);
    // Called before the cursor moves; a table posts or drops its open row here.
    virtual bool leaveRow() { return true; }
    virtual QVariant bufferValue(int column) const;
    virtual QByteArray readBlob(int row, int column) const;
    static QVariant fromSql(const Schema::Field& field, const QVariant& value);
    int columnOf(QStringView name, const char* operation) const;

    QString m_connection;
    QString m_name;
    QVector<Schema::Field> m_fields;
    QVector<QByteArray> m_fieldNames; // keeps the names that m_fields point at alive for queries
    QVector<Row> m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    mutable QString m_lastError;
};
