/*
 * Turns a delimited text file into a result with one sheet, named after the file. The bytes are
 * read whole and decoded, as UTF-8 if they are valid and as Windows-1254 otherwise, and the
 * separator is chosen from the first line. One pass over the characters then fills cells numbered
 * from 1, with a quoted flag deciding whether separators and line breaks are data.
 */
#include "CsvReader.h"

#include "SpreadsheetTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Windows-1254 from 0x80 to 0x9F; 0xFFFD where the code page leaves a byte unassigned.
const char16_t windows1254High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178};

// Bytes outside the table and the six Turkish letters keep their value, as Windows-1254 agrees
// with Latin-1 there; 0x80 takes table entry 0, U+20AC.
QString fromWindows1254(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const unsigned char c = static_cast<unsigned char>(byte);
        char16_t unicode = c;
        if (c >= 0x80 && c <= 0x9F)
            unicode = windows1254High[c - 0x80];
        else if (c == 0xD0)
            unicode = 0x011E; // Ğ
        else if (c == 0xDD)
            unicode = 0x0130; // İ
        else if (c == 0xDE)
            unicode = 0x015E; // Ş
        else if (c == 0xF0)
            unicode = 0x011F; // ğ
        else if (c == 0xFD)
            unicode = 0x0131; // ı
        else if (c == 0xFE)
            unicode = 0x015F; // ş
        text += QChar(unicode);
    }
    return text;
}

} // namespace

CsvReader::CsvReader(const QString& path)
    : m_path(path)
{
}

QString CsvReader::decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Stateless makes a sequence cut off at the end an error instead of waiting for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString runs the decoder, so hasError() has its answer only after this
    // line.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1254(bytes);
}

// Counts only outside quotes: "a,b";c;d gives two semicolons and no comma. A doubled quote flips
// the flag twice and so changes nothing.
QChar CsvReader::separatorOf(QStringView text)
{
    int semicolons = 0;
    int commas = 0;
    int tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (semicolons == 0 && commas == 0 && tabs > 0)
        return u'\t';
    // Equal counts, or no separator at all, give the semicolon.
    return commas > semicolons ? u',' : u';';
}

SheetResult CsvReader::read(int sheetNumber)
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return SheetResult::failure(SpreadsheetTexts::cannotOpen(m_path));
    if (file.size() > sizeLimit)
        return SheetResult::failure(SpreadsheetTexts::tooLarge(m_path));
    const QByteArray bytes = file.readAll();
    // Text in the two accepted encodings normally holds no zero bytes; binary files and UTF-16
    // text do.
    if (bytes.contains('\0'))
        return SheetResult::failure(SpreadsheetTexts::notSpreadsheet(m_path));
    SheetResult result;
    result.sheetNames << QFileInfo(m_path).completeBaseName();
    // The name is already in the result, so a wrong sheet number still tells the caller which
    // sheet exists.
    if (sheetNumber != 1) {
        result.error = SpreadsheetTexts::noSuchSheet(sheetNumber, 1);
        return result;
    }
    result.sheet.setName(result.sheetNames.first());
    const QString text = decode(bytes);
    const QChar separator = separatorOf(text);
    int row = 1;
    int column = 1;
    QString cell;
    bool quoted = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < size && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == u'"' && cell.isEmpty()) {
            // A quote opens quoting only at the start of a cell; in 5" it stays an ordinary
            // character.
            quoted = true;
        } else if (c == separator) {
            result.sheet.setText(column++, row, cell);
            cell.clear();
        } else if (c == u'\n' || c == u'\r') {
            result.sheet.setText(column, row, cell);
            cell.clear();
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            ++row;
            column = 1;
        } else {
            cell += c;
        }
    }
    // The last cell may have no line break after it to store it. After a final line break this
    // sets an empty text in column 1 of the next row.
    result.sheet.setText(column, row, cell);
    return result;
}
