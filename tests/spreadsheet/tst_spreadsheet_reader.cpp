// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ZipParts.h"
#include "formats/SpreadsheetReader.h"
#include "formats/SpreadsheetTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>


#include <cstring>

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(VELMORA_SPREADSHEET_FIXTURES "/") + name;
}

// The text in column 2 of the row whose column 1 holds the label.
QString valueOf(const SheetCells& sheet, const QString& label)
{
    // Rows are searched from the top and the first match wins. A label that is missing gives a
    // marker instead of an empty string, because an empty string is a valid expectation: the
    // "bos_arasi" row would otherwise pass even if it had vanished.
    for (int row = sheet.firstRow(); row <= sheet.lastRow(); ++row) {
        if (sheet.text(1, row) == label)
            return sheet.text(2, row);
    }
    return QStringLiteral("<no row %1>").arg(label);
}

// An .xlsx as other programs write it: inline strings, cells without references, built-in formats.
bool writeMinimalXlsx(const QString& path, bool date1904)
{
    // A cell's s attribute is an index into cellXfs, counted from 0: s="1" picks number format 14,
    // a date, and s="3" picks format 10, a percentage with two decimals, so 0.5 shows as 50,00%.
    // The first row and its cells carry no addresses and have to be placed by counting. The
    // relationship target starts with a slash, so it counts from the root of the package and not
    // from the xl folder.
    const ZipParts parts = {
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("xl/workbook.xml"),
         QByteArray(
             "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<workbookPr date1904=\"") +
             (date1904 ? "1" : "0") +
             "\"/><sheets>"
             "<sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
         "2006/relationships/worksheet\" Target=\"/xl/worksheets/s1.xml\"/></Relationships>"},
        {QStringLiteral("xl/styles.xml"), "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf "
                                          "numFmtId=\"49\"/><xf numFmtId=\"10\"/>"
                                          "</cellXfs></styleSheet>"},
        {QStringLiteral("xl/worksheets/s1.xml"),
         "<worksheet><sheetData><row>"
         "<c t=\"inlineStr\"><is><t>Çağrı</t><r><t xml:space=\"preserve\"> Işık</t></r></is></c>"
         "<c s=\"1\"><v>45306</v></c><c t=\"b\"><v>0</v></c><c t=\"e\"><v>#DIV/0!</v></c>"
         "<c s=\"2\" t=\"str\"><f>A1</f><v>007</v></c><c s=\"3\"><v>0.5</v></c></row>"
         "<row r=\"4\"><c r=\"C4\" t=\"inlineStr\"><is><t>a_x000D_b</t></is></c></row>"
         "</sheetData></worksheet>"},
    };
    // The second row says r="4", so rows 2 and 3 do not exist in the file and must read as blank.
    // Its text holds _x000D_, the escape for a carriage return, which the test expects back as
    // that single character.
    return zipUp(path, parts);
}

// Little-endian pieces of a hand-made .xls.
QByteArray le16(quint32 value)
{
    // Keeps the low 16 bits and drops the rest without complaint: 0x0809 becomes 09 08.
    return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF);
}
// The low half comes first, so 0x00010002 becomes 02 00 01 00.
QByteArray le32(quint32 value)
{
    return le16(value & 0xFFFF) + le16(value >> 16);
}
// Writes the bare code units, with neither a length nor a closing zero; callers put the count and
// the width flag in front themselves.
QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += le16(c.unicode());
    return bytes;
}
// Type, length, data. The length field has 16 bits, so `data` has to stay below 65536 bytes;
// longer content must be split by the caller. An empty record is just its four-byte head: type
// 0x000A gives 0A 00 00 00.
QByteArray record(quint16 type, const QByteArray& data)
{
    return le16(type) + le16(quint32(data.size())) + data;
}
// memcpy reads the bit pattern of the double without breaking the aliasing rules. Shifting the
// integer afterwards gives the low half first whatever the byte order of the machine.
QByteArray numberBytes(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return le32(quint32(bits)) + le32(quint32(bits >> 32));
}
// The three fields that open a cell record. Rows and columns count from 0 here with the row first,
// while SheetCells::text() counts from 1 and takes the column first: cell(4, 2, 0) is read back as
// text(3, 5). `style` is the index of one of the 0x00E0 records written below.
QByteArray cell(int row, int column, int style)
{
    return le16(quint32(row)) + le16(quint32(column)) + le16(quint32(style));
}

