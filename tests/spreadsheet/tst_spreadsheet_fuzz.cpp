// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ZipParts.h"
#include "formats/SheetCsv.h"
#include "formats/SpreadsheetReader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <private/qzipreader_p.h>

namespace {

// The macro has to be a string literal, because the preprocessor joins it to the slash before
// QStringLiteral sees it. The result is a plain path; whether the file exists shows only when it
// is opened.
QString fixture(const QString& name)
{
    return QStringLiteral(VELMORA_SPREADSHEET_FIXTURES "/") + name;
}

// A file that cannot be opened gives the same empty array as an empty file. The tests therefore
// check for non-empty bytes before they start, otherwise a lost fixture would pass as a run of
// harmless empty variants.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Parts = ZipParts;

// Directory entries are left out and the files keep the order in which the archive lists them.
// Indexes into the result stay valid for copies of the list, which xmlParts() relies on.
Parts unzip(const QString& path)
{
    Parts parts;
    QZipReader zip(path);
    for (const QZipReader::FileInfo& info : zip.fileInfoList())
        if (info.isFile)
            parts.append({info.filePath, zip.fileData(info.filePath)});
    return parts;
}

// Pieces that steer a mutated part into the readers' less travelled paths.
const QByteArray tokens[] = {
    "r=\"XFD1048576\"",
    "r=\"A0\"",
    "r=\"ZZZZ9\"",
    "t=\"s\"",
    "t=\"b\"",
    "t=\"inlineStr\"",
    "t=\"d\"",
    "s=\"99999\"",
    "s=\"-1\"",
    "<v>1e308</v>",
    "<v>-1</v>",
    "<v>99999999</v>",
    "<v>nan</v>",
    "formatCode=\"[h]:mm:ss.000;@\"",
    "formatCode=\"#,##0.00E+00%\"",
    "formatCode=\"\"\"",
    "numFmtId=\"14\"",
    "table:number-columns-repeated=\"16384\"",
    "table:number-rows-repeated=\"1048576\"",
    "office:value-type=\"date\" office:date-value=\"x\"",
    "<text:s text:c=\"100000\"/>",
    "&amp;",
    "&#0;",
    "<![CDATA[x]]>",
    "<!DOCTYPE x [<!ENTITY e \"e\">]>",
    "\xff\xfe",
    "_x00",
    "_xD800_",
};

// Works on its own copy, so the caller can damage the same original again and again. The edits may
// change the length, which shifts whatever comes after them; overwrite() is the counterpart that
// keeps offsets fixed. With `structural` the token insertion joins the possible edits.
QByteArray mutate(QByteArray bytes, QRandomGenerator& random, bool structural)
{
    // bounded(n) leaves n itself out, so this gives 1 to 4 edits for a structural run and 1 to 8
    // otherwise.
    const int edits = 1 + int(random.bounded(structural ? 4 : 8));
    // A cut at offset 0 leaves nothing behind. The loop has to end there, since the next edit
    // would index into an empty array.
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = qsizetype(random.bounded(quint32(bytes.size())));
        // Without `structural` the draw is 0 to 3, so the token branch is out of reach and raw
        // files get byte damage alone.
        switch (random.bounded(structural ? 5 : 4)) {
        case 0: // flip bits
            bytes[at] = char(bytes[at] ^ char(1 << random.bounded(8)));
            break;
        case 1: // cut here
            bytes.truncate(at);
            break;
        case 2: { // repeat a stretch
            // The stretch is clipped to what remains. With 100 bytes, at = 90 and a drawn length
            // of 150, ten bytes are repeated. A drawn 0 inserts nothing, so an edit may leave the
            // bytes as they were. mid() has made its copy before insert() moves the tail.
            const qsizetype length = qMin<qsizetype>(qsizetype(random.bounded(200)), bytes.size() - at);
            bytes.insert(at, bytes.mid(at, length));
            break;
        }
        case 3: // remove a stretch
            // Up to 63 bytes go; remove() itself clips a stretch that would run past the end.
            bytes.remove(at, qsizetype(random.bounded(64)));
            break;
        default: // insert a telling token
            bytes.insert(at, tokens[random.bounded(quint32(std::size(tokens)))]);
            break;
        }
    }
    return bytes;
}

