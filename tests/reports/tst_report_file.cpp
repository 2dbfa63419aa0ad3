// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportBuilder.h"
#include "report_engine/Exporters.h"
#include "report_engine/PagePainter.h"
#include "report_engine/PreviewTexts.h"
#include "report_engine/ReportFile.h"

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace testing;

// The outline a grouped report collects, and the prepared-report file: what it keeps, and how it
// refuses files it cannot trust.
class TestReportFile : public QObject {
    Q_OBJECT
private slots:
    void outlineListsMarkedGroupsWhereTheyLand();
    void savedReportOpensAsItWasPrinted();
    void refusesNewerAndForeignFiles();
    void refusesEveryTruncationAndFlippedByte();
    void damagedBodiesNeverCrash();

private:
    QTemporaryDir m_dir;
};

namespace {

// Gives the picture as the bytes of a PNG file, which is how a picture object of the template
// carries it.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two students, each on a new page, their subjects below them as outline entries; a picture, a
// number with decimals and a failing expression so that every part of the document is filled.
ReportDocument studentsAndSubjects()
{
    // The template's name becomes the title of the filled document, which the outline test checks.
    ReportTemplate t;
    t.name = QStringLiteral("Öğrenci Sınavları");
    t.datasets << DatasetDef{QStringLiteral("D"), {"Ogr", "Ders", "Puan"}, {}};
    Group student;
    student.name = QStringLiteral("Ogrenci");
    student.key = QStringLiteral("D.\"Ogr\"");
    // Starts each student on a new page, so the second student's outline entry must have a higher
    // page than the entry before it.
    student.newPage = true;
    student.outline = QStringLiteral("[D.\"Ogr\"]");
    Group subject;
    subject.name = QStringLiteral("Ders");
    subject.key = QStringLiteral("D.\"Ders\"");
    subject.outline = QStringLiteral("Ders: [D.\"Ders\"]");
    // The order sets the nesting: the student is the outer group at outline level 0, the subject
    // the inner one at level 1.
    t.groups << student << subject;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(128, 0, 0));
    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    picture.name = QStringLiteral("Picture1");
    picture.geometry = QRect(0, 0, 400, 110);
    picture.picture = pngOf(logo);
    Band head =
        band(BandKind::GroupHeader, QStringLiteral("OgrBaslik"), 150,
             {picture, text(QStringLiteral("Ad"), QStringLiteral("[D.\"Ogr\"]"), QRect(500, 0, 800, 60))});
    // A header band is tied to its group by the group's name.
    head.group = student.name;
    Band subjectHead =
        band(BandKind::GroupHeader, QStringLiteral("DersBaslik"), 60,
             {text(QStringLiteral("DersAdi"), QStringLiteral("DERS [D.\"Ders\"]"), QRect(0, 0, 800, 60))});
    subjectHead.group = subject.name;
    ReportObject score = text(QStringLiteral("Puan"), QStringLiteral("[D.\"Puan\"]"), QRect(0, 0, 300, 50));
    // With the separator set here, the points read 52.25 in the PDF whatever the locale of the
    // machine.
    score.format.kind = QStringLiteral("number");
    score.format.decimalSeparator = QStringLiteral(".");
    // Calls a function that doesn't exist, so the document gets errors, which the saved file has
    // to keep too.
    ReportObject broken =
        text(QStringLiteral("Bozuk"), QStringLiteral("[yokBoyleBirSey()]"), QRect(400, 0, 300, 50));
    Band data = band(BandKind::Data, QStringLiteral("Veri"), 600, {score, broken});
    data.dataset = QStringLiteral("D");
    t.bands << head << subjectHead << data;
    // 2 students with 3 subjects of 3 rows make 18 rows, with 50.25, 51.25 and 52.25 points in
    // each subject. The rows of a group stand together, which gives 2 + 6 = 8 outline entries.
    QVector<QVector<QVariant>> values;
    for (const char* s : {"Ayşe Öztürk", "Mehmet Şahin"})
        for (const char* d : {"Matematik", "Fen", "Türkçe"})
            for (int i = 0; i < 3; ++i)
                values.append({QString::fromUtf8(s), QString::fromUtf8(d), 50.25 + i});
    return ReportFiller(t, {rows({"Ogr", "Ders", "Puan"}, values)}).fill();
}

QByteArray pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// Puts the properties of an item into one string, so that a failed comparison shows both sides in
// full. The value goes in as text, so its type is not covered here and is checked apart.
QString describe(const Primitive& p)
{
    return QStringLiteral("%1|%2,%3,%4,%5|%6|%7|%8|%9|%10|%11|%12|%13")
        .arg(int(p.kind))
        .arg(p.rect.x())
        .arg(p.rect.y())
        .arg(p.rect.width())
        .arg(p.rect.height())
        .arg(p.object, p.text(), p.value.toString(), p.font.toString(), p.background.name(QColor::HexArgb))
        .arg(p.decimals)
        .arg(p.image)
        .arg(int(p.align));
}

} // namespace