// A workbook stream as Excel writes it: shared strings split over CONTINUE records (a string whose
// characters turn from one to two bytes wide, a rich string whose formatting runs are split), the
// cell records of each kind, an embedded chart inside the sheet, 1904 dates.
QByteArray handMadeWorkbook()
{
    // Stands for extra data attached to a string. The reader has to skip these six bytes; if it
    // did not, it would take them for the start of the next string.
    const QByteArray ext(6, '\x11');
    // The table opens with two counts, 5 uses and 4 different strings. The uses are the four
    // labels in the sheet and the one inside the chart.
    QByteArray sst1 = le32(5) + le32(4);
    // A string is its length in characters, a flags byte and the characters. The flag 1 means two
    // bytes per character, so the 7 characters here take 14 bytes.
    sst1 += le16(7) + char(1) + utf16(QStringLiteral("Öğrenci"));
    // Announces 8 characters but supplies 4 of them, one byte wide, before the record ends.
    sst1 += le16(8) + char(0) + QByteArray("Ali "); // continues two bytes wide
    // When the break falls among the characters, the next record opens with a fresh flags byte.
    // Here it is 1, so the missing 4 characters come two bytes wide and the parts join to "Ali
    // Işık".
    QByteArray sst2 = QByteArray(1, char(1)) + utf16(QStringLiteral("Işık"));
    // The flags 0x0C announce formatting runs and extra data. Their sizes, 2 runs and 6 bytes,
    // stand before the characters, while the runs and the data themselves come after them.
    sst2 += le16(6) + char(0x0C) + le16(2) + le32(quint32(ext.size())) + QByteArray("Zeynep");
    sst2 += QByteArray("\x00\x00\x01", 3); // runs split here, no flags byte
    // Two runs of four bytes make 8: three ended the previous record and five are here, followed
    // by the extra data. A reader that took the first byte for flags would be one byte off and
    // lose "Son".
    QByteArray sst3 = QByteArray("\x00\x03\x00\x02\x00", 5) + ext;
    sst3 += le16(3) + char(0) + QByteArray("Son");

    // Opens the sheet's substream: the type 0x0010 marks a worksheet, as 0x0005 marks the workbook
    // globals and 0x0020 a chart.
    QByteArray sheet = record(0x0809, le16(0x0600) + le16(0x0010) + QByteArray(12, '\0'));
    // Puts shared strings 0 to 3 into column 0 of rows 0 to 3, which are rows 1 to 4 of column 1
    // when read back.
    for (int i = 0; i < 4; ++i)
        sheet += record(0x00FD, cell(i, 0, 0) + le32(quint32(i)));
    // The two low bits of an RK tell how to read it: 2 means an integer in the upper 30 bits, 1
    // means divide by 100. With both set, 12345 becomes 123.45, and style 1 shows it with three
    // decimals as 123,450.
    sheet += record(0x027E, cell(0, 1, 1) + le32((12345u << 2) | 0x03)); // 123.45 as an RK
    // One record for several neighbours: row and first column, then a style and an RK for each
    // cell, then the last column. left(4) cuts off the style that cell() adds, since each value
    // brings its own. For -5 the sum is -18, or 0xFFFFFFEE, and an arithmetic shift by two bits
    // gives -5 again; a shift that ignored the sign would give a huge number.
    sheet += record(0x00BD, cell(1, 1, 0).left(4) + le16(0) + le32(7u << 2 | 0x02) + le16(0) +
                                le32(((-5) * 4 + 2) & 0xFFFFFFFF) + le16(2)); // 7 and -5 side by side
    // Day 43844 counted from 1904 is the same date as 45306 in the 1900 system, 1462 days apart,
    // so 15.01.2024 is expected.
    sheet += record(0x0203, cell(2, 1, 2) + numberBytes(43844));              // a date, 1904 system
    // The second byte after the address tells an error from a boolean, so the same record type
    // serves both this cell and the next one.
    sheet += record(0x0205, cell(3, 1, 0) + char(0x07) + char(1));            // #DIV/0!
    sheet += record(0x0205, cell(3, 2, 0) + char(0) + char(0));               // FALSE
    // The closing FF FF says that the eight result bytes are not a number. The first byte then
    // gives the kind: 0 means that the text follows in a record of its own.
    sheet += record(0x0006, cell(4, 1, 0) + QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8) + le16(0) +
                                le32(0) + le16(0));
    // This text carries no address. It belongs to the formula just before it, so the two records
    // have to stay next to each other.
    sheet += record(0x0207, le16(5) + char(1) + utf16(QStringLiteral("Çağla")));
    // Kind 1 is a boolean whose value is in the third byte, so this cell is TRUE.
    sheet += record(0x0006, cell(4, 2, 0) + QByteArray("\x01\x00\x01\x00\x00\x00\xFF\xFF", 8) + le16(0) +
                                le32(0) + le16(0));
    // An ordinary numeric result. Style 3 is the percentage format, so 0.125 is expected as
    // 12,50%.
    sheet += record(0x0006, cell(4, 3, 3) + numberBytes(0.125) + le16(0) + le32(0) + le16(0));
    // A substream nested in the sheet. Its label at row 9, column 9 must not turn up among the
    // sheet's cells, where it would also stretch the used range.
    sheet += record(0x0809, le16(0x0600) + le16(0x0020) + QByteArray(12, '\0')); // an embedded chart
    sheet += record(0x00FD, cell(9, 9, 0) + le32(0));
    // Ends the chart and not the sheet. A reader that stopped at the first such record would miss
    // the label that follows.
    sheet += record(0x000A, QByteArray());
    // The older kind of label, with its text in the record itself instead of an index into the
    // shared strings.
    sheet += record(0x0204, cell(5, 0, 0) + le16(3) + char(1) + utf16(QStringLiteral("İğş")));
    sheet += record(0x000A, QByteArray());

    // The sheet entry in the globals has to name the position where the sheet starts, which
    // depends on the size of the globals themselves. That is why this is a function of the offset.
    const auto globals = [&](quint32 sheetOffset) -> QByteArray {
        QByteArray bytes = record(0x0809, le16(0x0600) + le16(0x0005) + QByteArray(12, '\0'));
        // Switches the workbook to the 1904 date system.
        bytes += record(0x0022, le16(1));
        bytes += record(0x041E, le16(164) + le16(5) + char(0) + QByteArray("0.000"));
        // The order sets the style numbers that cells use: 0 is general, 1 the custom 0.000 from
        // above, 2 the date format 14, and 3 the percentage format 10.
        for (const int format : {0, 164, 14, 10})
            bytes += record(0x00E0, le16(0) + le16(quint32(format)) + QByteArray(16, '\0'));
        bytes += record(0x0085, le32(sheetOffset) + char(0) + char(0) + char(5) + char(1) +
                                    utf16(QStringLiteral("Sınıf")));
        // The three pieces must follow one another directly, as a CONTINUE record extends whatever
        // record stands before it.
        bytes += record(0x00FC, sst1) + record(0x003C, sst2) + record(0x003C, sst3);
        bytes += record(0x000A, QByteArray());
        return bytes;
    };
    // The offset has a fixed width, so a first pass with 0 has the same size as the final one.
    // That size is the position of the sheet in the stream.
    const QByteArray head = globals(0);
    return globals(quint32(head.size())) + sheet;
}