// Edits that keep every byte in its place, so the compound file's sectors still line up and the
// damage reaches the records inside the workbook stream: flipped bits, lengths, counts and
// offsets set to telling values, a stretch copied over another.
QByteArray overwrite(QByteArray bytes, QRandomGenerator& random)
{
    // These values are written little-endian in two or four bytes. The narrow form drops the upper
    // half: 0xFFFFFFFE then lands as FE FF, and 0x80000000 as two zero bytes.
    static const quint32 values[] = {0,      1,      0xFF,       0x2020,     0x7FFF,
                                     0xFFFF, 0xFFFE, 0xFFFFFFFF, 0xFFFFFFFE, 0x80000000};
    const int edits = 1 + int(random.bounded(6));
    // The size check keeps the bound for `at` positive, and drawing below size - 4 leaves room for
    // a four-byte value: with 100 bytes `at` is at most 95, so the last byte written is 98.
    for (int e = 0; e < edits && bytes.size() > 8; ++e) {
        const qsizetype at = qsizetype(random.bounded(quint32(bytes.size() - 4)));
        switch (random.bounded(3)) {
        case 0:
            bytes[at] = char(bytes[at] ^ char(1 << random.bounded(8)));
            break;
        case 1: {
            const quint32 value = values[random.bounded(quint32(std::size(values)))];
            const int width = random.bounded(2) ? 4 : 2;
            for (int i = 0; i < width; ++i)
                bytes[at + i] = char((value >> (8 * i)) & 0xFF);
            break;
        }
        default: {
            const qsizetype from = qsizetype(random.bounded(quint32(bytes.size())));
            // Both ends of the copy are clipped, source and destination. With 1000 bytes, from =
            // 980, at = 990 and a drawn 40, the limits are 40, 20 and 10, so ten bytes are copied
            // and the array keeps its size.
            const qsizetype length =
                std::min({qsizetype(random.bounded(64)), bytes.size() - from, bytes.size() - at});
            // Source and destination lie in the same array and may overlap, which memcpy does not
            // allow.
            std::memmove(bytes.data() + at, bytes.constData() + from, size_t(length));
            break;
        }
        }
    }
    return bytes;
}

} // namespace

// Thousands of damaged variants of real workbooks go through the reader. Each must come back as a
// sheet or as an error text, never as a crash, a hang or a sanitizer report.
class TestSpreadsheetFuzz : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this slot once, ahead of the data slots, so the scale is set before they work
    // out their counts. A slot X then runs once for each row that X_data adds.
    void initTestCase();
    void rawBytes_data();
    void rawBytes();
    void xmlParts_data();
    void xmlParts();
    void xlsRecords_data();
    void xlsRecords();
    void claimedAddresses_data();
    void claimedAddresses();
    void randomAddresses();
    void xlsAddresses();

private:
    // Both helpers report through QVERIFY, which on failure merely returns from the helper. A loop
    // that calls them has to ask QTest::currentTestFailed() afterwards, or it would go on and
    // overwrite the file that failed.
    void check(const QString& path);
    void checkSized(const QString& path, int sheet = 1);
    // At 10 percent 700 becomes 70. Integer division would turn 40 at 1 percent into 0, and qMax
    // lifts that to 1 so that a test still tries something.
    int scaled(int count) const { return qMax(1, count * m_scale / 100); }

    // Variants are written here under a few fixed names. The directory goes away with the test
    // object unless a failing test has switched that off.
    QTemporaryDir m_dir;
    int m_scale = 100;
    // Both tallies are raised by check() and are not reset between tests, hence the "so far" in
    // the messages.
    int m_read = 0;
    int m_refused = 0;
};

void TestSpreadsheetFuzz::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // An unset variable or one that is no number reads as 0, which leaves the scale at 100. Values
    // above 100 are allowed: 200 doubles the number of variants.
    const int percent = qEnvironmentVariableIntValue("VELMORA_FUZZ_PERCENT");
    if (percent > 0)
        m_scale = percent;
}

