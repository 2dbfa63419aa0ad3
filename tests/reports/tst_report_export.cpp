#include "reports/engine/Exporters.h"
#include "reports/engine/ReportFiller.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

// The sample ranking list filled with 120 rows and written in every format, then read back from
// the files: text from the PDF by pdftotext, cell values from the XLSX, and so on.
class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pdfEndToEnd();
    void xlsxCellsAndNumbers();
    void formatsHoldTheTexts_data();
    void formatsHoldTheTexts();
    void picturesOnePerPage();
    void overlappingTextsKeepTheirCells_data();
    void overlappingTextsKeepTheirCells();

private:
    static QByteArray run(const QString& program, const QStringList& args);
    QTemporaryDir m_dir;
    ReportTemplate m_template;
    ReportDocument m_doc;
};

namespace {

const QString kOddName = QStringLiteral("Ece \"Minik\" [Sorgu.\"Ad\"]");

QVector<ReportDataset> rankingData(int count)
{
    ReportDataset sorgu(QStringLiteral("Sorgu"), {"OgrNo", "Ad", "Soyad", "Sinif", "Sube", "Ders", "SS", "D",
                                                  "Y", "N", "Puan", "Yuzde"});
    for (int i = 0; i < count; ++i) {
        const double puan = 100.0 - i * 0.5;
        sorgu.appendRow({QString::number(1000 + i), i == 3 ? kOddName : QStringLiteral("Öğrenci%1").arg(i),
                         QStringLiteral("Işık"), QStringLiteral("8"),
                         i < count / 2 ? QStringLiteral("A") : QStringLiteral("B"),
                         QStringLiteral("Fen Bilimleri"), 25, 20, 3, 19.0, puan, puan});
    }
    ReportDataset exam(QStringLiteral("Sınav Tanımları"), {"SinavAdi", "SinavTar", "SinavKd"},
                       {{QStringLiteral("Deneme Sınavı"), QDate(2026, 11, 20), QStringLiteral("FEN-02")}});
    return {sorgu, exam};
}

} // namespace

QByteArray TestReportExport::run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

