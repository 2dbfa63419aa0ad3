// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XlsReader.h"

#include "BiffRecordCursor.h"
#include "CompoundFile.h"
#include "SpreadsheetTexts.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Record types of the workbook stream.
enum RecordType : quint16 {
    Formula = 0x0006,
    EndOfFile = 0x000A,
    DateMode = 0x0022,
    FilePassword = 0x002F,
    SheetHeader = 0x0085,
    MultipleRk = 0x00BD,
    RichLabel = 0x00D6,
    CellStyle = 0x00E0,
    SharedStrings = 0x00FC,
    SharedLabel = 0x00FD,
    Number = 0x0203,
    Label = 0x0204,
    BoolOrError = 0x0205,
    FormulaString = 0x0207,
    Rk = 0x027E,
    Format = 0x041E,
    BeginOfFile = 0x0809,
};

constexpr quint16 biff8 = 0x0600;
constexpr quint16 globalsKind = 0x0005;
constexpr quint16 worksheetKind = 0x0010;

struct Record {
    quint16 type = 0;
    qsizetype start = 0; // offset of the header
    const uchar* data = nullptr;
    qsizetype length = 0;
};

// The record at pos, moving pos past it. False at the end of the stream (fewer bytes left than a
// header) and on a record running past the end, which sets damaged.
bool nextRecord(const QByteArray& stream, qsizetype& pos, Record& record, bool& damaged)
{
    if (pos + 4 > stream.size())
        return false;
    const uchar* header = reinterpret_cast<const uchar*>(stream.constData() + pos);
    record.type = qFromLittleEndian<quint16>(header);
    record.length = qFromLittleEndian<quint16>(header + 2);
    record.start = pos;
    record.data = header + 4;
    if (pos + 4 + record.length > stream.size()) {
        damaged = true;
        return false;
    }
    pos += 4 + record.length;
    return true;
}

quint16 u16(const uchar* at)
{
    return qFromLittleEndian<quint16>(at);
}

double f64(const uchar* at)
{
    const quint64 bits = qFromLittleEndian<quint64>(at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A number packed into 30 bits: an integer, or the upper bits of a double, either one possibly
// to be divided by 100.
double rkValue(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        return QStringLiteral("#N/A");
    }
}

// A formula that joins texts: the constants and same-sheet cell references of "A2 & " " & B2" in
// the order they are joined. Some writers store 0 as the value of such a formula instead of the
// text it gives, so the text is put together again from the cells once the sheet is read.
struct TextFormula {
    int column = 0;
    int row = 0;
    QList<QString> constants;
    QList<QPair<int, int>> references; // column and row, or 0 and -1 where a constant goes
};

// Reads a formula's tokens when they are only texts, cell references, joins and brackets, ending
// in a join or a text. False for anything else, whose stored value then stands.
bool parseTextFormula(const uchar* tokens, qsizetype length, TextFormula& formula)
{
    enum : uchar { Join = 0x08, Bracket = 0x15, Text = 0x17, Attribute = 0x19 };
    qsizetype at = 0;
    uchar last = 0;
    int stack = 0;
    while (at < length) {
        const uchar token = tokens[at++];
        if (token == Join) {
            if (stack < 2)
                return false;
            --stack;
        } else if (token == Bracket) {
            continue;
        } else if (token == Attribute) {
            if (at + 3 > length || (tokens[at] & ~0x41) != 0) // only spacing and volatility marks
                return false;
            at += 3;
            continue;
        } else if (token == Text) {
            if (at + 2 > length)
                return false;
            const int count = tokens[at];
            const bool twoBytes = tokens[at + 1] & 0x01;
            at += 2;
            const qsizetype bytes = qsizetype(count) * (twoBytes ? 2 : 1);
            if (at + bytes > length)
                return false;
            QString text(count, Qt::Uninitialized);
            for (int i = 0; i < count; ++i)
                text[i] = QChar(twoBytes ? u16(tokens + at + 2 * i) : tokens[at + i]);
            at += bytes;
            formula.constants << text;
            formula.references << qMakePair(0, -1);
            ++stack;
        } else if (token == 0x24 || token == 0x44 || token == 0x64) { // a reference to one cell
            if (at + 4 > length)
                return false;
            formula.references << qMakePair((u16(tokens + at + 2) & 0x3FFF) + 1, u16(tokens + at) + 1);
            at += 4;
            ++stack;
        } else {
            return false;
        }
        last = token;
    }
    return stack == 1 && (last == Join || last == Text);
}

} // namespace