// The stream in a compound file of 512-byte sectors: the allocation table in sector 0, the
// directory in sector 1, then the stream, in the mini stream when it is small. loop makes the
// stream's sector chain run back to its start.
QByteArray compoundFile(QByteArray stream, bool mini, bool loop = false)
{
    // Both are reserved entries of the allocation table: the last sector of a chain and an unused
    // sector.
    constexpr quint32 end = 0xFFFFFFFE;
    constexpr quint32 free = 0xFFFFFFFF;
    // The header sets 4096 as the limit below which a stream belongs in the mini stream. A short
    // stream is filled up with zeros so that it counts as a regular one; it then takes exactly 8
    // sectors.
    if (!mini && stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // The mini stream consists of 64-byte pieces, so the body is rounded up to whole ones: 1500
    // bytes become 24 pieces, or 1536 bytes.
    QByteArray body = mini ? stream.leftJustified((stream.size() + 63) / 64 * 64, '\0') : stream;
    // Rounded up as well: 1536 bytes take 3 sectors.
    const quint32 dataSectors = quint32((body.size() + 511) / 512);
    // Entry n describes sector n. Sector 0 is the table itself, which has its own marker, and
    // sector 1 is the directory, a chain of one.
    QList<quint32> fat = {0xFFFFFFFD, end};
    // The data starts at sector 2, and each entry names the next sector: for three sectors the
    // entries are 3, 4 and the end mark. With `loop` the last one is 2 instead, so the chain has
    // no end.
    for (quint32 i = 0; i < dataSectors; ++i)
        fat << (i + 1 < dataSectors ? 2 + i + 1 : (loop ? 2u : end));
    QByteArray miniFat;
    if (mini) {
        const quint32 pieces = quint32(body.size() / 64);
        // The same kind of chain for the 64-byte pieces, which are numbered from 0 within the mini
        // stream and not within the file.
        for (quint32 i = 0; i < pieces; ++i)
            miniFat += le32(i + 1 < pieces ? i + 1 : end);
        // Takes the entry after the data, so the mini table's sector number is 2 + dataSectors,
        // the value the header gives below.
        fat << end; // the mini allocation table, after the mini stream
    }
    QByteArray fatSector;
    for (const quint32 next : fat)
        fatSector += le32(next);
    // Filling with 0xFF marks the remaining entries as free. One sector holds 128 entries, which
    // limits the size of the stream this function can wrap; leftJustified() would not shorten a
    // longer table.
    fatSector = fatSector.leftJustified(512, '\xFF');

    // Builds one directory entry of 128 bytes: 64 for the name, 4 for its length, the type and the
    // colour, 12 for three links, 36 left at zero, and 12 for start and size. The length is in
    // bytes and includes the closing zero, so "Workbook" gives 18.
    const auto entry = [](const QString& name, char type, quint32 child, quint32 start,
                          quint32 size) -> QByteArray {
        QByteArray bytes = utf16(name).leftJustified(64, '\0');
        bytes += le16(quint32(name.size() + 1) * 2) + char(type) + char(1);
        bytes += le32(free) + le32(free) + le32(child) + QByteArray(36, '\0');
        return bytes + le32(start) + le32(size) + le32(0);
    };
    // The root's child is entry 1, the workbook. Its start and size describe the mini stream as a
    // whole, so without one they are the end mark and 0.
    QByteArray directory =
        entry(QStringLiteral("Root Entry"), 5, 1, mini ? 2 : end, mini ? quint32(body.size()) : 0);
    // The start is a piece number in the mini case and a sector number otherwise. The size is that
    // of `stream` and not of `body`, so the padding of the last piece is not part of the workbook.
    directory += entry(QStringLiteral("Workbook"), 2, free, mini ? 0 : 2, quint32(stream.size()));
    directory = directory.leftJustified(512, '\0');

    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // The 9 and the 6 are powers of two: sectors of 512 bytes and pieces of 64 bytes.
    header += QByteArray(16, '\0') + le16(0x3E) + le16(3) + le16(0xFFFE) + le16(9) + le16(6);
    // After the reserved bytes and an unused count come one allocation sector, the directory in
    // sector 1, a zero, and the 4096 limit that the padding above relies on.
    header += QByteArray(6, '\0') + le32(0) + le32(1) + le32(1) + le32(0) + le32(4096);
    // The final 0 opens the list of allocation sectors and points to sector 0. The rest of the
    // header is filled with 0xFF, so no further ones are listed.
    header += le32(mini ? 2 + dataSectors : end) + le32(mini ? 1 : 0) + le32(end) + le32(0) + le32(0);
    header = header.leftJustified(512, '\xFF');
    // Sector n lies at offset (n + 1) * 512 because the header is not counted. The parts must
    // therefore be joined in the order in which the table numbers them.
    QByteArray file = header + fatSector + directory + body.leftJustified(qsizetype(dataSectors) * 512, '\0');
    if (mini)
        file += miniFat.leftJustified(512, '\xFF');
    return file;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too, so a test does not go on with half a file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Files written by LibreOffice, read back as the texts their cells display.
class TestSpreadsheetReader : public QObject {
    Q_OBJECT
private slots:
    void displayedText_data();
    void displayedText();
    void classListLayout_data();
    void classListLayout();
    void classListSameInEveryFormat();
    void answerKeysKeepBlanksAndCase();
    void dates1904_data();
    void dates1904();
    void partsOtherProgramsWrite();
    void xlsRecordsExcelWrites();
    void csvEncodingsAndSeparators_data();
    void csvEncodingsAndSeparators();
    void badFiles_data();
    void badFiles();
    void missingSheet_data();
    void missingSheet();
};

// The labels are the texts in column 1 of the fixtures, through which valueOf() finds the row.
void TestSpreadsheetReader::displayedText_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("xlsx"); // .xls shows the same
    QTest::addColumn<QString>("ods");

    QTest::newRow("general integer") << "genel_tamsayi"
                                     << "42"
                                     << "42";
    // The one row where the formats differ: ten significant digits for the Excel files, fifteen
    // for the .ods.
    QTest::newRow("general decimal") << "genel_ondalik"
                                     << "3,141592654"
                                     << "3,14159265358979";
    QTest::newRow("identity number") << "kimlik_no"
                                     << "12345678901"
                                     << "12345678901";
    QTest::newRow("two decimals") << "iki_ondalik"
                                  << "3,50"
                                  << "3,50";
    QTest::newRow("thousands") << "binlik"
                               << "1.234.567,89"
                               << "1.234.567,89";
    QTest::newRow("percent") << "yuzde"
                             << "25%"
                             << "25%";
    QTest::newRow("percent decimals") << "yuzde_ondalik"
                                      << "12,5%"
                                      << "12,5%";
    QTest::newRow("negative") << "negatif"
                              << "-2,50"
                              << "-2,50";
    QTest::newRow("default date") << "tarih_varsayilan"
                                  << "15.01.2024"
                                  << "15.01.2024";
    QTest::newRow("iso date") << "tarih_iso"
                              << "2024-01-15"
                              << "2024-01-15";
    QTest::newRow("long date") << "tarih_uzun"
                               << "15 Ocak 2024"
                               << "15 Ocak 2024";
    QTest::newRow("time") << "saat"
                          << "12:30"
                          << "12:30";
    QTest::newRow("date and time") << "tarih_saat"
                                   << "15.01.2024 08:30"
                                   << "15.01.2024 08:30";
    QTest::newRow("text with leading zeros") << "metin_sifirli"
                                             << "00123"
                                             << "00123";
    QTest::newRow("zero-padded number") << "sifir_dolgulu"
                                        << "00123"
                                        << "00123";
    QTest::newRow("boolean") << "mantiksal"
                             << "DOĞRU"
                             << "DOĞRU";
    QTest::newRow("formula value") << "formul"
                                   << "84"
                                   << "84";
    QTest::newRow("formula text") << "formul_metin"
                                  << "Ali Veli"
                                  << "Ali Veli";
    QTest::newRow("Turkish letters") << "turkce"
                                     << "İĞÜŞÖÇ ığüşöç"
                                     << "İĞÜŞÖÇ ığüşöç";
    QTest::newRow("scientific") << "bilimsel"
                                << "1,23E+04"
                                << "1,23E+04";
    QTest::newRow("sum with float noise") << "toplam"
                                          << "0,3"
                                          << "0,3";
    // The row exists and its value is blank, which valueOf() tells apart from a label it cannot
    // find.
    QTest::newRow("empty cell in a row") << "bos_arasi"
                                         << ""
                                         << "";
}

void TestSpreadsheetReader::displayedText()
{
    QFETCH(QString, label);
    QFETCH(QString, xlsx);
    QFETCH(QString, ods);
    // The .xls is held to the expectation of the .xlsx, so a difference between the two Excel
    // readers fails here.
    const QList<QPair<QString, QString>> expectations = {{QStringLiteral("formats.xlsx"), xlsx},
                                                         {QStringLiteral("formats.xls"), xlsx},
                                                         {QStringLiteral("formats.ods"), ods}};
    for (const auto& [file, expected] : expectations) {
        const SheetResult result = SpreadsheetReader::readSheet(fixture(file), 1);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(valueOf(result.sheet, label), expected);
    }
}

void TestSpreadsheetReader::classListLayout_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "classlist.xls";
    QTest::newRow("xlsx") << "classlist.xlsx";
    QTest::newRow("ods") << "classlist.ods";
}

