// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dataset.h"

#include "DataTexts.h"
#include "DisplayFormats.h"

#include <QSqlError>

// Holds the rows in memory with one current index, and keeps that index, the eof and bof flags and
// the state in step with the signals that views listen to. Reads by name pass through columnOf(),
// which reports a closed set or unknown field, and then through the virtual bufferValue() or
// readBlob(), where a subclass can supply its edit buffer or fetch blobs. Cursor moves first ask
// leaveRow(), which can refuse the move or change the rows. Subclasses load through replaceRows()
// and set the state separately with setState().
Dataset::Dataset(const QString& connectionName, QObject* parent)
    : QObject(parent)
    , m_connection(connectionName)
{
}

// Looks the connection up by name on each call; the false argument keeps Qt from opening a closed
// connection as a side effect.
QSqlDatabase Dataset::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

// Returns false so that callers can write "return fail(...)". The cast is needed because const
// readers report errors too, while the signal is a non-const member.
bool Dataset::fail(const QString& text) const
{
    m_lastError = text;
    emit const_cast<Dataset*>(this)->errorOccurred(text);
    return false;
}

bool Dataset::checkOpen(const char* operation) const
{
    if (isOpen())
        return true;
    return fail(DataTexts::datasetClosed(objectName(), QLatin1String(operation)));
}

// The state changes last: listeners to resetDone() still see an open set, now with no rows, and
// stateChanged() follows. The field list is kept.
void Dataset::close()
{
    if (m_state == State::Inactive)
        return;
    emit aboutToReset();
    m_rows.clear();
    m_current = -1;
    m_eof = m_bof = true;
    emit resetDone();
    setState(State::Inactive);
}

QString Dataset::fieldName(int column) const
{
    return QString::fromUtf8(m_fields[column].name);
}

