// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OdsReader.h"

#include "NumberFormat.h"
#include "SpreadsheetTexts.h"
#include "XmlPartReader.h"
#include "ZipArchive.h"

#include <QDateTime>

namespace {

// Turns the content.xml of an OpenDocument spreadsheet into the texts of one sheet plus the names
// of its sheets. read() checks for encryption, unpacks the XML and makes a single forward pass
// over tables, rows and cells, handing each cell to readCell(), which gathers paragraphs through
// paragraphText() and falls back on textFromValue(). All of them advance the same XML reader, so
// each helper must stop exactly at the end tag of its own element, or the caller loses its place.
// Other sheets are walked but not stored.
const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// A missing, unreadable or negative attribute counts as 1, because toInt() gives 0 for text that
// is no int. The result is thus at least 1, and callers can multiply and add it without a check.
int repeatCount(const XmlPartReader& xml, QLatin1String attribute)
{
    const int count = xml.attributes().value(tableNs, attribute).toInt();
    return count > 1 ? count : 1;
}

// Keeps the sheet names gathered so far on a failed result; after an XML error that list ends
// where parsing stopped.
SheetResult failure(const QString& text, const QStringList& names)
{
    SheetResult result = SheetResult::failure(text);
    result.sheetNames = names;
    return result;
}

} // namespace

// The archive is held by reference and must outlive the reader. The path serves just for the
// messages.
OdsReader::OdsReader(const QString& path, ZipArchive& zip)
    : m_path(path)
    , m_zip(zip)
{
}

// Looks for the encryption entry as raw bytes, without parsing the manifest. A manifest that can't
// be read counts as not encrypted, and read() then decides by content.xml.
bool OdsReader::isEncrypted()
{
    QByteArray manifest;
    return m_zip.read(QStringLiteral("META-INF/manifest.xml"), manifest) == ZipArchive::Status::Ok &&
           manifest.contains("encryption-data");
}

