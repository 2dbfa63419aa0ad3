// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The five list reports over a small school: prepared from the results, filled in the stored
// design of their kind and written to PDF; the printed text is read back with pdftotext.
// With VELMORA_REPORT_OUT set, the PDFs are kept in that folder for a look.

#include "SchoolFixture.h"
#include "TempDatabase.h"
#include "data/DataModule.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportPreparation.h"
#include "logic/reports/ReportTexts.h"
#include "logic/reports/StoredDesigns.h"
#include "report_engine/Exporters.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Runs the list reports end to end over a fresh temporary school for each test. run() takes a kind
// and a selection through preparation, exam choice, stored design, filling, PDF export and
// pdftotext, and hands back the printed text and, on request, the filled document. The tests
// compare these with direct SQL queries, with known counts of the school and with the document's
// outline and bar widths. The command-line test starts the report tool as a separate process on a
// copy of the school and checks exit codes, messages and PDFs.
class TestListReports : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, so rows added by one
    // test never reach the next.
    void init();
    void cleanup();
    void rankingList();
    void rankingListOfNoRows();
    void pageTitleFromThePagesFirstRow();
    void resultCards();
    void studentExams();
    void comparisons();
    void barsForNothingAndEverything();
    void commandLine();

private:
    // Not a slot, so Qt Test does not run it by itself. It needs the school copy that
    // commandLine() makes in m_dir, and is called from there.
    void readOnlyDatabase();
    // Prepares and fills a kind, writes it to PDF and returns the text, pages split by form feeds.
    QString run(const QString& kind, const ReportSelection& selection, report::ReportDocument* doc = nullptr);

    // The report module is built on the database's data module. Declared in this order, the
    // members are destroyed module first, as cleanup() also does.
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<ReportModule> m_rm;
    // Shared by all tests of the class and removed with the test object, so file names have to
    // differ between tests.
    QTemporaryDir m_dir;
};

// A failed check here returns at once, and Qt Test then skips the test function, so the tests may
// rely on both pointers being set.
void TestListReports::init()
{
    m_db = std::make_unique<TempDatabase>();
    QVERIFY(m_db->start());
    QVERIFY(SchoolFixture::fill(m_db->dm()));
    QVERIFY(SchoolFixture::keepForLooking(m_db->dm()));
    m_rm = std::make_unique<ReportModule>(m_db->dm());
}

void TestListReports::cleanup()
{
    m_rm.reset();
    m_db.reset();
}

// QVERIFY cannot be used in a function that returns a value, so a failed step comes back as text
// naming the step and the error. The caller's search for a title then fails and prints that text.
// `out` is assigned only once the export has succeeded.
QString TestListReports::run(const QString& kind, const ReportSelection& selection,
                             report::ReportDocument* out)
{
    QString error, name, problem;
    if (!ReportPreparation::prepare(m_db->dm(), kind, selection, &error))
        return QStringLiteral("prepare failed: ") + error;
    m_rm->chooseExam(selection.subject, selection.examCode); // as the reports screen does
    StoredDesigns::RunState state;
    // The design is prepared after the rows and the exam choice and before the fill. A refusal
    // here leaves its reason in `error`.
    if (!StoredDesigns::prepareRun(*m_rm, kind, &state, &name, &problem, &error))
        return QStringLiteral("design failed: ") + error;
    const report::ReportDocument doc = m_rm->fill(kind);
    // A document with errors is not exported; the first error stands for the rest.
    if (!doc.errors.isEmpty())
        return QStringLiteral("fill errors: ") + doc.errors[0].object + QLatin1Char(' ') +
               doc.errors[0].message;
    QString folder = qEnvironmentVariable("VELMORA_REPORT_OUT");
    if (folder.isEmpty())
        folder = m_dir.path();
    // For example "Karne-resultCards.pdf". A second run of the same kind within one test
    // overwrites the first PDF.
    const QString pdf =
        QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(kind, QTest::currentTestFunction()));
    if (!report::exportPdf(doc, pdf, &error))
        return QStringLiteral("export failed: ") + error;
    if (out)
        *out = doc;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One class of one exam: the heading is checked as text, and the summary figures against SQL run