void TestSpreadsheetFuzz::check(const QString& path)
{
    // Two sheets are tried per file, so damage that spares the first can still be met in the
    // second. A file with a single sheet, such as a CSV, adds to the refused count on the second
    // pass.
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const SheetResult result = SpreadsheetReader::readSheet(path, sheet);
        if (result.ok()) {
            ++m_read;
            const SheetCells& cells = result.sheet;
            QVERIFY(cells.lastRow() <= SheetCells::maxRows && cells.lastColumn() <= SheetCells::maxColumns);
            // This runs for empty sheets as well, so their first row and column must not lie above
            // their last ones.
            QVERIFY(cells.firstRow() <= cells.lastRow() && cells.firstColumn() <= cells.lastColumn());
            // A non-empty sheet's used range starts at a cell that shows something.
            if (!cells.isEmpty())
                QVERIFY(cells.firstRow() >= 1 && cells.firstColumn() >= 1);
        } else {
            ++m_refused;
            // A refused file must hand over no cells, otherwise a caller could take the part read
            // before the error for the whole sheet.
            QVERIFY(result.sheet.isEmpty());
        }
    }
}

void TestSpreadsheetFuzz::rawBytes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::newRow("xls") << "formats.xls" << scaled(700);
    QTest::newRow("class list xls") << "classlist.xls" << scaled(300);
    QTest::newRow("xlsx") << "formats.xlsx" << scaled(400);
    QTest::newRow("ods") << "formats.ods" << scaled(300);
    QTest::newRow("csv") << "classlist-utf8.csv" << scaled(300);
}

// Damages the file as a whole, container included, and reads every variant back through check().
// The compressed formats are hit in their archive structure here; xmlParts() is the test that gets
// past it.
void TestSpreadsheetFuzz::rawBytes()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    const QByteArray original = readAll(fixture(file));
    QVERIFY(!original.isEmpty());
    // The seed depends on the file name and not on the clock, so a data row does not draw a new
    // sequence at each start, and different files get different ones.
    QRandomGenerator random(quint32(qHash(file)));
    const QString path = m_dir.filePath(QStringLiteral("raw.") + QFileInfo(file).suffix());
    for (int i = 0; i < count; ++i) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each variant starts again from the undamaged bytes. Edits do not pile up from one round
        // to the next, so a failing file carries at most eight of them.
        out.write(mutate(original, random, false));
        // Closing flushes the buffered bytes; the reader opens the file by its path and has to
        // find it complete.
        out.close();
        check(path);
        if (QTest::currentTestFailed()) {
            // The two .xls rows share one working file, so a failure in the first would be
            // overwritten by the second. The copy under another name keeps it.
            QFile::copy(path, m_dir.filePath(QStringLiteral("failing.") + QFileInfo(file).suffix()));
            m_dir.setAutoRemove(false);
            qWarning("kept the failing file in %s", qPrintable(m_dir.path()));
            return;
        }
    }
    qInfo("%s: %d variants, %d sheets read, %d refused so far", qPrintable(file), count, m_read, m_refused);
}

void TestSpreadsheetFuzz::xmlParts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::newRow("xlsx") << "formats.xlsx" << scaled(800);
    QTest::newRow("ods") << "formats.ods" << scaled(400);
}

// Unpacks the document, damages one XML part and packs everything again. The archive around the
// damage is then well formed, so the variant gets as far as the code that reads the XML instead of
// being turned away while unzipping.
void TestSpreadsheetFuzz::xmlParts()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    const Parts parts = unzip(fixture(file));
    QVERIFY(!parts.isEmpty());
    // Holds indexes and not the parts themselves, because each round works on a fresh copy of the
    // list. Parts with other endings are carried along undamaged.
    QList<int> xmlParts;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].first.endsWith(QStringLiteral(".xml")) ||
            parts[i].first.endsWith(QStringLiteral(".rels")))
            xmlParts << i;
    }
    // The added 1, like the 2 in xlsRecords(), gives this test a different sequence from
    // rawBytes() for the same file.
    QRandomGenerator random(quint32(qHash(file)) + 1);
    const QString path = m_dir.filePath(QStringLiteral("parts.") + QFileInfo(file).suffix());
    for (int i = 0; i < count; ++i) {
        Parts changed = parts;
        const int target = xmlParts[int(random.bounded(quint32(xmlParts.size())))];
        changed[target].second = mutate(changed[target].second, random, true);
        // The archive of the previous round is taken away first, so zipUp() starts with no file at
        // this path.
        QFile::remove(path);
        QVERIFY(zipUp(path, changed));
        check(path);
        if (QTest::currentTestFailed()) {
            // No copy is needed in this test: the xlsx and ods rows write to different names, so
            // the failing archive stays where it is.
            m_dir.setAutoRemove(false);
            qWarning("kept the failing file in %s", qPrintable(m_dir.path()));
            return;
        }
    }
    qInfo("%s parts: %d variants, %d sheets read, %d refused so far", qPrintable(file), count, m_read,
          m_refused);
}