XlsReader::XlsReader(const QString& path)
    : m_path(path)
{
}

SheetResult XlsReader::read(int sheetNumber)
{
    QByteArray bytes;
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return SheetResult::failure(SpreadsheetTexts::cannotOpen(m_path));
        if (file.size() > CompoundFile::maxFileSize)
            return SheetResult::failure(SpreadsheetTexts::tooLarge(m_path));
        bytes = file.readAll();
    }
    CompoundFile container(bytes);
    switch (container.open()) {
    case CompoundFile::Status::Ok:
        break;
    case CompoundFile::Status::NotCompoundFile:
        return SheetResult::failure(SpreadsheetTexts::notSpreadsheet(m_path));
    case CompoundFile::Status::Damaged:
    case CompoundFile::Status::Missing:
        return SheetResult::failure(SpreadsheetTexts::damaged(m_path));
    }
    // Excel 97 and later name the stream Workbook; Excel 5 and 95 named it Book.
    switch (container.readStream({QStringLiteral("Workbook"), QStringLiteral("Book")}, m_stream)) {
    case CompoundFile::Status::Ok:
        break;
    case CompoundFile::Status::Missing: // another Office document, a Word file named .xls
    case CompoundFile::Status::NotCompoundFile:
        return SheetResult::failure(SpreadsheetTexts::notSpreadsheet(m_path));
    case CompoundFile::Status::Damaged:
        return SheetResult::failure(SpreadsheetTexts::damaged(m_path));
    }
    bytes = QByteArray();

    switch (readGlobals()) {
    case Outcome::Ok:
        break;
    case Outcome::Password:
        return SheetResult::failure(SpreadsheetTexts::passwordProtected(m_path));
    case Outcome::NotBiff8:
        return SheetResult::failure(SpreadsheetTexts::notSpreadsheet(m_path));
    case Outcome::Damaged:
        return SheetResult::failure(SpreadsheetTexts::damaged(m_path));
    }
    SheetResult result;
    for (const SheetEntry& entry : std::as_const(m_sheets))
        result.sheetNames << entry.name;
    if (sheetNumber < 1 || sheetNumber > m_sheets.size()) {
        result.error = SpreadsheetTexts::noSuchSheet(sheetNumber, int(m_sheets.size()));
        return result;
    }
    const SheetEntry& entry = m_sheets.at(sheetNumber - 1);
    result.sheet.setName(entry.name);
    if (readCells(entry.offset, result.sheet) != Outcome::Ok) {
        result.sheet = SheetCells();
        result.error = SpreadsheetTexts::damaged(m_path);
    }
    return result;
}

