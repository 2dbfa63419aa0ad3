// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Dataset.h"

#include <QPointer>

#include <functional>

// One table of the database as the screens use it: browse in the order of its named index, narrow
// by field = value conditions, locate on several fields, and append, edit, post, cancel and delete
// the current row. Moving to another row, re-filtering or locating while a changed row is open
// posts it first; an unchanged open row is dropped. Values always travel as bound parameters.
class DataTable : public Dataset {
    Q_OBJECT
public:
    struct Condition {
        QString field;
        QVariant value;
    };

    DataTable(const Schema::Table& definition, const QString& connectionName, QObject* parent = nullptr);

    const Schema::Table& definition() const { return m_def; }

    bool open();
    bool refresh(); // reads the rows again, staying on the current row where it still exists
    // The last reading of the rows stopped at an error (a damaged page): the rows seen are the
    // ones before it, and any number may be missing.
    bool readIncomplete() const { return m_readIncomplete; }
    bool databaseOpen() const { return database().isOpen(); }

    // The filter: rows whose fields equal the given values. Applying it moves to the first row.
    void setFilter(const QList<Condition>& conditions);
    QList<Condition> filter() const { return m_filter; }
    bool setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    bool filterBy(const QString& field, const QVariant& value); // set and apply in one step

    // Exact match on every field of "A;B" with the values in that order; moves to the first match.
    bool locate(const QString& fields, const QVariantList& values);

    bool append();
    bool edit(); // on an empty set this appends, as the screens expect
    bool post();
    void cancel();
    bool remove();
    bool isModified() const;
    // Posts the open row when it was changed and drops it otherwise, as leaving the row would.
    bool settle() { return leaveRow(); }

    // A screen that edits rows under rules of its own installs a guard: a changed row that is left
    // without the screen's own save (a move, a new filter or a locate from anywhere) is handed to
    // the guard instead of being posted. The guard applies the screen's rules and posts, or
    // returns false, and the row stays open and the move is refused. The guard goes with its owner.
    using LeaveGuard = std::function<bool()>;
    void setLeaveGuard(QObject* owner, LeaveGuard guard);
    // A check every post of the open row passes first, however it is posted (a navigator's
    // button, leaving the row, a screen's save): a non-empty answer refuses the post with that
    // message and the row stays open. The check goes with its owner.
    using PostCheck = std::function<QString()>;
    void setPostCheck(QObject* owner, PostCheck check);

    // Writes one row by the table's unique key in a single statement, atomic on both engines: the
    // row with the key's values is overwritten (or, with Overwrite::No, left as it is), and
    // appended when there is none, even when another station writes the same key at the same
    // moment. The values must name every field of the key; fields not named keep their values.
    // The row becomes the current row. *appended tells whether this statement made the row.
    enum class Overwrite { Yes, No };
    struct Value {
        const char16_t* field;
        QVariant value;
    };
    bool writeByKey(const QList<Value>& values, Overwrite overwrite, bool* appended = nullptr);

    bool setValue(QStringView name, const QVariant& value); // texts are cut to their field's size
    bool clear(QStringView name) { return setValue(name, QVariant()); }
    bool setBlob(QStringView name, const QByteArray& bytes) { return setValue(name, bytes); }

signals:
    // Rows of the table were written or deleted through this object.
    void written();

protected:
    bool leaveRow() override;
    QVariant bufferValue(int column) const override;
    QByteArray readBlob(int row, int column) const override;

private:
    QString rowIdColumn() const;
    QStringList orderTerms() const;
    QString selectSql(const QString& extraCondition) const;
    bool fetch(QVector<Row>& rows, qint64 onlyRowId) const;
    bool reload(qint64 keepRowId);
    bool placePostedRow(qint64 rowId, bool inserted, bool orderMayChange);
    QVariant toFieldValue(const Schema::Field& field, const QVariant& value) const;
    static QVariant toSql(const Schema::Field& field, const QVariant& value);
    bool keyOrdered() const;

    const Schema::Table& m_def;
    QList<Condition> m_filter;
    bool m_filtered = false;
    QVector<QVariant> m_buffer;
    QVector<bool> m_modified;
    int m_rowBeforeInsert = -1;
    QPointer<QObject> m_guardOwner;
    LeaveGuard m_leaveGuard;
    QPointer<QObject> m_checkOwner;
    PostCheck m_postCheck;
    bool m_guardRunning = false;
    mutable bool m_readIncomplete = false;
};
