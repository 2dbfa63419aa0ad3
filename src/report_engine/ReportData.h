// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>

class Dataset;

namespace report {

// One dataset as the engine sees it: field names and rows of values, with a current row that the
// filler moves for the data band; every other dataset stays on its current row (usually the
// first), the way a settings row or the chosen exam is read.
class ReportDataset {
public:
    ReportDataset() = default;
    ReportDataset(QString name, QStringList fields, QVector<QVector<QVariant>> rows = {});

    QString name() const { return m_name; }
    const QStringList& fields() const { return m_fields; }
    int fieldIndex(const QString& field) const; // case-insensitive, -1 when unknown
    int rowCount() const { return int(m_rows.size()); }
    void appendRow(QVector<QVariant> row) { m_rows << std::move(row); }

    int current() const { return m_current; }
    void setCurrent(int row) { m_current = row; }
    QVariant value(int field) const;
    QVariant valueAt(int row, int field) const;
    void setValueAt(int row, int field, const QVariant& value);

    // Reads a CSV file (first line: field names; ";" or "," as separator, found from the header;
    // quotes as in RFC 4180). Numbers with "." as decimal separator become numbers.
    static bool fromCsv(const QString& name, const QString& path, ReportDataset* out, QString* error);
    // Runs a select on an open SQLite connection; blobs arrive as QByteArray.
    static bool fromSql(const QString& name, const QString& connection, const QString& sql,
                        ReportDataset* out, QString* error);
    // Copies the rows of a data-layer dataset (a table or query of the data module).
    static ReportDataset fromDataset(const QString& name, const Dataset& source);

private:
    QString m_name;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_current = 0;
};

} // namespace report