XlsReader::Outcome XlsReader::readGlobals()
{
    qsizetype pos = 0;
    bool damaged = false;
    Record record;
    if (!nextRecord(m_stream, pos, record, damaged) || record.type != BeginOfFile || record.length < 4)
        return damaged ? Outcome::Damaged : Outcome::NotBiff8;
    if (u16(record.data) != biff8 || u16(record.data + 2) != globalsKind)
        return Outcome::NotBiff8;

    QHash<int, QString> codes;
    QList<quint16> styleCodes;
    while (nextRecord(m_stream, pos, record, damaged) && record.type != EndOfFile) {
        switch (record.type) {
        case FilePassword:
            return Outcome::Password;
        case DateMode:
            if (record.length >= 2)
                m_date1904 = u16(record.data) == 1;
            break;
        case Format: {
            BiffRecordCursor cursor(m_stream, record.start);
            const quint16 id = cursor.u16();
            const QString code = cursor.shortString();
            if (!cursor.ok())
                return Outcome::Damaged;
            codes.insert(id, code);
            break;
        }
        case CellStyle:
            if (record.length < 4)
                return Outcome::Damaged;
            styleCodes << u16(record.data + 2);
            break;
        case SheetHeader: {
            if (record.length < 8)
                return Outcome::Damaged;
            BiffRecordCursor cursor(m_stream, record.start);
            const quint32 offset = cursor.u32();
            cursor.skip(2); // visibility and kind: hidden sheets and chart sheets are listed too
            const int count = cursor.u8();
            const quint8 flags = cursor.u8();
            const QString name = cursor.characters(count, (flags & 0x01) != 0);
            if (!cursor.ok())
                return Outcome::Damaged;
            m_sheets << SheetEntry{name, offset};
            break;
        }
        case SharedStrings:
            if (!readSharedStrings(record.start))
                return Outcome::Damaged;
            break;
        default:
            break;
        }
    }
    if (damaged)
        return Outcome::Damaged;

    // One parsed format per format code, shared by the styles that use it. The default date is the
    // reader's own short date whatever code the writing program stored for it.
    QHash<int, NumberFormat> formats;
    m_styleFormats.reserve(styleCodes.size());
    for (const quint16 id : std::as_const(styleCodes)) {
        auto found = formats.constFind(id);
        if (found == formats.cend()) {
            const bool stored = codes.contains(id) && id != 14;
            found =
                formats.insert(id, NumberFormat(stored ? codes.value(id) : NumberFormat::builtInCode(id)));
        }
        m_styleFormats << *found;
    }
    return Outcome::Ok;
}

bool XlsReader::readSharedStrings(qsizetype recordStart)
{
    BiffRecordCursor cursor(m_stream, recordStart);
    cursor.skip(4); // references to strings in the whole workbook
    const quint32 unique = cursor.u32();
    // Every string takes at least three bytes, whatever count the record claims.
    m_sharedStrings.reserve(qsizetype(qMin<quint64>(unique, quint64(m_stream.size() / 3))));
    for (quint32 i = 0; i < unique && cursor.ok(); ++i) {
        if (cursor.atEnd())
            break; // some writers count more strings than they write
        const int count = cursor.u16();
        const quint8 flags = cursor.u8();
        const int runs = (flags & 0x08) ? cursor.u16() : 0;      // formatting runs of rich text
        const quint32 extra = (flags & 0x04) ? cursor.u32() : 0; // phonetic data for East Asian text
        QString text = cursor.characters(count, (flags & 0x01) != 0);
        cursor.skip(qint64(runs) * 4);
        cursor.skip(extra);
        if (cursor.ok())
            m_sharedStrings << std::move(text);
    }
    return cursor.ok();
}

QString XlsReader::numberText(quint16 style, double value) const
{
    if (!std::isfinite(value))
        return errorText(0x24);
    if (style < m_styleFormats.size())
        return m_styleFormats.at(style).display(value, m_date1904);
    return NumberFormat::general(value);
}

