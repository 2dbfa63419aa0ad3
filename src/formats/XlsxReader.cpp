// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XlsxReader.h"

#include "SpreadsheetTexts.h"
#include "XmlPartReader.h"
#include "ZipArchive.h"

#include <QDateTime>

namespace {

// "AB12" -> column 28, row 12; false on anything else.
bool parseReference(QStringView ref, int& column, int& row)
{
    // One pass over the letters, then one over the digits. The outputs are written only on
    // success, so a caller's values stay as they were on failure.
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        const char16_t c = ref[i].toUpper().unicode();
        // isLetter also accepts letters outside A to Z, such as Ç, which would give a meaningless
        // column number.
        if (c < u'A' || c > u'Z')
            return false;
        // Letters count from 1 to 26 with no zero digit: Z is 26, AA is 1 * 26 + 1 = 27, AB is 28.
        col = col * 26 + (c - u'A' + 1);
        // Checked after each letter, so a long run of letters stops here before the number can
        // overflow; the rows below do the same.
        if (col > SheetCells::maxColumns)
            return false;
        ++i;
    }
    qint64 r = 0;
    const qsizetype digitsStart = i;
    while (i < ref.size() && ref[i].isDigit()) {
        r = r * 10 + ref[i].digitValue();
        if (r > SheetCells::maxRows)
            return false;
        ++i;
    }
    // Refuses leftover characters (a range "A1:B2", or "$A$1"), a missing column or row part, and
    // row 0.
    if (i != ref.size() || col == 0 || i == digitsStart || r == 0)
        return false;
    column = int(col);
    row = int(r);
    return true;
}

// A relationship target is relative to the folder of the part that names it, or absolute.
QString resolveTarget(const QString& folder, const QString& target)
{
    // Names inside the archive have no leading slash: "/xl/styles.xml" becomes "xl/styles.xml".
    if (target.startsWith(u'/'))
        return target.mid(1);
    // The folder must end in a slash, since the two are simply joined: "xl/" and "../custom/a.xml"
    // give "custom/a.xml". A ".." above the root is dropped.
    const QStringList parts = QString(folder + target).split(u'/');
    QStringList resolved;
    for (const QString& part : parts) {
        if (part == u"..") {
            if (!resolved.isEmpty())
                resolved.removeLast();
        } else if (!part.isEmpty() && part != u".") {
            resolved << part;
        }
    }
    return resolved.join(u'/');
}

} // namespace

// The archive must already be open, as readSheet leaves it; nothing in this class's methods opens
// it.
XlsxReader::XlsxReader(const QString& path, ZipArchive& zip)
    : m_path(path)
    , m_zip(zip)
{
}

// The workbook comes first because it gives the sheet list and the part names; strings and styles
// must be loaded before the cells, which look them up by index. The lists are appended to and not
// cleared, so one instance serves one call.
SheetResult XlsxReader::read(int sheetNumber)
{
    SheetResult result;
    if (!readWorkbook())
        return SheetResult::failure(m_error);
    for (const SheetEntry& entry : m_sheets)
        result.sheetNames << entry.name;
    if (sheetNumber < 1 || sheetNumber > m_sheets.size()) {
        // The sheet names stay in the result beside the error, so a caller can still list them.
        result.error = SpreadsheetTexts::noSuchSheet(sheetNumber, int(m_sheets.size()));
        return result;
    }
    if (!readSharedStrings(m_sharedStringsPart) || !readStyles(m_stylesPart))
        return SheetResult::failure(m_error);
    const SheetEntry& entry = m_sheets.at(sheetNumber - 1);
    result.sheet.setName(entry.name);
    if (!readCells(entry.part, result.sheet)) {
        // Cells read before the failure are thrown away, so an error never comes with half a
        // sheet.
        result.sheet = SheetCells();
        result.error = m_error;
    }
    return result;
}

// Returns false with m_error set, or true. A missing optional part counts as success and is seen
// by the caller as an empty bytes array, which is why callers pass a fresh one.
bool XlsxReader::readPart(const QString& name, QByteArray& bytes, bool required)
{
    switch (m_zip.read(name, bytes)) {
    case ZipArchive::Status::Ok:
        return true;
    case ZipArchive::Status::Missing:
        if (!required)
            return true;
        m_error = SpreadsheetTexts::damaged(m_path);
        return false;
    case ZipArchive::Status::TooLarge:
        m_error = SpreadsheetTexts::tooLarge(m_path);
        return false;
    case ZipArchive::Status::Encrypted:
        m_error = SpreadsheetTexts::passwordProtected(m_path);
        return false;
    case ZipArchive::Status::Damaged:
        break;
    }
    m_error = SpreadsheetTexts::damaged(m_path);
    return false;
}

