// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_engine/Exporters.h"
#include "report_engine/GifEncoder.h"
#include "report_engine/ReportFiller.h"
#include "formats/SpreadsheetReader.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <private/qzipreader_p.h>

using namespace report;

// The sample ranking list filled with 120 rows and written in every format, then read back from
// the files: text from the PDF by pdftotext, cell values from the XLSX, and so on.
class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the tests, and none of them run if it fails. It fills m_doc,
    // which most tests export without changing.
    void initTestCase();
    void pdfEndToEnd();
    void pdfEmbedsRegularAndBoldFaces();
    void xlsxCellsAndNumbers();
    void formatsHoldTheTexts_data();
    void formatsHoldTheTexts();
    void picturesOnePerPage();
    void overlappingTextsKeepTheirCells_data();
    void overlappingTextsKeepTheirCells();
    void spreadsheetsReadByLibreOffice_data();
    void spreadsheetsReadByLibreOffice();
    void rtfReadByLibreOffice();
    void gifReadBack_data();
    void gifReadBack();
    void gifOfAPage();
    void turkishCodePage_data();
    void turkishCodePage();
    void csvTextsNeverRunAsFormulas_data();
    void csvTextsNeverRunAsFormulas();
    void emptyReportOpens_data();
    void emptyReportOpens();

private:
    // Gives the program's standard output, or an empty array when it can't be started, runs past
    // 30 seconds or ends with a non-zero exit code. An empty result therefore fails the text
    // checks of the callers.
    static QByteArray run(const QString& program, const QStringList& args);
    // The file LibreOffice makes of `path` with the given filter ("csv:...", "txt:...", "pdf"), or an
    // empty string when it made none.
    QString libreOffice(const QString& path, const QString& filter);
    // Shared by all tests and removed with the test object. Tests write under different names, so
    // that one doesn't read back a file of another.
    QTemporaryDir m_dir;
    ReportTemplate m_template;
    // The filled sample of 120 rows on three pages. Many expected values below, such as "Sayfa 3 /
    // 3", two row breaks and three pictures, depend on that page count.
    ReportDocument m_doc;
};

namespace {

// One part of a zipped file (.xlsx, .odt), read by Qt's own zip reader.
QByteArray zipPart(const QString& path, const QString& member)
{
    // A part that is not in the archive comes back empty, so a wrong member name shows up as a
    // missing text in the caller's check.
    return QZipReader(path).fileData(member);
}

// A name that looks like an expression itself. It must come out as typed and not be evaluated a
// second time, and its quotes and brackets exercise the escaping of CSV, XML and HTML.
const QString kOddName = QStringLiteral("Ece \"Minik\" [Sorgu.\"Ad\"]");

// Builds the two datasets the sample template reads: one row per student, and a single row
// describing the exam. With a count of 120, rows 0 to 59 are in branch A and rows 60 to 119 in
// branch B.
QVector<ReportDataset> rankingData(int count)
{
    ReportDataset sorgu(QStringLiteral("Sorgu"), {"OgrNo", "Ad", "Soyad", "Sinif", "Sube", "Ders", "SS", "D",
                                                  "Y", "N", "Puan", "Yuzde"});
    for (int i = 0; i < count; ++i) {
        // Falls by half a point per row, so a row can be told by its points: row 7 has 96.5 and
        // row 119 has 40.5.
        const double puan = 100.0 - i * 0.5;
        // Row 3 carries the odd name and so the number 1003, which the plain text test looks for.
        // The student number is a text, while the values from 25 onwards are numbers.
        sorgu.appendRow({QString::number(1000 + i), i == 3 ? kOddName : QStringLiteral("Öğrenci%1").arg(i),
                         QStringLiteral("Işık"), QStringLiteral("8"),
                         i < count / 2 ? QStringLiteral("A") : QStringLiteral("B"),
                         QStringLiteral("Fen Bilimleri"), 25, 20, 3, 19.0, puan, puan});
    }
    // The date is a QDate and not a text. The report has to format it, and the PDF test expects
    // 20.11.2026.
    ReportDataset exam(QStringLiteral("Sınav Tanımları"), {"SinavAdi", "SinavTar", "SinavKd"},
                       {{QStringLiteral("Deneme Sınavı"), QDate(2026, 11, 20), QStringLiteral("FEN-02")}});
    return {sorgu, exam};
}

} // namespace

QByteArray TestReportExport::run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished also returns false when the program never started, so a missing tool ends
    // here too.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