void TestSpreadsheetFuzz::xlsRecords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::newRow("xls") << "formats.xls" << scaled(600);
    QTest::newRow("class list xls") << "classlist.xls" << scaled(400);
}

// Since overwrite() keeps the length and moves nothing, the sector layout of the file still fits
// and the damage can reach single records. Both rows write to the same records.xls, so a failing
// variant is copied before the next row replaces it.
void TestSpreadsheetFuzz::xlsRecords()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    const QByteArray original = readAll(fixture(file));
    QVERIFY(!original.isEmpty());
    QRandomGenerator random(quint32(qHash(file)) + 2);
    const QString path = m_dir.filePath(QStringLiteral("records.xls"));
    for (int i = 0; i < count; ++i) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(overwrite(original, random));
        out.close();
        check(path);
        if (QTest::currentTestFailed()) {
            QFile::copy(path, m_dir.filePath(QStringLiteral("failing.xls")));
            m_dir.setAutoRemove(false);
            qWarning("kept the failing file in %s", qPrintable(m_dir.path()));
            return;
        }
    }
    qInfo("%s in place: %d variants, %d sheets read, %d refused so far", qPrintable(file), count, m_read,
          m_refused);
}

namespace {

const QByteArray xlsxSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// An .xlsx whose first sheet holds the given rows (raw <row> elements) and claims `dimension`.
bool writeXlsx(const QString& path, const QByteArray& dimension, const QByteArray& rows)
{
    // The workbook, its relationships and its styles come from a real file; just the first sheet's
    // XML is replaced. The cells carry their text inline, so they do not depend on the shared
    // strings of that file.
    Parts parts = unzip(fixture(QStringLiteral("classlist.xlsx")));
    // The binding is a reference, so assigning to `bytes` changes the list that is zipped below.
    for (auto& [name, bytes] : parts) {
        if (name == u"xl/worksheets/sheet1.xml") {
            // An empty `dimension` leaves the element out altogether, which is a different case
            // from an element with an empty reference.
            bytes = xlsxSheetHead +
                    (dimension.isEmpty() ? QByteArray() : "<dimension ref=\"" + dimension + "\"/>") +
                    "<sheetData>" + rows + "</sheetData></worksheet>";
        }
    }
    QFile::remove(path);
    return zipUp(path, parts);
}

// Nothing is escaped, so `ref` and `text` must be free of markup characters. An empty `ref` still
// writes the attribute, as r="", unlike the cells in the data that have no such attribute.
QByteArray inlineCell(const QByteArray& ref, const QByteArray& text)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

bool writeOds(const QString& path, const QByteArray& rows)
{
    // Replaces the content with a single table named S that holds the raw row elements given. The
    // namespace prefixes used in `rows` are declared by this wrapper, so they must be office,
    // table or text.
    Parts parts = unzip(fixture(QStringLiteral("classlist.ods")));
    for (auto& [name, bytes] : parts) {
        if (name == u"content.xml") {
            bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
                    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
                    "<office:body><office:spreadsheet><table:table table:name=\"S\">" +
                    rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
        }
    }
    QFile::remove(path);
    return zipUp(path, parts);
}

} // namespace