// To be asked after an advance loop has ended, because that loop stops in the same way at the end
// of the document and at an error. True means failure, with m_error set.
bool XlsxReader::xmlFailed(const XmlPartReader& xml)
{
    if (!xml.hasError())
        return false;
    m_error = xml.forbidden() ? SpreadsheetTexts::forbiddenXml(m_path) : SpreadsheetTexts::damaged(m_path);
    return true;
}

// Joins two parts: workbook.xml gives each sheet's name and relationship id, and the relationships
// part gives the target for each id.
bool XlsxReader::readWorkbook()
{
    QByteArray bytes;
    if (!readPart(QStringLiteral("xl/workbook.xml"), bytes, true))
        return false;
    // Runs parallel to m_sheets, one id per sheet even when it is empty, so that the same index
    // can be used on both at the end.
    QList<QString> relationIds;
    {
        XmlPartReader xml(bytes);
        while (xml.advance()) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"workbookPr") {
                const QStringView value = xml.attributes().value(QLatin1String("date1904"));
                m_date1904 = value == u"1" || value == u"true";
            } else if (xml.name() == u"sheet") {
                QString id;
                // The id attribute carries a namespace prefix that a writer may choose freely, so
                // it is matched by its local name; "sheetId" is a different local name and does
                // not match.
                for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                    if (attribute.name() == u"id")
                        id = attribute.value().toString();
                }
                m_sheets << SheetEntry{xml.attributes().value(QLatin1String("name")).toString(), QString()};
                relationIds << id;
            }
        }
        if (xmlFailed(xml))
            return false;
    }
    if (!readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), bytes, true))
        return false;
    QHash<QString, QString> targets;
    XmlPartReader xml(bytes);
    const QString folder = QStringLiteral("xl/");
    // The usual names, kept when no relationship names these parts.
    m_sharedStringsPart = QStringLiteral("xl/sharedStrings.xml");
    m_stylesPart = QStringLiteral("xl/styles.xml");
    while (xml.advance()) {
        if (!xml.isStartElement() || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString target = resolveTarget(folder, attributes.value(QLatin1String("Target")).toString());
        const QStringView type = attributes.value(QLatin1String("Type"));
        // Only the end of the type is compared, because the address before it differs between the
        // transitional and strict forms of the format.
        if (type.endsWith(u"/sharedStrings"))
            m_sharedStringsPart = target;
        else if (type.endsWith(u"/styles"))
            m_stylesPart = target;
        targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
    }
    if (xmlFailed(xml))
        return false;
    // An id without a relationship gives an empty part name, which readCells takes as a sheet
    // without cells.
    for (int i = 0; i < m_sheets.size(); ++i)
        m_sheets[i].part = targets.value(relationIds.at(i));
    return true;
}

// Adds one entry for each item, empty ones too, because cells refer to strings by position and a
// skipped item would shift all the later ones.
bool XlsxReader::readSharedStrings(const QString& part)
{
    QByteArray bytes;
    if (!readPart(part, bytes, false))
        return false;
    if (bytes.isEmpty())
        return true;
    XmlPartReader xml(bytes);
    QString current;
    bool inItem = false;
    int phoneticDepth = 0;
    while (xml.advance()) {
        if (xml.isStartElement()) {
            if (xml.name() == u"si") {
                inItem = true;
                current.clear();
            } else if (xml.name() == u"rPh") {
                ++phoneticDepth; // reading aids for East Asian text, not shown in the cell
            } else if (xml.name() == u"t" && inItem && phoneticDepth == 0) {
                // Rich text splits one string into several runs, each with its own text element,
                // so the pieces are joined until the item ends.
                current += xml.elementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"si") {
                m_sharedStrings << decodeEscapes(current);
                inItem = false;
            } else if (xml.name() == u"rPh") {
                --phoneticDepth;
            }
        }
    }
    return !xmlFailed(xml);
}

// Works in one pass because the format places the number formats before the cell styles, so the
// codes are known when a style asks for one. Cells refer to styles by position, so every style
// adds an entry.
bool XlsxReader::readStyles(const QString& part)
{
    QByteArray bytes;
    if (!readPart(part, bytes, false))
        return false;
    if (bytes.isEmpty())
        return true;
    XmlPartReader xml(bytes);
    QHash<int, QString> codes;
    bool inCellStyles = false;
    while (xml.advance()) {
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt") {
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == u"cellXfs") {
                // The same element name also occurs in the list of named style bases; counting
                // those would shift the indexes that cells use.
                inCellStyles = true;
            } else if (xml.name() == u"xf" && inCellStyles) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                // A code stored in the file wins over the built-in one of the same id. A style
                // without an id reads as 0.
                m_styleFormats << NumberFormat(codes.contains(id) ? codes.value(id)
                                                                  : NumberFormat::builtInCode(id));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellStyles = false;
        }
    }
    return !xmlFailed(xml);
}