void TestSpreadsheetReader::classListLayout()
{
    QFETCH(QString, file);
    const SheetResult result = SpreadsheetReader::readSheet(fixture(file), 1);
    QVERIFY2(result.ok(), qPrintable(result.error));
    const SheetCells& sheet = result.sheet;
    QCOMPARE(result.sheetNames, QStringList({QStringLiteral("9-A"), QStringLiteral("9-B")}));
    QCOMPARE(sheet.name(), QStringLiteral("9-A"));
    QCOMPARE(sheet.firstRow(), 1);
    // The heading is in row 5, so student n is in row n + 5: the first in row 6, number 12 in row
    // 17, number 20 in row 25 and the last in row 35.
    QCOMPARE(sheet.lastRow(), 35); // three title rows, a blank row, the heading, 30 students
    QCOMPARE(sheet.firstColumn(), 1);
    QCOMPARE(sheet.lastColumn(), 7);
    // The merged title shows in its first cell only.
    QCOMPARE(sheet.text(1, 1), QStringLiteral("T.C. MİLLÎ EĞİTİM BAKANLIĞI"));
    QCOMPARE(sheet.text(2, 1), QString());
    QCOMPARE(sheet.text(1, 4), QString());
    QCOMPARE(sheet.text(3, 5), QStringLiteral("T.C. Kimlik No"));
    QCOMPARE(sheet.text(2, 6), QStringLiteral("101"));
    QCOMPARE(sheet.text(3, 6).size(), 11);
    QCOMPARE(sheet.text(3, 17), QString()); // student 12 has no identity number
    QCOMPARE(sheet.text(2, 25), QString()); // student 20 has no number
    // The student is still there; the blank is limited to the number, and the cells after it have
    // not moved to the left.
    QCOMPARE(sheet.text(4, 25).isEmpty(), false);
    QVERIFY(QDate::fromString(sheet.text(7, 6), QStringLiteral("dd.MM.yyyy")).isValid());
    // Asking one column or one row beyond the used range gives an empty text and not a failure.
    QCOMPARE(sheet.text(8, 6), QString());
    QCOMPARE(sheet.text(1, 36), QString());

    // Sheets are read one per call, so the second needs a call of its own and has its own used
    // range.
    const SheetResult second = SpreadsheetReader::readSheet(fixture(file), 2);
    QVERIFY2(second.ok(), qPrintable(second.error));
    QCOMPARE(second.sheet.name(), QStringLiteral("9-B"));
    QCOMPARE(second.sheet.lastRow(), 10);
    QCOMPARE(second.sheet.text(1, 3), QStringLiteral("9/B SINIFI ÖĞRENCİ LİSTESİ"));
}