// The case folding does not depend on the locale, so "SINIF" finds "Sinif" even under Turkish
// settings. The first match wins.
int Dataset::fieldIndex(QStringView name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (name.compare(QString::fromUtf8(m_fields[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Dataset::columnOf(QStringView name, const char* operation) const
{
    if (!checkOpen(operation))
        return -1;
    const int column = fieldIndex(name);
    if (column < 0)
        fail(DataTexts::unknownField(objectName(), name.toString()));
    return column;
}

void Dataset::setState(State state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so slots that ask state() already get the new value.
    m_state = state;
    emit stateChanged(state);
}

void Dataset::setFields(QVector<Schema::Field> fields)
{
    m_fields = std::move(fields);
}

// New fields are swapped in between the two reset signals, so views never pair old columns with
// new rows. The wanted row is clamped: 7 with five rows gives 4, and an empty set gives -1.
void Dataset::replaceRows(QVector<Row> rows, int current, std::optional<QVector<Schema::Field>> fields)
{
    emit aboutToReset();
    if (fields)
        m_fields = std::move(*fields);
    m_rows = std::move(rows);
    m_current = m_rows.isEmpty() ? -1 : qBound(0, current, int(m_rows.size()) - 1);
    m_eof = m_bof = m_rows.isEmpty();
    emit resetDone();
    // Sent even when the index is the same as before, because the row behind it may be another
    // one.
    emit currentRowChanged(m_current);
}

void Dataset::setCurrent(int row)
{
    // Cleared even when the row stays the same, which is why first() and last() set their flag
    // after this call.
    m_bof = m_eof = false;
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

int Dataset::recordCount() const
{
    if (!isOpen())
        return 0;
    // The row being appended sits in m_rows but is not a record yet: five held rows during an
    // insert count as 4.
    return int(m_rows.size()) - (m_state == State::Insert ? 1 : 0);
}

bool Dataset::first()
{
    if (!checkOpen("first") || !leaveRow())
        return false;
    // Tested after leaveRow(), since leaving the open row can change how many rows there are.
    if (m_rows.isEmpty()) {
        m_eof = m_bof = true;
        return false;
    }
    setCurrent(0);
    m_bof = true;
    return true;
}

bool Dataset::last()
{
    if (!checkOpen("last") || !leaveRow())
        return false;
    if (m_rows.isEmpty()) {
        m_eof = m_bof = true;
        return false;
    }
    setCurrent(int(m_rows.size()) - 1);
    m_eof = true;
    return true;
}

bool Dataset::next()
{
    if (!checkOpen("next") || !leaveRow())
        return false;
    // With three rows and the cursor on index 2, 3 >= 3 sets eof and the cursor stays on the last
    // row. An empty set, at -1, ends here as well.
    if (m_current + 1 >= m_rows.size()) {
        m_eof = true;
        return false;
    }
    setCurrent(m_current + 1);
    return true;
}

bool Dataset::prior()
{
    if (!checkOpen("prior") || !leaveRow())
        return false;
    // Covers both the first row and the -1 of an empty set; the cursor does not move.
    if (m_current <= 0) {
        m_bof = true;
        return false;
    }
    setCurrent(m_current - 1);
    return true;
}

bool Dataset::moveTo(int row)
{
    if (!checkOpen("moveTo") || row < 0 || row >= m_rows.size())
        return false;
    // Staying on the same row skips leaveRow(), so an edit in progress there remains open.
    if (row == m_current) {
        m_eof = m_bof = false;
        return true;
    }
    // Posting the open row may reorder or narrow the rows: find the target again by its identity.
    const qint64 target = m_rows[row].rowId;
    if (!leaveRow())
        return false;
    // If row 3 has id 42 and posting moves it to index 1, the cursor goes to 1. Rows without an id
    // (-1) keep their index, which is checked again because the set may have shrunk.
    if (target >= 0) {
        row = -1;
        for (int i = 0; i < m_rows.size() && row < 0; ++i) {
            if (m_rows[i].rowId == target)
                row = i;
        }
    }
    if (row < 0 || row >= m_rows.size())
        return false;
    setCurrent(row);
    return true;
}

// Needs a current row; the readers by name test m_current first.
QVariant Dataset::bufferValue(int column) const
{
    return m_rows[m_current].values[column];
}

QByteArray Dataset::readBlob(int row, int column) const
{
    return m_rows[row].values[column].toByteArray();
}

QVariant Dataset::value(QStringView name) const
{
    const int column = columnOf(name, "value");
    if (column < 0 || m_current < 0)
        return {};
    // Blobs go through readBlob(), since the held row need not contain their bytes.
    if (m_fields[column].type == Schema::FieldType::Blob)
        return blob(name);
    return bufferValue(column);
}

QString Dataset::text(QStringView name) const
{
    const int column = columnOf(name, "text");
    if (column < 0 || m_current < 0)
        return {};
    return displayText(m_fields[column], bufferValue(column));
}

int Dataset::integer(QStringView name) const
{
    const QVariant v = value(name);
    // QVariant::toInt() rounds a double, while this cast cuts it off: 2.7 gives 2, not 3.
    if (v.typeId() == QMetaType::Double)
        return int(v.toDouble());
    return v.toInt();
}

double Dataset::number(QStringView name) const
{
    return value(name).toDouble();
}

QDate Dataset::date(QStringView name) const
{
    return value(name).toDate();
}

QByteArray Dataset::blob(QStringView name) const
{
    const int column = columnOf(name, "blob");
    if (column < 0 || m_current < 0)
        return {};
    return readBlob(m_current, column);
}

bool Dataset::isNull(QStringView name) const
{
    const int column = columnOf(name, "isNull");
    if (column < 0 || m_current < 0)
        return true;
    // For a blob, no bytes counts as null, so its content is read to decide.
    if (m_fields[column].type == Schema::FieldType::Blob)
        return readBlob(m_current, column).isEmpty();
    return bufferValue(column).isNull();
}

QVariant Dataset::valueAt(int row, int column) const
{
    // Lets a grid show the unposted values of the row being edited; other rows come straight from
    // memory. Row and column must be in range.
    if (row == m_current && isEditing())
        return bufferValue(column);
    return m_rows[row].values[column];
}

QString Dataset::textAt(int row, int column) const
{
    return displayText(m_fields[column], valueAt(row, column));
}

QString Dataset::displayText(const Schema::Field& field, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (field.type) {
    case Schema::FieldType::Date:
        return value.toDate().toString(DisplayFormats::dateFormat());
    case Schema::FieldType::Float:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as "0,3".
        return DisplayFormats::numberLocale().toString(value.toDouble(), 'g', 15);
    case Schema::FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

QVariant Dataset::fromSql(const Schema::Field& field, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (field.type) {
    case Schema::FieldType::String:
        return value.toString();
    case Schema::FieldType::Integer:
    case Schema::FieldType::SmallInt:
    case Schema::FieldType::AutoInc:
        return value.toInt();
    case Schema::FieldType::Float:
        return value.toDouble();
    case Schema::FieldType::Date:
        // Going through text handles a driver that returns a QDate as well as one that returns an
        // ISO string, because QVariant turns a date into ISO text.
        return QDate::fromString(value.toString(), Qt::ISODate);
    case Schema::FieldType::Blob:
        return value.toByteArray();
    }
    return value;
}