XlsReader::Outcome XlsReader::readCells(quint32 offset, SheetCells& sheet) const
{
    qsizetype pos = offset;
    bool damaged = false;
    Record record;
    if (qsizetype(offset) >= m_stream.size() || !nextRecord(m_stream, pos, record, damaged) ||
        record.type != BeginOfFile || record.length < 4)
        return Outcome::Damaged;
    if (u16(record.data + 2) != worksheetKind)
        return Outcome::Ok; // a chart or macro sheet has no cells to show

    // Embedded charts bring their own begin and end records inside the sheet's.
    int depth = 1;
    int stringRow = -1; // a formula whose text value comes in the next string record
    int stringColumn = -1;
    QList<TextFormula> textFormulas;
    const auto place = [&sheet](const uchar* data, const QString& text) {
        sheet.setText(u16(data + 2) + 1, u16(data) + 1, text);
    };
    while (nextRecord(m_stream, pos, record, damaged)) {
        if (record.type == BeginOfFile) {
            ++depth;
            continue;
        }
        if (record.type == EndOfFile) {
            if (--depth == 0)
                break;
            continue;
        }
        if (depth != 1)
            continue;
        const uchar* data = record.data;
        switch (record.type) {
        case SharedLabel: {
            if (record.length < 10)
                return Outcome::Damaged;
            const quint32 index = qFromLittleEndian<quint32>(data + 6);
            place(data, index < quint32(m_sharedStrings.size()) ? m_sharedStrings.at(index) : QString());
            break;
        }
        case Label:
        case RichLabel: {
            BiffRecordCursor cursor(m_stream, record.start);
            cursor.skip(6);
            const QString text = cursor.shortString();
            if (!cursor.ok() || record.length < 6)
                return Outcome::Damaged;
            place(data, text);
            break;
        }
        case Number:
            if (record.length < 14)
                return Outcome::Damaged;
            place(data, numberText(u16(data + 4), f64(data + 6)));
            break;
        case Rk:
            if (record.length < 10)
                return Outcome::Damaged;
            place(data, numberText(u16(data + 4), rkValue(qFromLittleEndian<quint32>(data + 6))));
            break;
        case MultipleRk: {
            if (record.length < 12)
                return Outcome::Damaged;
            const int row = u16(data) + 1;
            const int first = u16(data + 2) + 1;
            const qsizetype count = (record.length - 6) / 6;
            for (qsizetype i = 0; i < count; ++i) {
                const uchar* item = data + 4 + 6 * i;
                sheet.setText(first + int(i), row,
                              numberText(u16(item), rkValue(qFromLittleEndian<quint32>(item + 2))));
            }
            break;
        }
        case BoolOrError:
            if (record.length < 8)
                return Outcome::Damaged;
            place(data, data[7] ? errorText(data[6]) : booleanText(data[6] != 0));
            break;
        case Formula: {
            if (record.length < 20)
                return Outcome::Damaged;
            stringRow = -1;
            const uchar* value = data + 6;
            if (value[6] != 0xFF || value[7] != 0xFF) {
                const qsizetype tokens = record.length >= 22 ? u16(data + 20) : 0;
                TextFormula formula;
                if (tokens > 0 && record.length >= 22 + tokens &&
                    parseTextFormula(data + 22, tokens, formula)) {
                    formula.column = u16(data + 2) + 1;
                    formula.row = u16(data) + 1;
                    textFormulas << formula;
                } else {
                    place(data, numberText(u16(data + 4), f64(value)));
                }
                break;
            }
            switch (value[0]) {
            case 0: // text, in the string record that follows
                stringRow = u16(data) + 1;
                stringColumn = u16(data + 2) + 1;
                break;
            case 1:
                place(data, booleanText(value[2] != 0));
                break;
            case 2:
                place(data, errorText(value[2]));
                break;
            default: // an empty text
                break;
            }
            break;
        }
        case FormulaString: {
            if (stringRow < 0)
                break;
            BiffRecordCursor cursor(m_stream, record.start);
            const QString text = cursor.shortString();
            if (!cursor.ok())
                return Outcome::Damaged;
            sheet.setText(stringColumn, stringRow, text);
            stringRow = -1;
            break;
        }
        default:
            break;
        }
    }
    if (damaged)
        return Outcome::Damaged;
    for (const TextFormula& formula : std::as_const(textFormulas)) {
        QString text;
        qsizetype constant = 0;
        for (const auto& [column, row] : formula.references)
            text += row < 0 ? formula.constants.at(constant++) : sheet.text(column, row);
        sheet.setText(formula.column, formula.row, text);
    }
    return Outcome::Ok;
}