void TestReportExport::initTestCase()
{
    // VELMORA_SAMPLES_DIR has to be a string literal from the build, as it is joined with the file
    // name at compile time.
    QFile file(QStringLiteral(VELMORA_SAMPLES_DIR "/ranking.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    QVERIFY2(m_template.load(file.readAll(), &error), qPrintable(error));
    m_doc = ReportFiller(m_template, rankingData(120)).fill();
    // A fill gives back a document even when expressions fail, as the errors are collected in it.
    // They have to be checked apart, or later tests would compare against a half-filled report.
    QVERIFY(m_doc.errors.isEmpty());
    QCOMPARE(m_doc.pageCount(), 3);
}

void TestReportExport::pdfEndToEnd()
{
    const QString pdf = m_dir.filePath(QStringLiteral("ranking.pdf"));
    QString error;
    // The export is checked before the skip below, so it is tested even where pdftotext is not
    // installed.
    QVERIFY2(exportPdf(m_doc, pdf, &error), qPrintable(error));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The "-" sends the text to standard output, where run() picks it up, and -layout keeps the
    // texts of one row on one line.
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    QVERIFY(text.contains(QStringLiteral("GENEL DERECE LİSTESİ")));
    QVERIFY(text.contains(QStringLiteral("8 / A SINIFI FEN BİLİMLERİ DERSİ")));
    QVERIFY(text.contains(kOddName));
    QVERIFY(text.contains(QStringLiteral("Sınav Tarihi : 20.11.2026")));
    QVERIFY(text.contains(QStringLiteral("Katılım 120 Öğrenci")));
    QVERIFY(text.contains(QStringLiteral("Sayfa 3 / 3")));
    // pdftotext ends each page with a form feed, so three pages give three of them.
    QCOMPARE(text.count(QLatin1Char('\f')), 3);
    // The logo is on all three pages but stored once.
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An image is a stream object whose dictionary stands uncompressed in the file, so it can be
    // counted in the raw bytes without a PDF parser.
    QCOMPARE(file.readAll().count("/Subtype /Image"), 1);
}

// The faces a PDF embeds, by their /BaseFont names without the subset tag ("ABCDEF+").
static QStringList embeddedFaces(const QByteArray& pdf)
{
    QStringList faces;
    // The name is captured up to the next blank or PDF delimiter, and the tag before it is
    // optional because fully embedded fonts have none. "/BaseFont /ABCDEF+Arial-BoldMT" gives
    // "Arial-BoldMT".
    static const QRegularExpression baseFont(
        QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([^\\s/<>\\[\\]()]+)"));
    // Latin-1 maps every byte to one character, so the binary streams in between can't upset the
    // search as they might when decoded as UTF-8.
    for (auto it = baseFont.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QString face = it.next().captured(1);
        // A face can be named by more than one font object. It is listed once, in the order of
        // first appearance.
        if (!faces.contains(face))
            faces << face;
    }
    return faces;
}

// The ranking list has bold titles and regular rows (both Arial in the design): the PDF must
// carry a regular face besides the bold one, on Windows too, where Arial's stand-ins differ.
void TestReportExport::pdfEmbedsRegularAndBoldFaces()
{
    const QString pdf = m_dir.filePath(QStringLiteral("faces.pdf"));
    QString error;
    QVERIFY2(exportPdf(m_doc, pdf, &error), qPrintable(error));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList faces = embeddedFaces(file.readAll());
    // The weight is judged by the face's name alone, in any letter case. A face without "Bold" in
    // its name counts as regular.
    const auto bold = [](const QString& face) {
        return face.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
    };
    const QString list = faces.join(QLatin1String(", "));
    // any_of is false for an empty list, so a PDF in which no face was found fails here. The
    // message then shows an empty list.
    QVERIFY2(std::any_of(faces.cbegin(), faces.cend(), bold),
             qPrintable(QStringLiteral("no bold face: ") + list));
    QVERIFY2(std::any_of(faces.cbegin(), faces.cend(), [&](const QString& f) { return !bold(f); }),
             qPrintable(QStringLiteral("no regular face: ") + list));
    // Neither face is a serif stand-in: the design asks for a sans serif.
    for (const QString& face : faces)
        QVERIFY2(!face.contains(QLatin1String("Serif")) && !face.contains(QLatin1String("Times")),
                 qPrintable(QStringLiteral("a serif face: ") + list));
}

void TestReportExport::xlsxCellsAndNumbers()
{
    const QString xlsx = m_dir.filePath(QStringLiteral("ranking.xlsx"));
    QString error;
    QVERIFY2(exportXlsx(m_doc, xlsx, &error), qPrintable(error));
    // The sheet holds numbers directly, but texts only as indexes into the shared string table.
    // Both parts have to be read: texts are looked up in one, numbers and layout in the other.
    const QString sheet = QString::fromUtf8(zipPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString strings = QString::fromUtf8(zipPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    QVERIFY(strings.contains(QStringLiteral("GENEL DERECE LİSTESİ")));
    // A quote in XML text may be escaped or not, and both forms mean the same to a reader, so
    // either is accepted.
    QVERIFY(strings.contains(QStringLiteral("Ece &quot;Minik&quot; [Sorgu.&quot;Ad&quot;]")) ||
            strings.contains(QStringLiteral("Ece \"Minik\" [Sorgu.\"Ad\"]")));
    // Points are numbers (no t="s"), not texts: 100 - 7 * 0.5 = 96.5 for the eighth student.
    QVERIFY(
        sheet.contains(QRegularExpression(QStringLiteral("<c r=\"[A-Z]+\\d+\" s=\"\\d+\"><v>96.5</v></c>"))));
    // The two decimals belong to the cell's style. The stored value has to be the plain 96.5.
    QVERIFY(!sheet.contains(QStringLiteral("<v>96.50</v>")));
    QVERIFY(sheet.contains(QStringLiteral("<mergeCell "))); // titles span several grid columns
    // A break stands between two pages, so three pages have two.
    QVERIFY(sheet.contains(QStringLiteral("<rowBreaks count=\"2\"")));
    // It prints as the report does: A4 upright, one page wide, within the report's margins.
    QVERIFY(sheet.contains(QStringLiteral("<pageSetUpPr fitToPage=\"1\"/>")));
    // The attributes are captured as one string and then looked up one by one, so their order
    // doesn't matter.
    const QRegularExpressionMatch setup =
        QRegularExpression(QStringLiteral("<pageSetup ([^>]*)/>")).match(sheet);
    QVERIFY2(setup.hasMatch(), qPrintable(sheet.right(600)));
    // A fitToHeight of 0 leaves the number of pages downwards open. A fixed 1 would squeeze all
    // three report pages onto one sheet of paper.
    for (const char* attribute : {"paperSize=\"9\"", "orientation=\"portrait\"", "fitToHeight=\"0\""})
        QVERIFY2(setup.captured(1).contains(QLatin1String(attribute)), qPrintable(setup.captured(1)));
    QVERIFY(!setup.captured(1).contains(QStringLiteral("fitToWidth=\""))); // 1 is the default
    const QRegularExpressionMatch margins =
        QRegularExpression(QStringLiteral("<pageMargins left=\"([0-9.]+)\" right=\"([0-9.]+)\"")).match(sheet);
    QVERIFY(margins.hasMatch());
    // Spreadsheet margins are in inches, so the accepted range is about 5 to 38 mm. It catches a
    // value written in another unit without tying the test to the sample's exact margin.
    QVERIFY(margins.captured(1).toDouble() > 0.2 && margins.captured(1).toDouble() < 1.5);
    QStringList parts;
    // Only the start of the picture's name is looked for, so its number and file type are left
    // open.
    for (const QZipReader::FileInfo& info : QZipReader(xlsx).fileInfoList())
        parts << info.filePath;
    QVERIFY2(parts.join(QLatin1Char(' ')).contains(QStringLiteral("xl/media/image")),
             qPrintable(parts.join(' ')));
}

// QtTest runs formatsHoldTheTexts once for each row added here and hands over the columns by name.
// A column's type has to match the QFETCH that reads it.
void TestReportExport::formatsHoldTheTexts_data()
{
    QTest::addColumn<QString>("format");
    // Left empty for formats that are a single plain file.
    QTest::addColumn<QString>("member"); // for zipped formats: the part to read
    // The texts as that format writes them, with its own escaping and cutting. In the plain text
    // row the name breaks off after 21 characters; the blank that follows proves the cut, since
    // the full name goes on with "d".
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("csv: values, ';' and quoted texts")
        << "csv-utf8" << QString()
        << QStringList{QStringLiteral("\"Ece \"\"Minik\"\" [Sorgu.\"\"Ad\"\"] Işık\""),
                       QStringLiteral(";96.50;"), QStringLiteral("Katılım 120 Öğrenci")};
    // Texts are cut at their cell's width: 2 mm per character.
    QTest::newRow("plain text") << "txt-utf8" << QString()
                                << QStringList{QStringLiteral("1003 Ece \"Minik\" [Sorgu.\"A "),
                                               QStringLiteral("Sayfa 2 / 3")};
    // The .img0 rule belongs to the picture: the page keeps the logo in its style sheet and refers
    // to it, which lets the test below find its data once.
    QTest::newRow("html") << "html" << QString()
                          << QStringList{QStringLiteral("Ece &quot;Minik&quot; [Sorgu.&quot;Ad&quot;]"),
                                         QStringLiteral("GENEL DERECE LİSTESİ"), QStringLiteral(".img0{")};
    QTest::newRow("odt") << "odt" << QStringLiteral("content.xml")
                         << QStringList{QStringLiteral("GENEL DERECE LİSTESİ"),
                                        QStringLiteral("Katılım 120 Öğrenci")};
}

void TestReportExport::formatsHoldTheTexts()
{
    QFETCH(QString, format);
    QFETCH(QString, member);
    QFETCH(QStringList, expected);
    // A format key such as csv-utf8 is not a file ending, so the ending is asked for separately.
    const QString path = m_dir.filePath(QStringLiteral("out.") + exportSuffix(format));
    QString error;
    QVERIFY2(exportDocument(m_doc, format, path, &error), qPrintable(error));
    QByteArray bytes;
    if (member.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    } else {
        bytes = zipPart(path, member);
    }
    // Everything is decoded as UTF-8, so only formats written in UTF-8 fit into this table. The
    // Windows code page has its own test, turkishCodePage.
    const QString text = QString::fromUtf8(bytes);
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e));
    if (format == QLatin1String("html"))
        QCOMPARE(text.count(QStringLiteral("base64,")), 1); // the logo once for three pages
}

void TestReportExport::picturesOnePerPage()
{
    QStringList written;
    QString error;
    QVERIFY2(exportImages(m_doc, m_dir.filePath(QStringLiteral("page.jpg")), "jpg", 50, &written, &error),
             qPrintable(error));
    QCOMPARE(written.size(), 3);
    // The page number is put before the ending: page.jpg becomes page_1.jpg to page_3.jpg, and the
    // list holds the names in page order.
    QVERIFY(written[2].endsWith(QLatin1String("page_3.jpg")));
    QImageReader reader(written[0]);
    // Page sizes are in tenths of a millimetre, 254 to the inch. At 50 dots per inch an A4 page is
    // 2100 * 50 / 254 = 413.4 by 584.6, rounded to 413 by 585 pixels.
    QCOMPARE(reader.size(), QSize(qRound(2100 * 50 / 254.0), qRound(2970 * 50 / 254.0)));
    // A format the exporters don't know has to be refused.
    QVERIFY(!exportDocument(m_doc, QStringLiteral("doc"), m_dir.filePath(QStringLiteral("x.doc")), &error));
    // Each offered format needs a label and an ending from this list. A new format with a new
    // ending has to be added here as well.
    for (const QString& format : exportFormats())
        QVERIFY2(!exportLabel(format).isEmpty() &&
                     QStringLiteral("pdf png jpg bmp tiff gif html csv txt xlsx ods xml odt rtf")
                         .split(QLatin1Char(' '))
                         .contains(exportSuffix(format)),
                 qPrintable(format));
}

void TestReportExport::overlappingTextsKeepTheirCells_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("csv") << "csv-utf8";
    QTest::newRow("txt") << "txt-utf8";
    QTest::newRow("odt") << "odt";
}

void TestReportExport::overlappingTextsKeepTheirCells()
{
    // A wide label over a value box, two texts starting at the same place, and a folder name
    // with Turkish letters.
    QFETCH(QString, format);
    // Built by hand instead of filled from a template, so that the rectangles overlap exactly as
    // wanted.
    ReportDocument doc;
    doc.pages.append({QSizeF(2100, 2970), {}});
    // Adds one text to the only page. The page has to be appended before the first call, because
    // the lambda writes into pages[0].
    auto add = [&](const QString& text, QRectF rect) {
        Primitive p;
        p.object = text;
        p.lines = QStringList{text};
        p.rect = rect;
        doc.pages[0].items << p;
    };
    add(QStringLiteral("Öğrencinin Adı ve Soyadı uzun etiket"), QRectF(100, 100, 1000, 50));
    // Lies wholly inside the label's box: the label runs from 100 to 1100 across, this one from
    // 600 to 900 on the same line.
    add(QStringLiteral("Değer"), QRectF(600, 100, 300, 50));
    add(QStringLiteral("Birinci"), QRectF(100, 300, 400, 50));
    // Has the very same rectangle as the text before it, so both compete for one cell. Neither may
    // replace the other.
    add(QStringLiteral("İkinci"), QRectF(100, 300, 400, 50));
    const QString folder = m_dir.filePath(QStringLiteral("Öğretmen"));
    // mkpath also succeeds when the folder is there already, which matters because each row of the
    // table uses the same one.
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/rapor.") + exportSuffix(format);
    QString error;
    QVERIFY2(exportDocument(doc, format, path, &error), qPrintable(error));
    QString content;
    // Where the texts are found depends on the format: in the shared strings, in content.xml or in
    // the file itself. Only the XLSX is also checked for its merged ranges.
    if (format == QLatin1String("xlsx")) {
        const QString sheet = QString::fromUtf8(zipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        content = QString::fromUtf8(zipPart(path, QStringLiteral("xl/sharedStrings.xml")));
        // No two merged ranges share a cell.
        QSet<QString> used;
        const QRegularExpression merge(QStringLiteral("<mergeCell ref=\"([A-Z]+)(\\d+):([A-Z]+)(\\d+)\""));
        for (auto it = merge.globalMatch(sheet); it.hasNext();) {
            const auto m = it.next();
            // The loop below steps through columns by a single letter. A range beyond column Z
            // would need another way of counting, so the test stops here rather than walk the
            // wrong cells.
            QVERIFY(m.captured(1).size() == 1 && m.captured(3).size() == 1);
            // Visits every cell of the range and notes it by name: A1:C2 gives A1, A2, B1, B2, C1
            // and C2. A name met twice means two ranges overlap, which spreadsheet programs treat
            // as a damaged workbook.
            for (QChar c = m.captured(1)[0]; c <= m.captured(3)[0]; c = QChar(c.unicode() + 1))
                for (int r = m.captured(2).toInt(); r <= m.captured(4).toInt(); ++r) {
                    const QString cell = QString(c) + QString::number(r);
                    QVERIFY2(!used.contains(cell), qPrintable(cell + QStringLiteral(" merged twice")));
                    used << cell;
                }
        }
    } else if (format == QLatin1String("odt")) {
        content = QString::fromUtf8(zipPart(path, QStringLiteral("content.xml")));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        content = QString::fromUtf8(file.readAll());
    }
    // For the label its last words are looked for, which are missing if the label was cut off
    // where the value box begins.
    for (const QString& t : {QStringLiteral("uzun etiket"), QStringLiteral("Değer"),
                             QStringLiteral("Birinci"), QStringLiteral("İkinci")})
        QVERIFY2(content.contains(t), qPrintable(t + QStringLiteral(" is missing")));
}

QString TestReportExport::libreOffice(const QString& path, const QString& filter)
{
    // Each input has its own output folder, named after the whole file name. sheet.ods and
    // sheet.xlsx would otherwise both become the same sheet.csv, and a failed conversion could
    // pass with the other's result.
    const QString out = m_dir.filePath(QStringLiteral("lo-%1").arg(QFileInfo(path).fileName()));
    QDir().mkpath(out);
    QProcess p;
    // The private profile keeps the run apart from a LibreOffice the user has open, which would
    // otherwise take over the command, and from the user's settings.
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("lo-profile")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
             out, path});
    // The limit is generous because the first start has to create the profile.
    if (!p.waitForFinished(180000))
        return {};
    // LibreOffice names its result after the input, with the part of the filter before the first
    // colon as ending: sheet.ods with "csv:Text - txt - ..." gives sheet.csv.
    const QString made = QDir(out).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('.') +
                                            filter.section(QLatin1Char(':'), 0, 0));
    // The file itself decides, not the exit code of the program.
    return QFileInfo::exists(made) ? made : QString();
}