void TestSpreadsheetReader::classListSameInEveryFormat()
{
    const SheetResult xls = SpreadsheetReader::readSheet(fixture(QStringLiteral("classlist.xls")), 1);
    const SheetResult xlsx = SpreadsheetReader::readSheet(fixture(QStringLiteral("classlist.xlsx")), 1);
    const SheetResult ods = SpreadsheetReader::readSheet(fixture(QStringLiteral("classlist.ods")), 1);
    QVERIFY(xls.ok() && xlsx.ok() && ods.ok());
    // Goes one row and one column past the 35 by 7 cells of the list, so a stray cell at the edge
    // of one format would show up. Both others are compared with the .xlsx, which makes all three
    // equal.
    for (int row = 1; row <= 36; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const QString where = QStringLiteral("column %1 row %2").arg(column).arg(row);
            QVERIFY2(xls.sheet.text(column, row) == xlsx.sheet.text(column, row), qPrintable(where));
            QVERIFY2(ods.sheet.text(column, row) == xlsx.sheet.text(column, row), qPrintable(where));
        }
    }
}

void TestSpreadsheetReader::answerKeysKeepBlanksAndCase()
{
    for (const QString& file :
         {QStringLiteral("formats.xlsx"), QStringLiteral("formats.xls"), QStringLiteral("formats.ods")}) {
        const SheetResult result = SpreadsheetReader::readSheet(fixture(file), 2);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.sheet.name(), QStringLiteral("Cevaplar"));
        // Row 4 guards against tidying: the lower-case b must not become a capital, and the blanks
        // around the C must stay.
        QCOMPARE(result.sheet.text(1, 4), QStringLiteral("103"));
        QCOMPARE(result.sheet.text(7, 4), QStringLiteral("b"));
        QCOMPARE(result.sheet.text(8, 4), QStringLiteral(" C "));
        // V is column 22, so this sheet row has 20 answers and column 23 is blank. Fifty answers
        // starting in column 3 end in column 52.
        QVERIFY(!result.sheet.text(22, 2).isEmpty()); // answers in C to V
        QCOMPARE(result.sheet.text(23, 2), QString());
        QCOMPARE(result.sheet.text(52, 12).isEmpty(), false); // fifty answers
        // The first answer is blank and the A belongs to the second. If the blank were dropped,
        // every later answer would count for the wrong question.
        QCOMPARE(result.sheet.text(3, 13), QString());
        QCOMPARE(result.sheet.text(4, 13), QStringLiteral("A"));
    }
    // An empty sheet is a successful read without cells, unlike a sheet that does not exist, which
    // gives an error.
    const SheetResult empty = SpreadsheetReader::readSheet(fixture(QStringLiteral("formats.xlsx")), 3);
    QVERIFY(empty.ok());
    QVERIFY(empty.sheet.isEmpty());
    QCOMPARE(empty.sheet.lastRow(), 0);
}