// on the same database.
void TestListReports::rankingList()
{
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-02");
    s.className = QStringLiteral("8");
    s.branch = QStringLiteral("A");
    const QString text = run(QStringLiteral("GNLListe"), s);
    QVERIFY2(text.contains(QStringLiteral("8 / A SINIFI FEN BİLİMLERİ DERSİ")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("GENEL DERECE LİSTESİ")));
    // With -layout the gap between label and value depends on column widths, hence \s+ in place of
    // fixed spaces. The brackets are escaped because they belong to the exam's name.
    QVERIFY(text.contains(QRegularExpression(
        QStringLiteral("Sınav Adı\\s+: 2. Ünite Konu Tarama Testi \\(Basınç ve Kuvvet\\)"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Sınav Tarihi\\s+: 03.11.2026"))));
    QVERIFY(text.contains(QStringLiteral("Katılım 17 Öğrenci")));
    // The summary's figures are those of the rows: check them against the query's own.
    QSqlQuery q(QSqlDatabase::database(m_db->dm()->connectionName()));
    QVERIFY(q.exec(QStringLiteral("SELECT AVG(D), AVG(Puan), MIN(Puan), MAX(Puan) FROM SnvSonuc "
                                  "WHERE SinavKd = 'FEN-02' AND Sube = 'A'")) &&
            q.next());
    // First all the text after the label, then its first line alone, so a matching number
    // elsewhere in the list cannot satisfy the checks.
    const QString averages =
        text.section(QStringLiteral("Ortalamalar :"), 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(averages.contains(QString::number(q.value(0).toDouble(), 'f', 2)), qPrintable(averages));
    QVERIFY(averages.contains(QString::number(q.value(1).toDouble(), 'f', 2)));
    // Escaped because the figure holds a decimal point, which as a pattern would match any
    // character.
    QVERIFY(text.contains(QRegularExpression(
        QStringLiteral("En Küçük Puan\\s+%1")
            .arg(QRegularExpression::escape(QString::number(q.value(2).toDouble(), 'f', 2))))));
    QVERIFY(text.contains(QRegularExpression(
        QStringLiteral("En Büyük Puan\\s+%1")
            .arg(QRegularExpression::escape(QString::number(q.value(3).toDouble(), 'f', 2))))));
    // Ranks follow the points, highest first.
    const QRegularExpression firstRow(QStringLiteral("\\n\\s*1\\s+(\\d+)\\s"));
    QVERIFY(firstRow.match(text).hasMatch());
}

// No student of the school is in class 9. An empty selection is no error: the report still prints
// its title, a count of 0, and zeros for averages and extremes.
void TestListReports::rankingListOfNoRows()
{
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-02");
    s.className = QStringLiteral("9");
    const QString text = run(QStringLiteral("GNLListe"), s);
    QVERIFY2(text.contains(QStringLiteral("GENEL DERECE LİSTESİ")), qPrintable(text.left(300)));
    QVERIFY(text.contains(QStringLiteral("Katılım 0 Öğrenci")));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("En Küçük Puan\\s+0.00"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("En Büyük Puan\\s+0.00"))));
    QVERIFY(text.contains(
        QRegularExpression(QStringLiteral("Ortalamalar :\\s+0.00\\s+0.00\\s+0.00\\s+0.00\\s+% 0.00"))));
}

void TestListReports::pageTitleFromThePagesFirstRow()
{
    // Without a class filter and in number order, 8/A's rows run onto the second page, where 8/B's
    // begin; each page's title names the class of the page's first row.
    QVERIFY(SchoolFixture::fill(m_db->dm(), {60, {QStringLiteral("A"), QStringLiteral("B")}, false}));
    ReportSelection s;
    s.subject = SchoolFixture::maths;
    s.examCode = QStringLiteral("MAT-01");
    // -1 is the number order named above. It keeps the rows of 8/A together ahead of 8/B, which
    // the page check depends on.
    s.order = -1;
    const QString text = run(QStringLiteral("GNLListe"), s);
    // pdftotext ends each page with a form feed, so the split leaves an empty last piece. Unless
    // it is skipped, pages.last() would be that empty piece.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The classes change on the second page, which still opens with 8/A, so only from the third
    // page on can a title name 8/B.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QVERIFY(pages[0].contains(QStringLiteral("8 / A SINIFI MATEMATİK DERSİ")));
    QVERIFY(pages.last().contains(QStringLiteral("8 / B SINIFI MATEMATİK DERSİ")));
}

void TestListReports::resultCards()
{
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-01");
    s.branch = QStringLiteral("B");
    report::ReportDocument doc;
    // Must exist before run(), since a spy records only signals sent after it was made.
    QSignalSpy followed(m_rm.get(), &ReportModule::studentFollowed);
    const QString text = run(QStringLiteral("Karne"), s, &doc);
    QCOMPARE(doc.pageCount(), 5); // 17 cards, four to a page
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("FEN BİLİMLERİ DERSİ\\s+ÖĞRENCİ KARNESİ"))),
             qPrintable(text.left(500)));
    // Found only if all forty digits stand on one line without a gap; a wrapped or cut text would
    // fail.
    QVERIFY(text.contains(QStringLiteral("1234567890123456789012345678901234567890")));
    // The caption appears once per card, so this counts the cards: four full pages make 16, and
    // the fifth page holds the last one.
    QCOMPARE(text.count(QStringLiteral("Öğrencinin Adı ve Soyadı")), 17);
    // The register followed the cards: it is on the last printed student.
    m_db->dm()->resultQuery->last();
    // last() puts the query on its final row. The student register must already stand on the same
    // student, moved there by the filling.
    QCOMPARE(m_db->dm()->students->integer(u"OgrNo"), m_db->dm()->resultQuery->integer(u"OgrNo"));
    // Each card told the student screen which student it printed, the last one last.
    QCOMPARE(followed.size(), 17);
    // last() is the latest recorded signal and first() its first argument, the student number.
    QCOMPARE(followed.last().first().toLongLong(), m_db->dm()->resultQuery->integer(u"OgrNo"));
}

