// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportData.h"

#include "data/Dataset.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace report {

// Turns CSV files, SQL results and data-layer datasets into one in-memory table of variants with a
// current row. The three from... functions each build a local dataset row by row; the two that can
// fail move it to the caller's output only at the end, so a failure leaves that output as it was.
// CSV text goes through parseCsv for the cells and typed for their values. Readers reach a cell
// through value or valueAt, which share the bounds check that lets rows be shorter than the field
// list.
ReportDataset::ReportDataset(QString name, QStringList fields, QVector<QVector<QVariant>> rows)
    : m_name(std::move(name))
    , m_fields(std::move(fields))
    , m_rows(std::move(rows))
{
}

int ReportDataset::fieldIndex(const QString& field) const
{
    // A linear search in which the first match wins, so of two fields that differ only in case the
    // later one can't be reached by name.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportDataset::value(int field) const
{
    return valueAt(m_current, field);
}

QVariant ReportDataset::valueAt(int row, int field) const
{
    // The column is checked against this row's own length, not the field list, because a CSV row
    // may hold fewer cells than the header. Such a gap reads as an invalid variant.
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_rows[row].size())
        return {};
    return m_rows[row][field];
}

void ReportDataset::setValueAt(int row, int field, const QVariant& value)
{
    if (row >= 0 && row < m_rows.size() && field >= 0 && field < m_rows[row].size())
        m_rows[row][field] = value;
}

namespace {

QVariant typed(const QString& cell)
{
    bool ok = false;
    const qlonglong i = cell.toLongLong(&ok);
    // A leading zero marks a code rather than a quantity: "0" becomes the integer 0, but "007"
    // fails here and, having no point, stays the text "007".
    if (ok && !(cell.size() > 1 && cell.startsWith(QLatin1Char('0'))))
        return i;
    const double d = cell.toDouble(&ok);
    // The point is required so that digits too long for 64 bits and forms like "1e5" stay text
    // instead of turning into a rounded double.
    if (ok && cell.contains(QLatin1Char('.')))
        return d;
    return cell;
}

// Splits CSV text into records of cells; quoted cells may hold separators, quotes and line breaks.
QVector<QStringList> parseCsv(const QString& text, QChar sep)
{
    QVector<QStringList> records;
    QStringList record;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted cell stands for one quote, so "a""b" in quotes
                // yields a"b; a single one ends the quoted part.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                    cell += c, ++i;
                else
                    quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
        } else if (c == sep) {
            record << cell, cell.clear();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // A CR followed by LF counts as one line break; without the skip each Windows line
            // would be followed by an empty record.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            record << cell, cell.clear();
            records << record, record.clear();
        } else {
            cell += c;
        }
    }
    // Picks up a last line that has no line break. After a final break both are empty, so no extra
    // record appears.
    if (!cell.isEmpty() || !record.isEmpty())
        records << (record << cell);
    return records;
}

} // namespace

bool ReportDataset::fromCsv(const QString& name, const QString& path, ReportDataset* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left in place would become part of the first field's name, and lookups of
    // that field would fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QString header = text.section(QLatin1Char('\n'), 0, 0);
    // A tie goes to the semicolon, which includes a header with a single field and neither
    // character.
    const QChar sep = header.count(QLatin1Char(';')) >= header.count(QLatin1Char(',')) ? QLatin1Char(';')
                                                                                       : QLatin1Char(',');
    QVector<QStringList> records = parseCsv(text, sep);
    if (records.isEmpty()) {
        *error = QStringLiteral("%1: no header line").arg(path);
        return false;
    }
    // Taking the header out of the list leaves just the data rows for the loop below.
    ReportDataset ds(name, records.takeFirst());
    for (const QStringList& r : std::as_const(records)) {
        QVector<QVariant> row;
        row.reserve(r.size());
        for (const QString& cell : r)
            row << typed(cell);
        ds.appendRow(std::move(row));
    }
    *out = std::move(ds);
    return true;
}

bool ReportDataset::fromSql(const QString& name, const QString& connection, const QString& sql,
                            ReportDataset* out, QString* error)
{
    QSqlQuery query(QSqlDatabase::database(connection));
    // Must be set before exec to take effect; the rows are read once from first to last, so the
    // driver need not cache them.
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        *error = query.lastError().text();
        return false;
    }
    // The names come from the result's record rather than from a row, so a select that returns no
    // rows still gives a dataset with its fields.
    const QSqlRecord rec = query.record();
    QStringList fields;
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i);
    ReportDataset ds(name, fields);
    while (query.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = query.value(i);
        ds.appendRow(std::move(row));
    }
    *out = std::move(ds);
    return true;
}

ReportDataset ReportDataset::fromDataset(const QString& name, const Dataset& source)
{
    QStringList fields;
    for (int c = 0; c < source.fieldCount(); ++c)
        fields << source.fieldName(c);
    ReportDataset ds(name, fields);
    for (int r = 0; r < source.rowCount(); ++r) {
        QVector<QVariant> row(source.fieldCount());
        for (int c = 0; c < source.fieldCount(); ++c)
            row[c] = source.valueAt(r, c);
        ds.appendRow(std::move(row));
    }
    // Blobs are read on demand by the data layer, so only the current row's can be had here: enough
    // for a settings row's logo or a student's photo.
    const int current = source.recNo() < 0 ? 0 : source.recNo();
    // Replaces the plain values copied above with the blob contents, in the current row only. The
    // row check covers an empty source, where current is 0 but there is no row 0.
    for (int c = 0; c < source.fieldCount(); ++c)
        if (source.field(c).type == Schema::FieldType::Blob && current < ds.rowCount())
            ds.m_rows[current][c] = source.blob(source.fieldName(c));
    ds.setCurrent(current);
    return ds;
}

} // namespace report