void TestSpreadsheetReader::dates1904_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "dates1904.xls";
    QTest::newRow("xlsx") << "dates1904.xlsx";
    QTest::newRow("ods") << "dates1904.ods";
}

void TestSpreadsheetReader::dates1904()
{
    QFETCH(QString, file);
    const SheetResult result = SpreadsheetReader::readSheet(fixture(file), 1);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.sheet.text(2, 1), QStringLiteral("15.01.2024"));
    // A plain number must not be shifted along with the dates.
    QCOMPARE(result.sheet.text(2, 2), QStringLiteral("42"));
}

void TestSpreadsheetReader::partsOtherProgramsWrite()
{
    QTemporaryDir dir;
    // The same day number is read under both date systems. 45306 is 15.01.2024 counted from 1900,
    // and 1462 days later, 16.01.2028, counted from 1904.
    for (const bool date1904 : {false, true}) {
        const QString path = dir.filePath(date1904 ? QStringLiteral("b.xlsx") : QStringLiteral("a.xlsx"));
        QVERIFY(writeMinimalXlsx(path, date1904));
        const SheetResult result = SpreadsheetReader::readSheet(path, 1);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.sheet.text(1, 1), QStringLiteral("Çağrı Işık"));
        QCOMPARE(result.sheet.text(2, 1),
                 date1904 ? QStringLiteral("16.01.2028") : QStringLiteral("15.01.2024"));
        QCOMPARE(result.sheet.text(3, 1), QStringLiteral("YANLIŞ"));
        QCOMPARE(result.sheet.text(4, 1), QStringLiteral("#DIV/0!"));
        QCOMPARE(result.sheet.text(5, 1), QStringLiteral("007"));
        QCOMPARE(result.sheet.text(6, 1), QStringLiteral("50,00%"));
        QCOMPARE(result.sheet.text(3, 4), QStringLiteral("a\rb"));
        // Follows from the r="4" of the second row; counting the row elements would give 2.
        QCOMPARE(result.sheet.lastRow(), 4);
    }
}