// First one student with exams in two subjects, then the same report without a number, for the
// whole school.
void TestListReports::studentExams()
{
    ReportSelection s;
    s.studentNumber = QStringLiteral("100"); // the first student: three science exams and one maths
    report::ReportDocument doc;
    const QString text = run(QStringLiteral("OGRTS"), s, &doc);
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY2(text.contains(QStringLiteral("ÖĞRENCİNİN TÜM SINAVLARI")), qPrintable(text.left(500)));
    // Ranks restart in the second subject; the points' average runs on across the groups.
    QSqlQuery q(QSqlDatabase::database(m_db->dm()->connectionName()));
    QVERIFY(q.exec(QStringLiteral("SELECT AVG(Puan) FROM SnvSonuc WHERE OgrNo = 100")) && q.next());
    // The piece before the first label is dropped, so what remains starts at a footer: one piece
    // per subject.
    const QStringList footers = text.split(QStringLiteral("Ortalamalar :")).mid(1);
    QCOMPARE(footers.size(), 2);
    // The SQL average covers all four exams of the student. A total that restarted at the second
    // subject would show the average of the single maths exam.
    QVERIFY2(
        footers[1].section(QLatin1Char('\n'), 0, 0).contains(QString::number(q.value(0).toDouble(), 'f', 2)),
        qPrintable(footers[1].section(QLatin1Char('\n'), 0, 0)));
    // Counts rows that open with rank 1 and a subject name. Ranks running on from science into
    // maths would give one such row, not two.
    const QRegularExpression rankOne(QStringLiteral("\\n\\s*1\\s+(Fen Bilimleri|Matematik)"));
    int firsts = 0;
    for (auto it = rankOne.globalMatch(text); it.hasNext(); it.next())
        ++firsts;
    QCOMPARE(firsts, 2);
    // The outline: the student, and under them the two subjects, on the student's page.
    QCOMPARE(doc.outline.size(), 3);
    QVERIFY2(doc.outline[0].text.startsWith(QStringLiteral("100 ")), qPrintable(doc.outline[0].text));
    QCOMPARE(doc.outline[0].level, 0);
    QCOMPARE(doc.outline[1].level, 1);
    // Joined and counted because either subject may come first; exactly one of the two entries has
    // to be Matematik.
    QCOMPARE(QStringList({doc.outline[1].text, doc.outline[2].text})
                 .join(QLatin1Char('|'))
                 .count(QStringLiteral("Matematik")),
             1);
    // Every student without a number filter: one page each.
    s.studentNumber.clear();
    const QString all = run(QStringLiteral("OGRTS"), s, &doc);
    // 17 students in each of two branches. run() replaces `doc` only on success, so a failed
    // second run would leave the old single page and fail here.
    QCOMPARE(doc.pageCount(), 34);
    QCOMPARE(all.count(QStringLiteral("ÖĞRENCİNİN TÜM SINAVLARI")), 34);
    QStringList students;
    for (const report::OutlineEntry& e : doc.outline)
        if (e.level == 0) {
            // Pages count from zero and a student takes one page, so the number of students seen
            // so far is the page expected for the next: 0 for the first, 1 for the second.
            QCOMPARE(e.page, int(students.size()));
            students << e.text;
        }
    QCOMPARE(students.size(), 34);
}