void TestReportFile::outlineListsMarkedGroupsWhereTheyLand()
{
    const ReportDocument doc = studentsAndSubjects();
    QCOMPARE(doc.title, QStringLiteral("Öğrenci Sınavları"));
    // Each entry is written with two blanks per level and its page counted from 1, such as "
    // Ders: Matematik@1".
    QStringList entries;
    for (const OutlineEntry& e : doc.outline)
        entries
            << QStringLiteral("%1%2@%3").arg(QString(e.level * 2, QLatin1Char(' ')), e.text).arg(e.page + 1);
    // Three rows of 60 mm and a header: a subject fills most of a page, so subjects move on.
    QCOMPARE(entries.size(), 8);
    QCOMPARE(entries[0], QStringLiteral("Ayşe Öztürk@1"));
    QCOMPARE(entries[1], QStringLiteral("  Ders: Matematik@1"));
    // Entry 4 follows the first student and three subjects. The page is taken from the document
    // itself, so this line checks text and level, and the next check the page.
    QCOMPARE(entries[4], QStringLiteral("Mehmet Şahin@%1").arg(doc.outline[4].page + 1));
    QVERIFY(doc.outline[4].page > doc.outline[3].page); // a new page for the second student
    for (const OutlineEntry& e : doc.outline) {
        // The entry points at its header's text on that page.
        bool found = false;
        // The position has to match, and the last word of the text has to end the entry: "DERS
        // Matematik" belongs to "Ders: Matematik". Empty texts are left out because every string
        // ends with an empty one.
        for (const Primitive& p : doc.pages[e.page].items)
            if (p.kind == Primitive::Kind::Text && !p.text().isEmpty() && qAbs(p.rect.top() - e.top) < 0.01 &&
                e.text.endsWith(p.text().section(QLatin1Char(' '), -1)))
                found = true;
        QVERIFY2(found, qPrintable(e.text));
    }
}

void TestReportFile::savedReportOpensAsItWasPrinted()
{
    const ReportDocument doc = studentsAndSubjects();
    // Without errors in the original, comparing the errors further down would prove nothing.
    QVERIFY(!doc.errors.isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("rapor.vrp"));
    QVERIFY(ReportFile::save(doc, path).ok());

    ReportDocument opened;
    const ReportFile::Result result = ReportFile::open(path, &opened);
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(opened.title, doc.title);
    QCOMPARE(opened.pageCount(), doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        QCOMPARE(opened.pages[p].size, doc.pages[p].size);
        // The counts have to agree before the loop compares the items index by index. Their order
        // counts as well.
        QCOMPARE(opened.pages[p].items.size(), doc.pages[p].items.size());
        for (int i = 0; i < doc.pages[p].items.size(); ++i)
            QCOMPARE(describe(opened.pages[p].items[i]), describe(doc.pages[p].items[i]));
    }
    QCOMPARE(opened.outline, doc.outline);
    QCOMPARE(opened.errors, doc.errors);
    QCOMPARE(opened.runs.size(), doc.runs.size());
    // The logo is drawn for both students but kept once.
    QCOMPARE(opened.images.size(), 1);
    // Both are brought to the same format, so that only the pixels count.
    QCOMPARE(opened.images[0].convertToFormat(QImage::Format_RGB32),
             doc.images[0].convertToFormat(QImage::Format_RGB32));
    // Numbers stay numbers for the spreadsheet exporters.
    const Primitive* score = nullptr;
    for (const Primitive& p : opened.pages[0].items)
        if (p.object == QLatin1String("Puan"))
            score = &p;
    QVERIFY(score);
    // Had the file turned the number into the text "50.25", describe() would give the same string
    // for both.
    QCOMPARE(score->value.typeId(), QMetaType::Double);

    // The same text through the PDF writer, page for page.
    QString error;
    const QString before = m_dir.filePath(QStringLiteral("once.pdf")),
                  after = m_dir.filePath(QStringLiteral("sonra.pdf"));
    QVERIFY2(exportPdf(doc, before, &error), qPrintable(error));
    QVERIFY2(exportPdf(opened, after, &error), qPrintable(error));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QByteArray text = pdfText(after);
    QVERIFY(text.contains("Mehmet Şahin"));
    // The third row of a subject: 50.25 + 2.
    QVERIFY(text.contains("52.25"));
    QCOMPARE(text, pdfText(before));
}