bool XlsxReader::readCells(const QString& part, SheetCells& sheet)
{
    QByteArray bytes;
    if (part.isEmpty()) // a chart sheet or a sheet the workbook lists without a part
        return true;
    if (!readPart(part, bytes, false))
        return false;
    XmlPartReader xml(bytes);
    // The position last read, counted from 1; 0 means nothing yet. Rows and cells may leave out
    // their address and then follow the one before.
    int row = 0;
    int column = 0;
    while (xml.advance()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            // Past the sheet's last row nothing is kept; counting stops there, so no address overflows.
            const int number = xml.attributes().value(QLatin1String("r")).toInt();
            row = qMin(number > 0 ? number : row + 1, SheetCells::maxRows + 1);
            // The first cell without an address in the row then gets column 1.
            column = 0;
        } else if (xml.name() == u"c") {
            const QXmlStreamAttributes attributes = xml.attributes();
            int refColumn = 0;
            int refRow = 0;
            // An address sets the row as well as the column. After C5, a cell without one goes to
            // column 4 of row 5.
            if (parseReference(attributes.value(QLatin1String("r")), refColumn, refRow)) {
                column = refColumn;
                row = refRow;
            } else {
                column = qMin(column + 1, SheetCells::maxColumns + 1);
            }
            const QString type = attributes.value(QLatin1String("t")).toString();
            // A missing style reads as 0, the first entry of the style list.
            const int style = attributes.value(QLatin1String("s")).toInt();
            QString value;
            QString inlineText;
            // Counts open elements, beginning with the cell itself. Elements read through
            // elementText are consumed with their end tag and do not count; wrappers such as "is"
            // and "r" do, so 0 is reached at the cell's own end tag.
            int depth = 1;
            while (depth > 0 && xml.advance()) {
                if (xml.isStartElement()) {
                    if (xml.name() == u"v")
                        value = xml.elementText();
                    else if (xml.name() == u"t")
                        inlineText += xml.elementText();
                    else if (xml.name() == u"f" || xml.name() == u"rPh")
                        xml.elementText(); // the formula itself is not shown, only its value
                    else
                        ++depth;
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            sheet.setText(column, row, cellText(type, style, value, inlineText));
        }
    }
    return !xmlFailed(xml);
}

// Chooses by the cell's type; a cell with no type, or one not listed here, is treated as a number.
QString XlsxReader::cellText(QStringView type, int style, const QString& value,
                             const QString& inlineText) const
{
    if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        // An index that is not a number or lies outside the list shows as an empty cell; it does
        // not fail the sheet.
        return ok && index >= 0 && index < m_sharedStrings.size() ? m_sharedStrings.at(index) : QString();
    }
    if (type == u"inlineStr")
        return decodeEscapes(inlineText);
    if (type == u"str" || type == u"e")
        return decodeEscapes(value);
    if (type == u"b")
        return value.trimmed() == u"1" ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
    if (type == u"d") {
        const QDateTime moment = QDateTime::fromString(value.trimmed(), Qt::ISODate);
        if (!moment.isValid())
            return value;
        const QString date = NumberFormat::shortDate(moment.date());
        // A time of midnight is left out, so a plain date shows as a date; "2024-03-05T14:30:00"
        // shows the short date followed by " 14:30".
        return moment.time() == QTime(0, 0) ? date : date + moment.time().toString(QStringLiteral(" HH:mm"));
    }
    if (value.isEmpty())
        return QString();
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok)
        return value;
    // A style index outside the list falls back to the default format, so the number is still
    // shown.
    const NumberFormat format =
        style >= 0 && style < m_styleFormats.size() ? m_styleFormats.at(style) : NumberFormat();
    return format.display(number, m_date1904);
}

// Characters XML cannot carry are written as "_xHHHH_".
QString XlsxReader::decodeEscapes(const QString& text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, so the last one, at i + 6, must lie inside the text.
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' && text.at(i + 6) == u'_') {
            bool ok = false;
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // Goes to the closing underscore, and the loop's own step passes it: in
                // "a_x000D_b" i goes from 1 to 7, then 8. Output is not scanned again, so
                // "_x005F_x000D_" gives the literal text "_x000D_".
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}