void TestListReports::comparisons()
{
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-02");
    report::ReportDocument compared;
    const QString exams = run(QStringLiteral("SnvCompare"), s, &compared);
    QCOMPARE(compared.outline.size(), 1); // the subject as the outline's one entry
    QCOMPARE(compared.outline[0].text, SchoolFixture::science);
    QVERIFY2(exams.contains(QStringLiteral("SINIFIN TÜM SINAV KARŞILAŞTIRMALARI")),
             qPrintable(exams.left(500)));
    // The selection names FEN-02, yet the other exams of the subject must be listed too, as this
    // report compares them all.
    QVERIFY(exams.contains(QStringLiteral("FEN-01")) && exams.contains(QStringLiteral("FEN-03")));
    const QString classes = run(QStringLiteral("SnvSnfKar"), s);
    QVERIFY2(classes.contains(QStringLiteral("SINIF KARŞILAŞTIRMALARI")), qPrintable(classes.left(500)));
    // The classes are numbered from 1, with A ahead of B. The pattern allows spaces around the
    // dash, which may shift in the extracted text.
    QVERIFY2(classes.contains(QRegularExpression(QStringLiteral("\\n\\s*1\\s+8\\s*-\\s*A\\s"))) &&
                 classes.contains(QRegularExpression(QStringLiteral("\\n\\s*2\\s+8\\s*-\\s*B\\s"))),
             qPrintable(classes));
    QVERIFY(classes.contains(QRegularExpression(QStringLiteral("Sınav Kodu :FEN-02\\s+/\\s+2. Ünite"))));
}

void TestListReports::barsForNothingAndEverything()
{
    // 0 % draws no bar, 100 % a bar of 100 units (1/96 inch each, about 26.5 mm).
    QVERIFY(SchoolFixture::addResult(m_db->dm(), SchoolFixture::science, QStringLiteral("FEN-01"), 999,
                                     QStringLiteral("Tam"), QStringLiteral("Puan"), QStringLiteral("8"),
                                     QStringLiteral("C"), 25, 0));
    QVERIFY(SchoolFixture::addResult(m_db->dm(), SchoolFixture::science, QStringLiteral("FEN-02"), 999,
                                     QStringLiteral("Tam"), QStringLiteral("Puan"), QStringLiteral("8"),
                                     QStringLiteral("C"), 0, 0));
    // Reads the results again so that the two rows just added are seen by the reports.
    m_db->dm()->results->refresh();
    ReportSelection s;
    s.studentNumber = QStringLiteral("999");
    report::ReportDocument doc;
    run(QStringLiteral("OGRTS"), s, &doc);
    QVector<qreal> bars;
    for (const report::DocPage& page : doc.pages)
        for (const report::Primitive& p : page.items)
            if (p.object == QLatin1String("Bar"))
                bars << p.rect.width();
    // A bar for 0 % is still in the document, as a primitive of zero width, so two exams give two
    // bars.
    QCOMPARE(bars.size(), 2);
    // Widths are in tenths of a millimetre: 100 / 96 inch × 254 = 264.58. The tolerance of 0.1 is
    // a hundredth of a millimetre.
    QVERIFY2(qAbs(bars[0] - 264.58) < 0.1, qPrintable(QString::number(bars[0])));
    QCOMPARE(bars[1], 0.0);
    // The class comparison's bars follow the same rule.
    ReportSelection c;
    c.subject = SchoolFixture::science;
    c.examCode = QStringLiteral("FEN-01");
    // Branch C holds just the student added above, so the class has a single row and its bar shows
    // that student's 100 %.
    c.branch = QStringLiteral("C");
    run(QStringLiteral("SnvSnfKar"), c, &doc);
    // Emptied first, or the two bars of the student report would be counted again.
    bars.clear();
    for (const report::Primitive& p : doc.pages[0].items)
        if (p.object == QLatin1String("Bar"))
            bars << p.rect.width();
    QCOMPARE(bars.size(), 1);
    QVERIFY(qAbs(bars[0] - 264.58) < 0.1);
}