// A sheet read from claimed addresses stays within the sheet's limits, and its CSV is sized by the
// cells that exist: every cell costs at most its column in separators, every row one line.
void TestSpreadsheetFuzz::checkSized(const QString& path, int sheet)
{
    // Stricter than check() in two ways: a refusal must come with a text, and an accepted sheet is
    // also written as CSV. A refusal passes, so a test that needs the sheet to be read has to ask
    // for that itself.
    const SheetResult result = SpreadsheetReader::readSheet(path, sheet);
    if (!result.ok()) {
        QVERIFY(!result.error.isEmpty());
        QVERIFY(result.sheet.isEmpty());
        return;
    }
    const SheetCells& cells = result.sheet;
    QVERIFY(cells.lastRow() <= SheetCells::maxRows && cells.lastColumn() <= SheetCells::maxColumns);
    // For a lone "c" in C3 the bound is 3 + 1 for the rows and 3 + 2 + 2 for the cell, 11 in all,
    // while the CSV "\n\n;;c\n" has 6 characters. Text counts twice plus two to allow for doubled
    // quotes and the enclosing pair. The sum is 64 bits wide because it grows with the number of
    // cells.
    qint64 bound = cells.lastRow() + 1;
    for (const SheetCells::Position& at : cells.positionsInOrder()) {
        QVERIFY(at.row >= 1 && at.column >= 1);
        bound += at.column + 2 * cells.text(at.column, at.row).size() + 2;
    }
    const QString csv = SheetCsv::toCsv(cells);
    QVERIFY2(csv.size() <= bound, qPrintable(QStringLiteral("%1 > %2").arg(csv.size()).arg(bound)));
    // One line feed per row up to the last used one, blank rows included.
    QCOMPARE(csv.count(u'\n'), qsizetype(cells.lastRow()));
}

void TestSpreadsheetFuzz::claimedAddresses_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("dimension");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // the CSV; empty: only its size is checked

    // XFD is column 16384, hence 16383 separators before the z. The 1048575 line feeds are the end
    // of row 1 and the blank rows 2 to 1048575.
    QTest::newRow("xlsx: the last cell a sheet can have")
        << "xlsx" << QByteArray("A1:XFD1048576")
        << QByteArray("<row r=\"1\">" + inlineCell("A1", "a") + "</row><row r=\"1048576\">" +
                      inlineCell("XFD1048576", "z") + "</row>")
        << QString(u'a' + QString(1048575, u'\n') + QString(16383, u';') + QStringLiteral("z\n"));
    // The claimed dimension must not stretch the result: the CSV ends at row 3 and column C.
    QTest::newRow("xlsx: one cell there, a dimension of the whole sheet")
        << "xlsx" << QByteArray("A1:XFD1048576")
        << QByteArray("<row r=\"3\">" + inlineCell("C3", "c") + "</row>") << QStringLiteral("\n\n;;c\n");
    // XFE is column 16385 and row 1048577 is one too many; the long row number exceeds even 64
    // bits. What becomes of such cells is left open, so there is no expected CSV.
    QTest::newRow("xlsx: beyond the sheet, zero, negative, overflowing")
        << "xlsx" << QByteArray("A0:XFE1048577")
        << QByteArray("<row r=\"1048577\">" + inlineCell("XFE1048577", "x") + inlineCell("A0", "y") +
                      inlineCell("A-5", "n") + inlineCell("A99999999999999999999", "o") +
                      inlineCell("AAAAAAAAAAAA1", "p") + inlineCell("", "q") + "</row><row r=\"2\">" +
                      inlineCell("B2", "b") + "</row>")
        << QString();
    // The output has to follow the addresses and not the order in the file: row 1 gives a, row 2
    // gives ;b, rows 3 and 4 are blank and row 5 gives d;;e. The dimension is back to front as
    // well.
    QTest::newRow("xlsx: rows and cells out of order")
        << "xlsx" << QByteArray("C5:A1")
        << QByteArray("<row r=\"5\">" + inlineCell("C5", "e") + inlineCell("A5", "d") +
                      "</row><row r=\"2\">" + inlineCell("B2", "b") + "</row><row r=\"1\">" +
                      inlineCell("A1", "a") + "</row>")
        << QStringLiteral("a\n;b\n\n\nd;;e\n");
    // The cells take their columns from their place in the row, A and B, while the row number
    // still comes from the row element.
    QTest::newRow("xlsx: cells without addresses in a row at the end")
        << "xlsx" << QByteArray()
        << QByteArray("<row r=\"1048576\"><c t=\"inlineStr\"><is><t>u</t></is></c>"
                      "<c t=\"inlineStr\"><is><t>v</t></is></c></row>")
        << QString(QString(1048575, u'\n') + QStringLiteral("u;v\n"));
    // Taken literally this is 1048576 times 16384, over 17 thousand million cells from a few bytes
    // of XML. Refusing the file or returning a limited sheet would both pass checkSized().
    QTest::newRow("ods: a whole sheet of one repeated text")
        << "ods" << QByteArray()
        << QByteArray(
               "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
               "table:number-columns-repeated=\"16384\" office:value-type=\"string\"><text:p>x</text:p>"
               "</table:table-cell></table:table-row>")
        << QString();
    // Repeated empty cells and rows have to move the position on without becoming cells, otherwise
    // the z would not end up in the last column of the last row.
    QTest::newRow("ods: empty rows and columns up to the last cell")
        << "ods" << QByteArray()
        << QByteArray("<table:table-row table:number-rows-repeated=\"1048575\"><table:table-cell "
                      "table:number-columns-repeated=\"16384\"/></table:table-row><table:table-row>"
                      "<table:table-cell table:number-columns-repeated=\"16383\"/><table:table-cell "
                      "office:value-type=\"string\"><text:p>z</text:p></table:table-cell></table:table-row>")
        << QString(QString(1048575, u'\n') + QString(16383, u';') + QStringLiteral("z\n"));
    // 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits.
    QTest::newRow("ods: repeats beyond the sheet and overflowing")
        << "ods" << QByteArray()
        << QByteArray(
               "<table:table-row table:number-rows-repeated=\"4294967297\"><table:table-cell "
               "table:number-columns-repeated=\"-3\" office:value-type=\"string\"><text:p>x</text:p>"
               "</table:table-cell></table:table-row><table:table-row table:number-rows-repeated=\"-1\">"
               "<table:table-cell table:number-columns-repeated=\"99999999999\" "
               "office:value-type=\"string\"><text:p>y</text:p></table:table-cell></table:table-row>")
        << QString();
}