void TestReportExport::spreadsheetsReadByLibreOffice_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("ods") << "ods";
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("xml spreadsheet") << "xml";
}

void TestReportExport::spreadsheetsReadByLibreOffice()
{
    // LibreOffice turns the workbook into CSV with every text cell quoted, so a value written as
    // a number comes back bare and a text in quotes.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    QFETCH(QString, format);
    // The format's name serves as the ending too, so only formats where the two are equal can be
    // added to this table.
    const QString path = m_dir.filePath(QStringLiteral("sheet.") + format);
    QString error;
    QVERIFY2(exportDocument(m_doc, format, path, &error), qPrintable(error));
    // 59 and 34 are the character codes of the semicolon and the double quote. The split and the
    // quoted texts below rely on both.
    const QString csv = libreOffice(
        path, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true,false,false"));
    QVERIFY2(!csv.isEmpty(), "LibreOffice made no CSV");
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Gives the first line holding the text, or an empty string, which the isEmpty checks below
    // turn into a failure.
    auto lineWith = [&](const QString& needle) {
        for (const QString& l : lines)
            if (l.contains(needle))
                return l;
        return QString();
    };
    // The quotes are part of what is looked for: they show that the cell is a text and holds
    // nothing else.
    QVERIFY(!lineWith(QStringLiteral("\"GENEL DERECE LİSTESİ\"")).isEmpty());
    QVERIFY(!lineWith(QStringLiteral("\"Katılım 120 Öğrenci\"")).isEmpty());
    // There is no closing quote in this one because the surname follows in the same cell.
    QVERIFY(!lineWith(QStringLiteral("\"Ece \"\"Minik\"\" [Sorgu.\"\"Ad\"\"]")).isEmpty());
    // The eighth student: number 1007, points 100 - 7 * 0.5 as numbers, the name as text.
    const QStringList fields = lineWith(QStringLiteral("\"Öğrenci7 Işık\"")).split(QLatin1Char(';'));
    // The fields are taken apart at each semicolon and compared whole, so "96.5" matches a bare
    // number and not a part of a longer field.
    QVERIFY2(fields.contains(QStringLiteral("96.5")), qPrintable(fields.join(QLatin1Char('|'))));
    QVERIFY(fields.contains(QStringLiteral("20")) && fields.contains(QStringLiteral("19")));
    // In quotes the points would have been stored as a text, and bare with two decimals they would
    // be the shown form instead of the value.
    QVERIFY(!fields.contains(QStringLiteral("\"96.50\"")) && !fields.contains(QStringLiteral("96.50")));
    // Three pages, one under the other.
    QCOMPARE(lines.filter(QStringLiteral("GENEL DERECE LİSTESİ")).size(), 3);
    // The footer of the last page shows that the sheet is complete down to its end.
    QVERIFY(!lineWith(QStringLiteral("Sayfa 3 / 3")).isEmpty());
    if (format != QLatin1String("xml")) {
        // The program's own reader takes the workbook too (a class list exported, then imported).
        const SheetResult own = SpreadsheetReader::readSheet(path, 1);
        QVERIFY2(own.ok(), qPrintable(own.error));
        // Every cell is read between the first and last used row and column. contains() compares
        // whole entries here, so the cell must hold exactly the expected text.
        QStringList texts;
        for (int r = own.sheet.firstRow(); r <= own.sheet.lastRow(); ++r)
            for (int c = own.sheet.firstColumn(); c <= own.sheet.lastColumn(); ++c)
                texts << own.sheet.text(c, r);
        QVERIFY(texts.contains(QStringLiteral("Katılım 120 Öğrenci")));
        // As shown: with the number format's decimals, the separator the reader's own.
        QVERIFY(texts.contains(QStringLiteral("96.50")) || texts.contains(QStringLiteral("96,50")));
    }
    if (format == QLatin1String("ods")) {
        // Printed, the sheet keeps the report's pages: three A4 pages, no strip of columns or rows
        // spilling onto pages of their own.
        const QString pdf = libreOffice(path, QStringLiteral("pdf"));
        QVERIFY(!pdf.isEmpty());
        const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
        // The line break after the 3 matters: without it 30 pages would match as well.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("(A4)")));
    }
}

void TestReportExport::rtfReadByLibreOffice()
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    const QString rtf = m_dir.filePath(QStringLiteral("ranking.rtf"));
    QString error;
    QVERIFY2(exportRtf(m_doc, rtf, &error), qPrintable(error));
    QFile file(rtf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // RTF is plain ASCII with escapes, so the codes can be looked for in the raw bytes.
    const QByteArray bytes = file.readAll();
    // Turkish letters as Unicode with their code page byte for older readers: "ğ" is \u287\'f0.
    QVERIFY(bytes.contains("\\u287\\'f0"));
    // The letter is U+0130, which is 304 in decimal, and DD is its byte in the Windows code page
    // 1254.
    QVERIFY(bytes.contains("\\u304\\'dd")); // İ
    // The encoding is named in the filter because the result is decoded as UTF-8 below.
    const QString txt = libreOffice(rtf, QStringLiteral("txt:Text (encoded):UTF8"));
    QVERIFY2(!txt.isEmpty(), "LibreOffice made no text");
    QFile textFile(txt);
    QVERIFY(textFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(textFile.readAll());
    // RTF holds the texts as shown, so the points are expected with both decimals, unlike in the
    // spreadsheets.
    for (const QString& e :
         {QStringLiteral("GENEL DERECE LİSTESİ"), QStringLiteral("8 / A SINIFI FEN BİLİMLERİ DERSİ"),
          kOddName, QStringLiteral("Katılım 120 Öğrenci"), QStringLiteral("Sayfa 2 / 3"),
          QStringLiteral("96.50")})
        QVERIFY2(text.contains(e), qPrintable(e));
    // Laid out as the report: three A4 pages, each with its page footer and the logo.
    const QString pdf = libreOffice(rtf, QStringLiteral("pdf"));
    QVERIFY(!pdf.isEmpty());
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("(A4)")));
    // Asking for one page at a time ties each footer to its own page. A search in the whole text
    // would also pass with the footers on the wrong pages.
    for (int page = 1; page <= 3; ++page) {
        const QString pageText = QString::fromUtf8(run(
            QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), pdf, QStringLiteral("-")}));
        QVERIFY2(pageText.contains(QStringLiteral("Sayfa %1 / 3").arg(page)),
                 qPrintable(pageText.right(200)));
        // The logo is looked for page by page too, so a second one on page 1 can't make up for one
        // missing on page 2.
        const QString images =
            QString::fromUtf8(run(QStringLiteral("pdfimages"),
                                  {QStringLiteral("-list"), QStringLiteral("-f"), QString::number(page),
                                   QStringLiteral("-l"), QString::number(page), pdf}));
        QVERIFY2(images.count(QLatin1Char('\n')) >= 3, qPrintable(images)); // two heading lines and the logo
    }
}