void TestListReports::commandLine()
{
    // The same guards, rows and design from the command line, on a copy of the school.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("school/Data")));
    if (m_db->dm()->isServer()) { // the tool goes to the same server database
        QVERIFY(m_db->dm()->server()->write(m_dir.filePath(QStringLiteral("school"))));
    } else {
        // VACUUM INTO writes a complete, consistent copy while the database is open, including
        // changes not yet in the main file, which a plain file copy could miss. The target must
        // not already hold a database.
        QSqlQuery vacuum(QSqlDatabase::database(m_db->dm()->connectionName()));
        vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
        vacuum.addBindValue(m_dir.filePath(QStringLiteral("school/Data/") + DataModule::databaseFileName()));
        QVERIFY(vacuum.exec());
    }
    // Runs the report tool on the copied school and returns its exit code, with standard error in
    // `messages`. Expected codes are 0 for a written report and 3 for a refused selection.
    auto tool = [&](const QStringList& args, QString* messages) {
        QProcess p;
        p.start(QStringLiteral(VELMORA_REPORT_TOOL),
                QStringList{QStringLiteral("--data"), m_dir.filePath(QStringLiteral("school"))} + args);
        p.waitForFinished(60000);
        *messages = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString messages;
    // No exam is given, so the tool must refuse with the Turkish request to choose subject and
    // exam, and not write a report.
    QCOMPARE(tool({QStringLiteral("--kind"), QStringLiteral("SnvSnfKar"), QStringLiteral("--ders"),
                   SchoolFixture::science, QStringLiteral("-o"), m_dir.filePath(QStringLiteral("x.pdf"))},
                  &messages),
             3);
    QVERIFY2(messages.contains(QStringLiteral("Öncelikle Ders ve Sınavınızı Seçiniz.")),
             qPrintable(messages));
    const QString pdf = m_dir.filePath(QStringLiteral("8B.pdf"));
    QCOMPARE(tool({QStringLiteral("--kind"), QStringLiteral("Karne"), QStringLiteral("--ders"),
                   SchoolFixture::science, QStringLiteral("--sinav"), QStringLiteral("FEN-03"),
                   QStringLiteral("--sube"), QStringLiteral("B"), QStringLiteral("-o"), pdf},
                  &messages),
             0);
    QProcess text;
    // Without -layout this time: the checks look for single phrases, so the arrangement of columns
    // does not matter.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QCOMPARE(printed.count(QStringLiteral("Öğrencinin Adı ve Soyadı")), 17);
    QVERIFY(printed.contains(QStringLiteral("Dönem Sonu Deneme Sınavı")));

    const QString items = m_dir.filePath(QStringLiteral("madde.pdf"));
    QCOMPARE(tool({QStringLiteral("--kind"), QStringLiteral("Madde"), QStringLiteral("--ders"),
                   SchoolFixture::science, QStringLiteral("--sinav"), QStringLiteral("FEN-01"),
                   QStringLiteral("-o"), items},
                  &messages),
             0);
    // The same process object can be started again because its first run has finished.
    text.start(QStringLiteral("pdftotext"), {items, QStringLiteral("-")});
    text.waitForFinished(30000);
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("KR-20 Güvenirlik")));

    // The subject in any letter case under Turkish rules, as velmora-scan takes it; one the list does
    // not have is named, never an empty report.
    QCOMPARE(tool({QStringLiteral("--kind"), QStringLiteral("Karne"), QStringLiteral("--ders"),
                   QStringLiteral("FEN BİLİMLERİ"), QStringLiteral("--sinav"), QStringLiteral("FEN-03"),
                   QStringLiteral("--sube"), QStringLiteral("B"), QStringLiteral("-o"), pdf},
                  &messages),
             0);
    QCOMPARE(tool({QStringLiteral("--kind"), QStringLiteral("Karne"), QStringLiteral("--ders"),
                   QStringLiteral("FEN BILIMLERI"), QStringLiteral("--sinav"), QStringLiteral("FEN-03"),
                   QStringLiteral("-o"), pdf},
                  &messages),
             3);
    QVERIFY2(messages.contains(ReportTexts::noSuchSubject(QStringLiteral("FEN BILIMLERI"))),
             qPrintable(messages));