void TestReportFile::refusesNewerAndForeignFiles()
{
    const QByteArray bytes = ReportFile::toBytes(studentsAndSubjects());
    ReportDocument doc;
    // Nothing but the version is changed, and the answer must be NewerVersion and not Damaged, so
    // the user is told the real reason.
    QByteArray newer = bytes;
    newer[11] = char(ReportFile::formatVersion + 1); // the version, big-endian after the signature
    ReportFile::Result r = ReportFile::fromBytes(newer, &doc);
    QCOMPARE(r.status, ReportFile::Status::NewerVersion);
    QCOMPARE(r.message, PreviewTexts::newerReportFile().arg(ReportFile::formatVersion + 1));

    r = ReportFile::fromBytes("%PDF-1.4\n...", &doc);
    QCOMPARE(r.status, ReportFile::Status::NotAReport);
    QCOMPARE(r.message, PreviewTexts::notAReportFile());
    // Empty input has no signature, so it counts as a foreign file and not as a damaged one.
    QCOMPARE(ReportFile::fromBytes(QByteArray(), &doc).status, ReportFile::Status::NotAReport);

    r = ReportFile::open(m_dir.filePath(QStringLiteral("yok.vrp")), &doc);
    QCOMPARE(r.status, ReportFile::Status::Unreadable);
    // Only the start is compared, as the rest gives the reason for the failure.
    QVERIFY(r.message.startsWith(QStringLiteral("Rapor dosyası açılamadı: ")));
    QCOMPARE(doc.pageCount(), 0); // the document given is left alone
}

void TestReportFile::refusesEveryTruncationAndFlippedByte()
{
    const QByteArray bytes = ReportFile::toBytes(studentsAndSubjects());
    ReportDocument doc;
    // Takes lengths of 8, 15, 22 and so on, and stops short of the whole file. From 8 bytes on, a
    // cut file has to be reported as damaged.
    for (int length = 8; length < bytes.size(); length += 7)
        QCOMPARE(ReportFile::fromBytes(bytes.left(length), &doc).status, ReportFile::Status::Damaged);
    QRandomGenerator random(15);
    for (int i = 0; i < 200; ++i) {
        QByteArray bad = bytes;
        const int at = 20 + int(random.bounded(bytes.size() - 20)); // past signature and version
        // XOR with a value from 1 to 255 changes the byte in every case. With 0 the file would
        // stay intact and rightly be accepted.
        bad[at] = char(bad[at] ^ char(1 + random.bounded(255)));
        const ReportFile::Result r = ReportFile::fromBytes(bad, &doc);
        QCOMPARE(r.status, ReportFile::Status::Damaged);
        QCOMPARE(r.message, PreviewTexts::damagedReportFile());
    }
    // After all these refusals the same document still has no pages, so a failed read left nothing
    // in it.
    QCOMPARE(doc.pageCount(), 0);
}

void TestReportFile::damagedBodiesNeverCrash()
{
    // Past the checksum: a body damaged in every way, decoded, and whatever decodes is painted and
    // exported as text. Runs under the sanitizers in CI.
    const QByteArray body = ReportFile::encodeBody(studentsAndSubjects());
    // A fixed seed repeats the same 3000 bodies on each run, 750 for each kind of damage.
    QRandomGenerator random(1254);
    // An A4 page of 2100 by 2970 units at the scale of 0.1 used below. What is painted is never
    // looked at.
    QImage canvas(210, 297, QImage::Format_RGB32);
    // Damaged fonts and pictures make Qt warn on every turn; the warnings say nothing here.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    for (int i = 0; i < 3000; ++i) {
        QByteArray bad = body;
        switch (i % 4) {
        case 0:
            // The length drawn is below the full size, so at least one byte is missing, and
            // sometimes all of them.
            bad.truncate(int(random.bounded(body.size())));
            break;
        case 1:
            for (int k = 0; k < 4; ++k) {
                const int at = int(random.bounded(bad.size()));
                bad[at] = char(random.bounded(256));
            }
            break;
        case 2: { // a count or length blown up to something huge
            const int at = int(random.bounded(bad.size() - 4));
            // This is 2147483647, the largest signed 32-bit number. The place is drawn so that all
            // four bytes fit, and the length of the body stays the same.
            bad.replace(at, 4, QByteArray("\x7f\xff\xff\xff", 4));
            break;
        }
        default:
            // Puts in one to eight copies of a byte, as the upper bound is excluded. All that
            // follows moves, so later fields are read from the wrong place.
            bad.insert(int(random.bounded(bad.size())),
                       QByteArray(int(random.bounded(1, 9)), char(random.bounded(256))));
        }
        ReportDocument doc;
        // Refusing the body is a good outcome. Only what the decoder accepts goes on to the
        // painter and the exporter.
        if (!ReportFile::decodeBody(bad, &doc))
            continue;
        for (int p = 0; p < doc.pageCount(); ++p) {
            // Made anew for each page, so it ends before the next one begins on the same canvas.
            QPainter painter(&canvas);
            paintPage(painter, doc, p, 0.1);
        }
        QString error;
        // The export may fail on such a document, but then it has to say why.
        QVERIFY(
            exportText(doc, m_dir.filePath(QStringLiteral("fuzz.txt")), TextEncoding::Windows1254, &error) ||
            !error.isEmpty());
    }
    qInstallMessageHandler(previous);
    // The undamaged body still has to decode. Otherwise a decoder that refuses everything would
    // pass the loop above.
    ReportDocument intact;
    QVERIFY(ReportFile::decodeBody(body, &intact));
}

QTEST_MAIN(TestReportFile)
#include "tst_report_file.moc"