void TestReportExport::gifReadBack_data()
{
    // Pictures of few colours keep them exactly. The noisy ones fill the coder's table many times
    // over and need every code width up to twelve bits.
    QTest::addColumn<int>("colours");
    QTest::addColumn<QSize>("size");
    QTest::newRow("two colours") << 2 << QSize(37, 11);
    // The smallest picture there is, and a palette of one colour, although a GIF colour table has
    // room for at least two.
    QTest::newRow("one pixel") << 1 << QSize(1, 1);
    // 256 colours fill the largest palette a GIF can have, so no colour may be merged with
    // another.
    QTest::newRow("noise of 256 colours") << 256 << QSize(640, 480);
    QTest::newRow("noise of 5 colours, odd width") << 5 << QSize(1001, 333);
}

void TestReportExport::gifReadBack()
{
    QFETCH(int, colours);
    QFETCH(QSize, size);
    // The seed comes from the row's own values, so each run draws the same picture and a failure
    // can be repeated.
    QRandomGenerator random(colours * 7919 + size.width());
    QVector<QRgb> palette;
    // Red is the index itself, so up to 256 colours are all different. The count that identify
    // reports below relies on it.
    for (int i = 0; i < colours; ++i)
        palette << qRgb(i, 255 - i, (i * 37) % 256);
    QImage image(size, QImage::Format_RGB32);
    // Blocks of seven pixels alternate: in row 0, pixels 0 to 6 have colour 0, 7 to 20 are noise
    // and 21 to 27 have colour 0 again. Each further row moves the pattern by one block.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            // Runs of one colour beside noise, as pages have.
            image.setPixel(x, y, palette[(x / 7 + y) % 3 == 0 ? 0 : int(random.bounded(colours))]);
    const QString path = m_dir.filePath(QStringLiteral("noise%1.gif").arg(colours));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encodeGif(image));
    // Closing writes out what is still buffered, before the reader opens the same file.
    file.close();
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("gif"));
    // A GIF is usually read as an indexed picture. Both sides need the same format for the pixel
    // comparison below.
    const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(back.size(), size);
    QCOMPARE(back, image);
    // Where ImageMagick is installed, a second decoder has to agree on size and number of colours,
    // such as "GIF 37 11 2" for the first row.
    if (!QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty())
        QCOMPARE(
            run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h %k"), path}),
            QStringLiteral("GIF %1 %2 %3").arg(size.width()).arg(size.height()).arg(colours).toLatin1());
}