#ifdef Q_OS_UNIX
    // Comes last because it changes permissions on the school copy. A server database has no local
    // file to protect, so the check does not apply there.
    if (!m_db->dm()->isServer())
        readOnlyDatabase();
#endif
}

// A database the user may not write (as root, the tool runs as nobody): the reports that read are
// written, the one that must write says so in Turkish, and the file is left as it was.
#ifdef Q_OS_UNIX
void TestListReports::readOnlyDatabase()
{
    const QString school = m_dir.filePath(QStringLiteral("school"));
    const QString database = school + QStringLiteral("/Data/") + DataModule::databaseFileName();
    const QString out = m_dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // Read permission for everyone and write permission for nobody, the owner included.
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // A directory also needs the execute bit, or files inside it cannot be opened.
    const auto listable = readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // QTemporaryDir creates its folder for the owner alone; another user could not even reach the
    // school inside it.
    QVERIFY(QFile::setPermissions(m_dir.path(), listable | QFileDevice::WriteOwner));
    // Writable for all, since under root the tool runs as a different user and must still be able
    // to save its PDFs here.
    QVERIFY(QFile::setPermissions(out, listable | QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                           QFileDevice::WriteOther));
    QVERIFY(QFile::setPermissions(database, readable));
    // The folders are closed to writing as well, because SQLite creates journal files beside the
    // database.
    QVERIFY(QFile::setPermissions(school + QStringLiteral("/Data"), listable));
    QVERIFY(QFile::setPermissions(school, listable));
    QFile before(database);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    // Like `tool` above, but under a user whom the permissions bind. Root ignores permission bits,
    // so as root the command is put behind setpriv, which drops user, group and supplementary
    // groups before starting the tool.
    auto reader = [&](const QStringList& args, QString* messages) {
        QStringList command{QStringLiteral(VELMORA_REPORT_TOOL), QStringLiteral("--data"), school};
        if (geteuid() == 0)
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")} +
                      command;
        QProcess p;
        // The first entry is the program, which is setpriv when running as root; the rest and
        // `args` are its arguments.
        p.start(command.first(), command.mid(1) + args);
        p.waitForFinished(60000);
        *messages = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString messages;
    const QString pdf = out + QStringLiteral("/8B.pdf");
    const int written = reader({QStringLiteral("--kind"), QStringLiteral("Karne"), QStringLiteral("--ders"),
                                SchoolFixture::science, QStringLiteral("--sinav"), QStringLiteral("FEN-03"),
                                QStringLiteral("--sube"), QStringLiteral("B"), QStringLiteral("-o"), pdf},
                               &messages);
    QVERIFY2(written == 0, qPrintable(messages));
    // A missing file has size 0, so this checks both that the PDF exists and that it is more than
    // an empty shell.
    QVERIFY2(QFileInfo(pdf).size() > 1000, qPrintable(messages));
    // This kind has to write to the database, so it ends with code 2, distinct from the 3 of a
    // refused selection.
    QCOMPARE(reader({QStringLiteral("--kind"), QStringLiteral("SoruAnaliz"), QStringLiteral("--ders"),
                     SchoolFixture::science, QStringLiteral("--sinav"), QStringLiteral("FEN-01"),
                     QStringLiteral("-o"), out + QStringLiteral("/soru.pdf")},
                    &messages),
             2);
    QVERIFY2(messages.contains(ReportTexts::needsWritableDatabase()), qPrintable(messages));
    // SQLite's own English error text speaks of a "readonly database"; it must not show through
    // beside the Turkish message.
    QVERIFY(!messages.contains(QStringLiteral("readonly")));
    // Removing a file needs write permission on its folder, so without these two lines the
    // temporary directory could not be cleaned up.
    QVERIFY(QFile::setPermissions(school, listable | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(school + QStringLiteral("/Data"), listable | QFileDevice::WriteOwner));
    QFile after(database);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // Compares the whole file, so even a change in the database header by a refused write would be
    // noticed.
    QCOMPARE(after.readAll(), bytes);
}
#endif

// Supplies main(), which runs the private slots in the order of their declaration.
QTEST_MAIN(TestListReports)
#include "tst_list_reports.moc"