void TestSpreadsheetFuzz::claimedAddresses()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, dimension);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath(QStringLiteral("claimed.") + suffix);
    // `dimension` has no counterpart in the ODS writer, so the ods rows leave it empty.
    QVERIFY(suffix == u"xlsx" ? writeXlsx(path, dimension, content) : writeOds(path, content));
    checkSized(path);
    // checkSized() accepts a refusal, so the sheet is read again here and must succeed before its
    // CSV is compared.
    if (!expected.isEmpty()) {
        const SheetResult result = SpreadsheetReader::readSheet(path, 1);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(SheetCsv::toCsv(result.sheet), expected);
    }
}

// Cells at addresses drawn from the edges of what a sheet and an integer can hold, in any order.
void TestSpreadsheetFuzz::randomAddresses()
{
    static const char* const columns[] = {"A",   "B",   "Z",    "AA", "XFC", "XFD",
                                          "XFE", "ZZZ", "AAAA", "",   "-A",  "a"};
    static const char* const rows[] = {"1",
                                       "2",
                                       "0",
                                       "-1",
                                       "65536",
                                       "65537",
                                       "1048575",
                                       "1048576",
                                       "1048577",
                                       "2147483647",
                                       "2147483648",
                                       "4294967297",
                                       "99999999999999999999",
                                       "1e3",
                                       ""};
    static const char* const repeats[] = {
        "1",   "2", "0", "-1", "16384", "16385", "65537", "2147483648", "4294967297", "99999999999999999999",
        "1e3", ""};
    // A constant seed makes every run draw the same addresses at a given scale.
    QRandomGenerator random(29);
    const QString xlsx = m_dir.filePath(QStringLiteral("random.xlsx"));
    const QString ods = m_dir.filePath(QStringLiteral("random.ods"));
    for (int i = 0; i < scaled(40); ++i) {
        QByteArray xlsxRows, odsRows;
        const int count = 1 + int(random.bounded(6));
        for (int c = 0; c < count; ++c) {
            // The row element and the cell reference share this value, so they agree with each
            // other however odd it is. Cells are drawn independently, so the same address can come
            // up twice within a sheet; the numbered texts tell such cells apart.
            const QByteArray row = rows[random.bounded(quint32(std::size(rows)))];
            const QByteArray ref = columns[random.bounded(quint32(std::size(columns)))] + row;
            xlsxRows += "<row r=\"" + row + "\">" + inlineCell(ref, "t" + QByteArray::number(c)) + "</row>";
            // Repeats that really make a million cells are the cases above; here the odd values.
            odsRows +=
                QByteArray("<table:table-row table:number-rows-repeated=\"") +
                repeats[random.bounded(quint32(std::size(repeats)))] +
                "\"><table:table-cell table:number-columns-repeated=\"" +
                repeats[random.bounded(quint32(std::size(repeats)))] +
                "\" office:value-type=\"string\"><text:p>t</text:p></table:table-cell></table:table-row>";
        }
        // Only the start of the range varies; its end is the last cell of a sheet throughout. One
        // operand has to be a QByteArray, since two C strings cannot be added.
        const QByteArray dimension = columns[random.bounded(quint32(std::size(columns)))] +
                                     QByteArray(rows[random.bounded(quint32(std::size(rows)))]) +
                                     ":XFD1048576";
        QVERIFY(writeXlsx(xlsx, dimension, xlsxRows));
        checkSized(xlsx);
        QVERIFY(writeOds(ods, odsRows));
        checkSized(ods);
        if (QTest::currentTestFailed()) {
            m_dir.setAutoRemove(false);
            qWarning("kept the failing files in %s", qPrintable(m_dir.path()));
            return;
        }
    }
}