void TestReportExport::gifOfAPage()
{
    // A page has more than 256 shades (smoothed letters, the logo): the page's own palette keeps
    // every pixel close to the picture's and white exactly white.
    QStringList written;
    QString error;
    QVERIFY2(exportImages(m_doc, m_dir.filePath(QStringLiteral("page.gif")), "gif", 60, &written, &error),
             qPrintable(error));
    QCOMPARE(written.size(), 3);
    QVERIFY(written[1].endsWith(QLatin1String("page_2.gif")));
    // The list of names is not asked for here, so the PNG of page 2 is opened below by the name
    // the exporter gives it.
    QVERIFY2(exportImages(m_doc, m_dir.filePath(QStringLiteral("page.png")), "png", 60, nullptr, &error),
             qPrintable(error));
    const QImage gif = QImage(written[1]).convertToFormat(QImage::Format_RGB32);
    const QImage png =
        QImage(m_dir.filePath(QStringLiteral("page_2.png"))).convertToFormat(QImage::Format_RGB32);
    // Has to hold before the loop, which reads both pictures at the same coordinates.
    QCOMPARE(gif.size(), png.size());
    int worst = 0;
    qint64 total = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb a = png.pixel(x, y), b = gif.pixel(x, y);
            // The difference of two pixels is that of their worst channel: (200, 100, 50) against
            // (198, 105, 50) counts as 5.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            total += d;
        }
    // The worst pixel and the average are limited apart: the first catches a single wrong colour,
    // the second a slight shift of the whole page.
    QVERIFY2(worst <= 16, qPrintable(QString::number(worst)));
    QVERIFY2(total <= qint64(png.width()) * png.height(), qPrintable(QString::number(total))); // 1 on average
    // At 60 dots per inch this pixel is about 2 mm from the corner, in the blank edge of the page.
    QCOMPARE(gif.pixel(5, 5), qRgb(255, 255, 255));
}