void TestSpreadsheetReader::xlsRecordsExcelWrites()
{
    QTemporaryDir dir;
    const QByteArray stream = handMadeWorkbook();
    // compoundFile() announces 4096 as the limit for the mini stream, so a longer stream would
    // make the first of the two layouts contradictory.
    QVERIFY(stream.size() < 4096);
    // Both layouts hold the same workbook and must give the same cells, whether the stream is
    // found through the mini table or through the regular one.
    for (const bool mini : {true, false}) {
        const QString path = dir.filePath(mini ? QStringLiteral("mini.xls") : QStringLiteral("big.xls"));
        QVERIFY(writeFile(path, compoundFile(stream, mini)));
        const SheetResult result = SpreadsheetReader::readSheet(path, 1);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const SheetCells& sheet = result.sheet;
        QCOMPARE(result.sheetNames, QStringList{QStringLiteral("Sınıf")});
        QCOMPARE(sheet.text(1, 1), QStringLiteral("Öğrenci"));
        QCOMPARE(sheet.text(1, 2), QStringLiteral("Ali Işık"));
        QCOMPARE(sheet.text(1, 3), QStringLiteral("Zeynep"));
        QCOMPARE(sheet.text(1, 4), QStringLiteral("Son"));
        QCOMPARE(sheet.text(2, 1), QStringLiteral("123,450"));
        QCOMPARE(sheet.text(2, 2), QStringLiteral("7"));
        QCOMPARE(sheet.text(3, 2), QStringLiteral("-5"));
        QCOMPARE(sheet.text(2, 3), QStringLiteral("15.01.2024"));
        QCOMPARE(sheet.text(2, 4), QStringLiteral("#DIV/0!"));
        QCOMPARE(sheet.text(3, 4), QStringLiteral("YANLIŞ"));
        QCOMPARE(sheet.text(2, 5), QStringLiteral("Çağla"));
        QCOMPARE(sheet.text(3, 5), QStringLiteral("DOĞRU"));
        QCOMPARE(sheet.text(4, 5), QStringLiteral("12,50%"));
        QCOMPARE(sheet.text(1, 6), QStringLiteral("İğş"));
        QCOMPARE(sheet.text(10, 10), QString()); // inside the embedded chart
        // The chart's label would raise this to 10, so the limits show that nothing of it leaked
        // in. Row 6 comes from the label after the chart.
        QCOMPARE(sheet.lastRow(), 6);
        QCOMPARE(sheet.lastColumn(), 4);
    }
    // A sector chain that runs back on itself, and a workbook cut inside its shared strings.
    const QString looped = dir.filePath(QStringLiteral("looped.xls"));
    // The eighth and last sector of the stream points back to the first. Following the chain
    // blindly would go on for ever, so the reader has to notice and report damage.
    QVERIFY(writeFile(looped, compoundFile(stream, false, true)));
    QCOMPARE(SpreadsheetReader::readSheet(looped, 1).error, SpreadsheetTexts::damaged(looped));
    const QString cut = dir.filePath(QStringLiteral("cut.xls"));
    // The six letters are stored one byte each, so they can be found in the stream. The cut falls
    // inside a record whose length promises more than is left, while the compound file around it
    // is intact.
    QVERIFY(writeFile(cut, compoundFile(stream.left(stream.indexOf("Zeynep")), true)));
    QCOMPARE(SpreadsheetReader::readSheet(cut, 1).error, SpreadsheetTexts::damaged(cut));
}

void TestSpreadsheetReader::csvEncodingsAndSeparators_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mark");
    QTest::newRow("utf-8 with semicolons") << "classlist-utf8.csv"
                                           << "85,5";
    QTest::newRow("windows-1254 with commas") << "classlist-1254.csv"
                                              << "85.5";
}