// The cell records and the dimensions of an .xls set to the largest values their fields hold.
void TestSpreadsheetFuzz::xlsAddresses()
{
    const QByteArray original = readAll(fixture(QStringLiteral("classlist.xls")));
    QVERIFY(!original.isEmpty());
    struct Record {
        QByteArray head; // type and length, little-endian
        int addressAt;   // offset of row, column (two 16-bit fields) after the head
    };
    // The explicit length of 4 is needed because the heads contain zero bytes, at which the
    // constructor would otherwise stop. FD 00 0A 00 reads as type 0x00FD with 10 bytes of data.
    const Record records[] = {{QByteArray("\xfd\x00\x0a\x00", 4), 0},  // shared string label
                              {QByteArray("\x03\x02\x0e\x00", 4), 0},  // number
                              {QByteArray("\x7e\x02\x0a\x00", 4), 0}}; // RK number
    static const quint16 values[] = {0, 1, 255, 256, 16383, 16384, 32767, 32768, 65534, 65535};
    QRandomGenerator random(30);
    const QString path = m_dir.filePath(QStringLiteral("addresses.xls"));
    for (int i = 0; i < scaled(120); ++i) {
        QByteArray bytes = original;
        for (const Record& record : records) {
            // This searches the raw file for the head's bytes instead of walking the records, so
            // it may also hit data that happens to look alike. That does no harm here, as the
            // result is one more damaged file.
            for (qsizetype at = bytes.indexOf(record.head); at >= 0;
                 at = bytes.indexOf(record.head, at + 4)) {
                // About one match in three is changed. The rest keep their real addresses, which
                // mixes ordinary and extreme positions in one sheet.
                if (random.bounded(3) != 0)
                    continue;
                // The draw picks the row or the column: for a head at offset 1000 the row is at
                // 1004 and the column at 1006.
                const qsizetype field = at + 4 + record.addressAt + 2 * qsizetype(random.bounded(2));
                const quint16 value = values[random.bounded(quint32(std::size(values)))];
                bytes[field] = char(value & 0xFF);
                bytes[field + 1] = char(value >> 8);
            }
        }
        // DIMENSIONS: first and last row (32 bits), first and last column (16 bits).
        for (qsizetype at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4)); at >= 0;
             at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4), at + 4)) {
            // Twelve bytes cover the four fields, 4 + 4 + 2 + 2. At least half of the bytes on
            // average become 0xFF, which pushes the claimed sizes towards their maximum.
            for (int k = 0; k < 12; ++k)
                bytes[at + 4 + k] = char(random.bounded(2) ? 0xFF : random.bounded(256));
        }
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        checkSized(path);
        if (QTest::currentTestFailed()) {
            m_dir.setAutoRemove(false);
            qWarning("kept the failing file in %s", qPrintable(m_dir.path()));
            return;
        }
    }
}

// Provides a main() with a QCoreApplication, so the test needs no display. The moc file is
// included below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSpreadsheetFuzz)
#include "tst_spreadsheet_fuzz.moc"