void TestReportExport::turkishCodePage_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("expected");
    // The test's text in Windows-1254, one byte for each character. The euro sign is 0x80, and 日,
    // which the code page doesn't have, becomes a question mark.
    const QByteArray cp1254 = "\xF0\xFC\xFE\xFD\xF6\xE7\xDD\xD0\xDC\xDE\xD6\xC7 \x80 ?";
    QTest::newRow("csv in the Windows code page") << "csv" << cp1254 + "\r\n";
    // The plain text ends its page with a form feed after the last line; the CSV has none.
    QTest::newRow("text in the Windows code page") << "txt" << cp1254 + "\r\n\f";
    // The UTF-8 form starts with a byte order mark, by which spreadsheet programs recognise the
    // encoding, and it keeps the character the code page lost.
    QTest::newRow("csv in UTF-8") << "csv-utf8"
                                  << QByteArray("\xEF\xBB\xBF") +
                                         QStringLiteral("ğüşıöçİĞÜŞÖÇ € 日\r\n").toUtf8();
}

void TestReportExport::turkishCodePage()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, expected);
    ReportDocument doc;
    Primitive p;
    p.lines = QStringList{QStringLiteral("ğüşıöçİĞÜŞÖÇ € 日")};
    p.rect = QRectF(0, 100, 800, 50);
    doc.pages.append({QSizeF(2100, 2970), {p}});
    const QString path = m_dir.filePath(QStringLiteral("letters.") + exportSuffix(format));
    QString error;
    QVERIFY2(exportDocument(doc, format, path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Only the start of the file is compared. The message is in hexadecimal because the bytes may
    // not be readable text.
    QVERIFY2(bytes.startsWith(expected), bytes.toHex(' ').constData());
}

void TestReportExport::csvTextsNeverRunAsFormulas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");
    // Two rules meet here: an apostrophe before the sign makes the field a text, and the quotes
    // inside are doubled because the field is quoted.
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\")" << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
    QTest::newRow("plus") << "+90 555 123 45 67" << QByteArray("\"'+90 555 123 45 67\"");
    QTest::newRow("minus") << "-Ali" << QByteArray("\"'-Ali\"");
    QTest::newRow("at") << "@SUM(A1:A9)" << QByteArray("\"'@SUM(A1:A9)\"");
    // The separator alone would already call for quotes. The apostrophe has to be there as well,
    // inside them.
    QTest::newRow("with the separator") << "=1;2" << QByteArray("\"'=1;2\"");
    QTest::newRow("an ordinary name") << "Ali Veli" << QByteArray("Ali Veli");
    // Only a sign at the start of the text matters, so this name gets neither an apostrophe nor
    // quotes.
    QTest::newRow("a sign inside") << "Ayşe-Nur" << QByteArray("Ayşe-Nur");
}

