#include "spreadsheet/SpreadsheetReader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(VELMORA_SPREADSHEET_FIXTURES "/") + name;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Parts = QList<QPair<QString, QByteArray>>;

Parts unzip(const QString& path)
{
    Parts parts;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (file.open(QIODevice::ReadOnly))
            parts.append({zip.getCurrentFileName(), file.readAll()});
    }
    return parts;
}

bool zipUp(const QString& path, const Parts& parts)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [name, bytes] : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 1))
            return false;
        file.write(bytes);
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0;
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

QByteArray mutate(QByteArray bytes, QRandomGenerator& random, bool structural)
{
    const int edits = 1 + int(random.bounded(structural ? 4 : 8));
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = qsizetype(random.bounded(quint32(bytes.size())));
        switch (random.bounded(structural ? 5 : 4)) {
        case 0: // flip bits
            bytes[at] = char(bytes[at] ^ char(1 << random.bounded(8)));
            break;
        case 1: // cut here
            bytes.truncate(at);
            break;
        case 2: { // repeat a stretch
            const qsizetype length = qMin<qsizetype>(qsizetype(random.bounded(200)), bytes.size() - at);
            bytes.insert(at, bytes.mid(at, length));
            break;
        }
        case 3: // remove a stretch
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
    static const quint32 values[] = {0,      1,      0xFF,       0x2020,     0x7FFF,
                                     0xFFFF, 0xFFFE, 0xFFFFFFFF, 0xFFFFFFFE, 0x80000000};
    const int edits = 1 + int(random.bounded(6));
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
            const qsizetype length =
                std::min({qsizetype(random.bounded(64)), bytes.size() - from, bytes.size() - at});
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
    void initTestCase();
    void rawBytes_data();
    void rawBytes();
    void xmlParts_data();
    void xmlParts();
    void xlsRecords_data();
    void xlsRecords();

private:
    void check(const QString& path);
    int scaled(int count) const { return qMax(1, count * m_scale / 100); }

    QTemporaryDir m_dir;
    int m_scale = 100;
    int m_read = 0;
    int m_refused = 0;
};

void TestSpreadsheetFuzz::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const int percent = qEnvironmentVariableIntValue("VELMORA_FUZZ_PERCENT");
    if (percent > 0)
        m_scale = percent;
}

void TestSpreadsheetFuzz::check(const QString& path)
{
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const SheetResult result = SpreadsheetReader::readSheet(path, sheet);
        if (result.ok()) {
            ++m_read;
            const SheetCells& cells = result.sheet;
            QVERIFY(cells.lastRow() <= SheetCells::maxRows && cells.lastColumn() <= SheetCells::maxColumns);
            QVERIFY(cells.firstRow() <= cells.lastRow() && cells.firstColumn() <= cells.lastColumn());
            // A non-empty sheet's used range starts at a cell that shows something.
            if (!cells.isEmpty())
                QVERIFY(cells.firstRow() >= 1 && cells.firstColumn() >= 1);
        } else {
            ++m_refused;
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

void TestSpreadsheetFuzz::rawBytes()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    const QByteArray original = readAll(fixture(file));
    QVERIFY(!original.isEmpty());
    QRandomGenerator random(quint32(qHash(file)));
    const QString path = m_dir.filePath(QStringLiteral("raw.") + QFileInfo(file).suffix());
    for (int i = 0; i < count; ++i) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(mutate(original, random, false));
        out.close();
        check(path);
        if (QTest::currentTestFailed()) {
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

void TestSpreadsheetFuzz::xmlParts()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    const Parts parts = unzip(fixture(file));
    QVERIFY(!parts.isEmpty());
    QList<int> xmlParts;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].first.endsWith(QStringLiteral(".xml")) ||
            parts[i].first.endsWith(QStringLiteral(".rels")))
            xmlParts << i;
    }
    QRandomGenerator random(quint32(qHash(file)) + 1);
    const QString path = m_dir.filePath(QStringLiteral("parts.") + QFileInfo(file).suffix());
    for (int i = 0; i < count; ++i) {
        Parts changed = parts;
        const int target = xmlParts[int(random.bounded(quint32(xmlParts.size())))];
        changed[target].second = mutate(changed[target].second, random, true);
        QFile::remove(path);
        QVERIFY(zipUp(path, changed));
        check(path);
        if (QTest::currentTestFailed()) {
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

QTEST_GUILESS_MAIN(TestSpreadsheetFuzz)
#include "tst_spreadsheet_fuzz.moc"