void TestReportExport::initTestCase()
{
    QFile file(QStringLiteral(VELMORA_SAMPLES_DIR "/ranking.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    QVERIFY2(m_template.load(file.readAll(), &error), qPrintable(error));
    m_doc = ReportFiller(m_template, rankingData(120)).fill();
    QVERIFY(m_doc.errors.isEmpty());
    QCOMPARE(m_doc.pageCount(), 3);
}

void TestReportExport::pdfEndToEnd()
{
    const QString pdf = m_dir.filePath(QStringLiteral("ranking.pdf"));
    QString error;
    QVERIFY2(exportPdf(m_doc, pdf, &error), qPrintable(error));
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    QVERIFY(text.contains(QStringLiteral("GENEL DERECE LİSTESİ")));
    QVERIFY(text.contains(QStringLiteral("8 / A SINIFI FEN BİLİMLERİ DERSİ")));
    QVERIFY(text.contains(kOddName));
    QVERIFY(text.contains(QStringLiteral("Sınav Tarihi : 20.11.2026")));
    QVERIFY(text.contains(QStringLiteral("Katılım 120 Öğrenci")));
    QVERIFY(text.contains(QStringLiteral("Sayfa 3 / 3")));
    QCOMPARE(text.count(QLatin1Char('\f')), 3);
    // The logo is on all three pages but stored once.
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("/Subtype /Image"), 1);
}

void TestReportExport::xlsxCellsAndNumbers()
{
    const QString xlsx = m_dir.filePath(QStringLiteral("ranking.xlsx"));
    QString error;
    QVERIFY2(exportXlsx(m_doc, xlsx, &error), qPrintable(error));
    const QString sheet = QString::fromUtf8(run(
        QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")}));
    const QString strings = QString::fromUtf8(
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")}));
    QVERIFY(strings.contains(QStringLiteral("GENEL DERECE LİSTESİ")));
    QVERIFY(strings.contains(QStringLiteral("Ece &quot;Minik&quot; [Sorgu.&quot;Ad&quot;]")) ||
            strings.contains(QStringLiteral("Ece \"Minik\" [Sorgu.\"Ad\"]")));
    // Points are numbers (no t="s"), not texts: 100 - 7 * 0.5 = 96.5 for the eighth student.
    QVERIFY(
        sheet.contains(QRegularExpression(QStringLiteral("<c r=\"[A-Z]+\\d+\" s=\"\\d+\"><v>96.5</v></c>"))));
    QVERIFY(!sheet.contains(QStringLiteral("<v>96.50</v>")));
    QVERIFY(sheet.contains(QStringLiteral("<mergeCell "))); // titles span several grid columns
    QVERIFY(sheet.contains(QStringLiteral("<rowBreaks count=\"2\"")));
    const QString drawing = QString::fromUtf8(run(QStringLiteral("unzip"), {QStringLiteral("-l"), xlsx}));
    QVERIFY(drawing.contains(QStringLiteral("xl/media/image")));
}

void TestReportExport::formatsHoldTheTexts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("member"); // for zipped formats: the part to read
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("csv: values, ';' and quoted texts")
        << "csv" << QString()
        << QStringList{QStringLiteral("\"Ece \"\"Minik\"\" [Sorgu.\"\"Ad\"\"] Işık\""),
                       QStringLiteral(";96.50;"), QStringLiteral("Katılım 120 Öğrenci")};
    // Texts are cut at their cell's width: 2 mm per character.
    QTest::newRow("plain text") << "txt" << QString()
                                << QStringList{QStringLiteral("1003 Ece \"Minik\" [Sorgu.\"A "),
                                               QStringLiteral("Sayfa 2 / 3")};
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
    const QString path = m_dir.filePath(QStringLiteral("out.") + format);
    QString error;
    QVERIFY2(exportDocument(m_doc, format, path, &error), qPrintable(error));
    QByteArray bytes;
    if (member.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    } else {
        bytes = run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    }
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
    QVERIFY(written[2].endsWith(QLatin1String("page_3.jpg")));
    QImageReader reader(written[0]);
    QCOMPARE(reader.size(), QSize(qRound(2100 * 50 / 254.0), qRound(2970 * 50 / 254.0)));
    QVERIFY(!exportDocument(m_doc, QStringLiteral("doc"), m_dir.filePath(QStringLiteral("x.doc")), &error));
}

void TestReportExport::overlappingTextsKeepTheirCells_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("csv") << "csv";
    QTest::newRow("txt") << "txt";
    QTest::newRow("odt") << "odt";
}

void TestReportExport::overlappingTextsKeepTheirCells()
{
    // A wide label over a value box, two texts starting at the same place, and a folder name
    // with Turkish letters.
    QFETCH(QString, format);
    ReportDocument doc;
    doc.pages.append({QSizeF(2100, 2970), {}});
    auto add = [&](const QString& text, QRectF rect) {
        Primitive p;
        p.object = text;
        p.lines = QStringList{text};
        p.rect = rect;
        doc.pages[0].items << p;
    };
    add(QStringLiteral("Öğrencinin Adı ve Soyadı uzun etiket"), QRectF(100, 100, 1000, 50));
    add(QStringLiteral("Değer"), QRectF(600, 100, 300, 50));
    add(QStringLiteral("Birinci"), QRectF(100, 300, 400, 50));
    add(QStringLiteral("İkinci"), QRectF(100, 300, 400, 50));
    const QString folder = m_dir.filePath(QStringLiteral("Öğretmen"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/rapor.") + format;
    QString error;
    QVERIFY2(exportDocument(doc, format, path, &error), qPrintable(error));
    QString content;
    if (format == QLatin1String("xlsx")) {
        const QString sheet =
            QString::fromUtf8(run(QStringLiteral("unzip"),
                                  {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
        content = QString::fromUtf8(run(
            QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")}));
        // No two merged ranges share a cell.
        QSet<QString> used;
        const QRegularExpression merge(QStringLiteral("<mergeCell ref=\"([A-Z]+)(\\d+):([A-Z]+)(\\d+)\""));
        for (auto it = merge.globalMatch(sheet); it.hasNext();) {
            const auto m = it.next();
            QVERIFY(m.captured(1).size() == 1 && m.captured(3).size() == 1);
            for (QChar c = m.captured(1)[0]; c <= m.captured(3)[0]; c = QChar(c.unicode() + 1))
                for (int r = m.captured(2).toInt(); r <= m.captured(4).toInt(); ++r) {
                    const QString cell = QString(c) + QString::number(r);
                    QVERIFY2(!used.contains(cell), qPrintable(cell + QStringLiteral(" merged twice")));
                    used << cell;
                }
        }
    } else if (format == QLatin1String("odt")) {
        content = QString::fromUtf8(
            run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")}));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        content = QString::fromUtf8(file.readAll());
    }
    for (const QString& t : {QStringLiteral("uzun etiket"), QStringLiteral("Değer"),
                             QStringLiteral("Birinci"), QStringLiteral("İkinci")})
        QVERIFY2(content.contains(t), qPrintable(t + QStringLiteral(" is missing")));
}

QTEST_MAIN(TestReportExport)
#include "tst_report_export.moc"