// A name a student or teacher typed is a text in the CSV, never a formula a spreadsheet program
// runs; the plain text export keeps it as typed.
void TestReportExport::csvTextsNeverRunAsFormulas()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    ReportDocument doc;
    Primitive p;
    p.lines = QStringList{text};
    p.rect = QRectF(0, 100, 800, 50);
    doc.pages.append({QSizeF(2100, 2970), {p}});
    const QString csv = m_dir.filePath(QStringLiteral("formula.csv"));
    const QString txt = m_dir.filePath(QStringLiteral("formula.txt"));
    QString error;
    QVERIFY2(exportDocument(doc, QStringLiteral("csv-utf8"), csv, &error), qPrintable(error));
    QVERIFY2(exportDocument(doc, QStringLiteral("txt-utf8"), txt, &error), qPrintable(error));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared, so nothing may stand beside the field: the byte order mark, the
    // field and one line end are all there is.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + field + "\r\n");
    QFile plain(txt);
    QVERIFY(plain.open(QIODevice::ReadOnly));
    // The text has to be the first thing in the file, which also rules out an apostrophe or a byte
    // order mark before it.
    QVERIFY(plain.readAll().startsWith(text.toUtf8()));
}

void TestReportExport::emptyReportOpens_data()
{
    QTest::addColumn<QString>("format");
    // Just the ending, without a filter name, so LibreOffice chooses its own filter for it. What
    // the result contains is not checked.
    QTest::addColumn<QString>("filter");
    QTest::newRow("ods") << "ods"
                         << "csv";
    QTest::newRow("xml spreadsheet") << "xml"
                                     << "csv";
    QTest::newRow("rtf") << "rtf"
                         << "txt";
}

void TestReportExport::emptyReportOpens()
{
    // A report without pages still makes a file that opens.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    QFETCH(QString, format);
    QFETCH(QString, filter);
    const QString path = m_dir.filePath(QStringLiteral("empty.") + format);
    QString error;
    // A default document has no pages at all, so the exporters can't count on a first page.
    QVERIFY2(exportDocument(ReportDocument(), format, path, &error), qPrintable(error));
    QVERIFY2(!libreOffice(path, filter).isEmpty(), "LibreOffice could not open it");
}

// Provides main() with an application object. The .moc file is included after it because the test
// class with its Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestReportExport)
#include "tst_report_export.moc"