SheetResult OdsReader::read(int sheetNumber)
{
    // Asked first because an encrypted document can hold content.xml as an ordinary ZIP entry,
    // whose bytes would then be reported as damaged XML instead of password protected.
    if (isEncrypted())
        return SheetResult::failure(SpreadsheetTexts::passwordProtected(m_path));
    QByteArray bytes;
    switch (m_zip.read(QStringLiteral("content.xml"), bytes)) {
    case ZipArchive::Status::Ok:
        break;
    case ZipArchive::Status::TooLarge:
        return SheetResult::failure(SpreadsheetTexts::tooLarge(m_path));
    case ZipArchive::Status::Encrypted:
        return SheetResult::failure(SpreadsheetTexts::passwordProtected(m_path));
    default:
        return SheetResult::failure(SpreadsheetTexts::damaged(m_path));
    }

    SheetResult result;
    XmlPartReader xml(bytes);
    int tableDepth = 0; // tables nested inside cells belong to no sheet row
    int table = 0;
    // Rows and columns already passed, so counted from 0; 1 is added when a cell is stored.
    int row = 0;
    qint64 cells = 0;
    QList<Cell> rowCells;
    while (xml.advance()) {
        if (xml.isStartElement() && xml.namespaceUri() == tableNs) {
            if (xml.name() == u"table") {
                ++tableDepth;
                if (tableDepth == 1) {
                    ++table;
                    result.sheetNames << xml.attributes().value(tableNs, QLatin1String("name")).toString();
                    row = 0;
                    if (table == sheetNumber)
                        result.sheet.setName(result.sheetNames.last());
                }
            } else if (xml.name() == u"table-row" && tableDepth == 1) {
                // The repeat count must be taken before the inner loop advances, as the attributes
                // belong to the current start tag.
                const int rows = repeatCount(xml, QLatin1String("number-rows-repeated"));
                rowCells.clear();
                int column = 0;
                bool rowOk = true;
                while (xml.advance()) {
                    if (xml.isEndElement() && xml.name() == u"table-row")
                        break;
                    if (!xml.isStartElement())
                        continue;
                    // A cell covered by a merged one still takes up its column, so skipping it
                    // would shift the rest of the row left.
                    if (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell")
                        continue;
                    const int columns = repeatCount(xml, QLatin1String("number-columns-repeated"));
                    QString text;
                    // This consumes the whole cell, including any table inside it, so the row end
                    // tag tested above is the one of this row.
                    if (!readCell(xml, text)) {
                        rowOk = false;
                        break;
                    }
                    if (table == sheetNumber && !text.isEmpty()) {
                        for (int k = 0; k < columns && column + k < SheetCells::maxColumns; ++k)
                            rowCells << Cell{column + k + 1, text};
                    }
                    // Empty cells move the column on too. With 2 columns passed and a repeat of 3,
                    // the text goes to columns 3, 4 and 5 and column becomes 5. The sum is made in
                    // 64 bits because a huge repeat would overflow an int.
                    column = int(qMin<qint64>(qint64(column) + columns, SheetCells::maxColumns));
                }
                if (!rowOk)
                    break;
                if (table == sheetNumber && !rowCells.isEmpty()) {
                    // Refused before a cell is made when the repeats alone pass the limit.
                    const qint64 repeats = qMax<qint64>(0, qMin<qint64>(rows, SheetCells::maxRows - row));
                    if (cells + repeats * rowCells.size() > cellLimit)
                        return failure(SpreadsheetTexts::tooLarge(m_path), result.sheetNames);
                    cells += repeats * rowCells.size();
                    for (int k = 0; k < rows && row + k < SheetCells::maxRows; ++k) {
                        for (const Cell& cell : std::as_const(rowCells))
                            result.sheet.setText(cell.column, row + k + 1, cell.text);
                    }
                }
                // Counted for empty rows as well, so that later rows keep their true numbers.
                row = int(qMin<qint64>(qint64(row) + rows, SheetCells::maxRows));
            }
        } else if (xml.isEndElement() && xml.namespaceUri() == tableNs && xml.name() == u"table") {
            --tableDepth;
        }
    }
    // An error anywhere in the XML fails the read, even after the wanted sheet was complete.
    if (xml.hasError()) {
        return failure(xml.forbidden() ? SpreadsheetTexts::forbiddenXml(m_path)
                                       : SpreadsheetTexts::damaged(m_path),
                       result.sheetNames);
    }
    // Sheets count from 1, and the total is known just now, after the whole pass.
    if (sheetNumber < 1 || sheetNumber > table)
        return failure(SpreadsheetTexts::noSuchSheet(sheetNumber, table), result.sheetNames);
    return result;
}

// Reads a cell up to its end: the paragraphs it shows, one line each, or the text of its value.
bool OdsReader::readCell(XmlPartReader& xml, QString& text)
{
    // Taken before the first advance, while the reader still stands on the cell's start tag.
    const QString fallback = textFromValue(xml);
    QStringList paragraphs;
    int depth = 1;
    while (depth > 0 && xml.advance()) {
        if (xml.isStartElement()) {
            if (xml.name() == u"p" && xml.namespaceUri() == textNs)
                paragraphs << paragraphText(xml);
            else
                ++depth; // annotations, nested tables and drawings are not shown in the cell
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    if (xml.hasError())
        return false;
    // A single empty paragraph still wins over the value, so such a cell stays empty.
    text = paragraphs.isEmpty() ? fallback : paragraphs.join(u'\n');
    return true;
}

// Called on the paragraph's start tag and returns past its end tag. Text inside spans and links is
// kept, since characters are added at any depth.
QString OdsReader::paragraphText(XmlPartReader& xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && xml.advance()) {
        if (xml.isStartElement()) {
            ++depth;
            if (xml.namespaceUri() == textNs) {
                if (xml.name() == u"s") {
                    const int count = xml.attributes().value(textNs, QLatin1String("c")).toInt();
                    // A missing count reads as 0 and gives one space; 5000 is cut to 1000, so a
                    // small file can't demand a huge string.
                    text += QString(qBound(1, count, 1000), u' ');
                } else if (xml.name() == u"tab") {
                    text += u'\t';
                } else if (xml.name() == u"line-break") {
                    text += u'\n';
                } else if (xml.name() == u"note" || xml.name() == u"ruby-text") {
                    xml.elementText(); // notes and reading aids are not part of the shown text
                    // The end tag was consumed with the element's text, so the loop won't see it
                    // and the depth is taken back here.
                    --depth;
                }
            }
        } else if (xml.isEndElement()) {
            --depth;
        } else if (xml.isCharacters()) {
            text += xml.text();
        }
    }
    return text;
}

QString OdsReader::textFromValue(const XmlPartReader& xml)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView type = attributes.value(officeNs, QLatin1String("value-type"));
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        bool ok = false;
        const double value = attributes.value(officeNs, QLatin1String("value")).toDouble(&ok);
        if (!ok)
            return QString();
        if (type == u"percentage")
            return NumberFormat(QStringLiteral("0%")).display(value);
        return NumberFormat::general(value);
    }
    if (type == u"date") {
        const QString value = attributes.value(officeNs, QLatin1String("date-value")).toString();
        const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
        // Midnight is taken as a date without a time: 2024-03-05T14:30:00 gives "05.03.2024
        // 14:30", 2024-03-05T00:00:00 gives "05.03.2024".
        if (moment.isValid() && moment.time() != QTime(0, 0))
            return NumberFormat::shortDate(moment.date()) + moment.time().toString(QStringLiteral(" HH:mm"));
        const QDate date = moment.isValid() ? moment.date() : QDate::fromString(value, Qt::ISODate);
        // A date that can't be parsed is shown as it is written in the file.
        return date.isValid() ? NumberFormat::shortDate(date) : value;
    }
    if (type == u"boolean")
        return attributes.value(officeNs, QLatin1String("boolean-value")) == u"true"
                   ? QStringLiteral("DOĞRU")
                   : QStringLiteral("YANLIŞ");
    if (type == u"string")
        return attributes.value(officeNs, QLatin1String("string-value")).toString();
    // A cell without a value type ends here; its empty text is not stored by read().
    return QString();
}