void TestSpreadsheetReader::csvEncodingsAndSeparators()
{
    QFETCH(QString, file);
    QFETCH(QString, mark);
    const SheetResult result = SpreadsheetReader::readSheet(fixture(file), 1);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.sheet.lastRow(), 4);
    QCOMPARE(result.sheet.lastColumn(), 4);
    QCOMPARE(result.sheet.text(1, 1), QStringLiteral("Öğrenci No"));
    QCOMPARE(result.sheet.text(2, 2), QStringLiteral("İsmail Şahin"));
    // CSV has no cell formats, so the mark stays as the file spells it, with a comma in one file
    // and a point in the other.
    QCOMPARE(result.sheet.text(4, 2), mark);
    QCOMPARE(result.sheet.text(3, 3), QString());
    QCOMPARE(result.sheet.text(1, 4), QStringLiteral("0103")); // written as it is, zeros and all
    // The semicolon belongs to the name and must not split the field, even in the file that
    // separates its fields with semicolons.
    QCOMPARE(result.sheet.text(2, 4), QStringLiteral("Işıl Çağrı; Doğan"));
}

void TestSpreadsheetReader::badFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // The expected text is built from the same full path that badFiles() passes to the reader,
    // since the messages are functions of the path. Taking the function as a parameter lets each
    // row name the kind of error it stands for.
    const auto row = [](const char* tag, const QString& name, QString (*text)(const QString&)) {
        QTest::newRow(tag) << name << text(fixture(name));
    };
    row("not a spreadsheet", QStringLiteral("not-a-spreadsheet.xlsx"), SpreadsheetTexts::notSpreadsheet);
    row("picture named xls", QStringLiteral("picture.xls"), SpreadsheetTexts::notSpreadsheet);
    row("text named xls", QStringLiteral("notes.xls"), SpreadsheetTexts::notSpreadsheet);
    row("truncated xlsx", QStringLiteral("truncated.xlsx"), SpreadsheetTexts::damaged);
    row("truncated xls", QStringLiteral("truncated.xls"), SpreadsheetTexts::damaged);
    row("truncated ods", QStringLiteral("truncated.ods"), SpreadsheetTexts::damaged);
    row("damaged xlsx", QStringLiteral("damaged.xlsx"), SpreadsheetTexts::damaged);
    row("damaged xls", QStringLiteral("damaged.xls"), SpreadsheetTexts::damaged);
    row("damaged ods", QStringLiteral("damaged.ods"), SpreadsheetTexts::damaged);
    row("zip bomb", QStringLiteral("bomb.xlsx"), SpreadsheetTexts::tooLarge);
    row("entity expansion", QStringLiteral("entities.xlsx"), SpreadsheetTexts::forbiddenXml);
    row("password xls", QStringLiteral("password.xls"), SpreadsheetTexts::passwordProtected);
    row("password ods", QStringLiteral("password.ods"), SpreadsheetTexts::passwordProtected);
    // No file is created for this row; it covers the failure to open as opposed to bad content.
    row("missing file", QStringLiteral("no-such-file.xlsx"), SpreadsheetTexts::cannotOpen);
}

void TestSpreadsheetReader::badFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const SheetResult result = SpreadsheetReader::readSheet(fixture(file), 1);
    // The exact text is compared, so a file refused for the wrong reason fails as well.
    QCOMPARE(result.error, expected);
    QVERIFY(result.sheet.isEmpty());
}

void TestSpreadsheetReader::missingSheet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("sheetCount");
    QTest::newRow("xlsx past the end") << "formats.xlsx" << 4 << 3;
    // Sheets count from 1, so 0 is as wrong as a number past the end and gets the same message.
    QTest::newRow("xlsx zero") << "formats.xlsx" << 0 << 3;
    QTest::newRow("xls past the end") << "classlist.xls" << 3 << 2;
    QTest::newRow("ods past the end") << "classlist.ods" << 9 << 2;
    // A CSV counts as a workbook with one sheet.
    QTest::newRow("csv second sheet") << "classlist-utf8.csv" << 2 << 1;
}

void TestSpreadsheetReader::missingSheet()
{
    QFETCH(QString, file);
    QFETCH(int, sheet);
    QFETCH(int, sheetCount);
    const SheetResult result = SpreadsheetReader::readSheet(fixture(file), sheet);
    // The message takes both the number asked for and the number of sheets, so the reader must
    // have counted the sheets before it refuses.
    QCOMPARE(result.error, SpreadsheetTexts::noSuchSheet(sheet, sheetCount));
    QVERIFY(result.sheet.isEmpty());
}

QTEST_GUILESS_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheet_reader.moc"
