// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The question frequency analysis and the four question-analysis reports: the counting rules on
// hand-made results, the scratch table on a school's database (two booklets, a failing database),
// and the printed counters of the detail reports read back from the filled pages.
// With VELMORA_REPORT_OUT set, the PDFs and the school's database are kept in that folder.

#include "SchoolFixture.h"
#include "TempDatabase.h"
#include "data/DataModule.h"
#include "logic/reports/FrequencyAnalysis.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportPreparation.h"
#include "logic/reports/StoredDesigns.h"
#include "report_engine/Exporters.h"

#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using Result = FrequencyAnalysis::Result;

// Checks the analysis at three depths: the pure count over values in memory, the Frekans table
// that a run leaves in a real database, and the figures on the filled report pages. A selection
// decides which results are counted, the counts go into the table or the page variables, and the
// printed text is read back by object name or out of an exported PDF. The report tests add their
// own results in branch C, so the expected figures depend on those rows alone. All tests share the
// database and report module that init() builds anew before each of them.
class TestQuestionReports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void counting_data();
    void counting();
    void analysisOnTheSchool();
    void databaseErrorKeepsTheTable();
    void detailCounters();
    void laterBlocksNumberFromTheirFirstQuestion();
    void frequencyReportGroupsByBooklet();

private:
    bool addRow(const QString& booklet, const QString& answers, const QString& key, int questions,
                const QString& branch = QStringLiteral("C"), double percent = 50);
    report::ReportDocument fill(const QString& kind, const ReportSelection& s);
    QStringList texts(const report::ReportDocument& doc, const QString& object) const;
    QString pdfText(const report::ReportDocument& doc, const QString& name);

    // Declared before m_rm, which is built on this database's data module. Members are destroyed
    // in reverse order, so the report module goes first here too, as in cleanup().
    std::unique_ptr<TempDatabase> m_db;
    std::unique_ptr<ReportModule> m_rm;
    QTemporaryDir m_dir;
};

// QtTest calls this before every test function and every data row, so rows added or triggers
// created by one test do not reach the next.
void TestQuestionReports::init()
{
    m_db = std::make_unique<TempDatabase>();
    QVERIFY(m_db->start());
    QVERIFY(SchoolFixture::fill(m_db->dm()));
    QVERIFY(SchoolFixture::keepForLooking(m_db->dm()));
    m_rm = std::make_unique<ReportModule>(m_db->dm());
}

// The report module was given the data module of m_db, so it has to be released before the
// database that owns the connection.
void TestQuestionReports::cleanup()
{
    m_rm.reset();
    m_db.reset();
}

// Adds one result for exam FEN-01, class 7. D, Y and N are stored as fixed values whatever the
// answers are, so a counter that comes out right must have been derived from the two strings, not
// from these columns. Returns false when the insert fails, so callers wrap it in QVERIFY.
bool TestQuestionReports::addRow(const QString& booklet, const QString& answers, const QString& key,
                                 int questions, const QString& branch, double percent)
{
    // Static, so the student number keeps rising over all calls in the process: the first row gets
    // 901, the next 902, and no two added rows share a number.
    static int number = 900;
    QSqlQuery q(QSqlDatabase::database(m_db->dm()->connectionName()));
    q.prepare(QStringLiteral(
        "INSERT INTO SnvSonuc (SinavKd, SinavAd, Ders, OgrNo, Ad, Soyad, Sinif, Sube, KT, "
        "Cevap, DCevap, SS, D, Y, N, Puan, Yuzde) "
        "VALUES ('FEN-01', 'Deneme', ?, ?, 'Işıl', 'Çağlar', '7', ?, ?, ?, ?, ?, 1, 1, 0.75, ?, ?)"));
    // The binding is positional and must follow the question marks above: subject, student number,
    // branch, booklet, answers, key, question count. The percentage is bound twice, once for Puan
    // and once for Yuzde.
    for (const QVariant& v :
         {QVariant(SchoolFixture::science), QVariant(++number), QVariant(branch), QVariant(booklet),
          QVariant(answers), QVariant(key), QVariant(questions), QVariant(percent), QVariant(percent)})
        q.addBindValue(v);
    return q.exec();
}

// Takes a report from selection to filled pages. The data has to be ready before the design is
// prepared and filled, and the frequency report gets its data from another class than the detail
// reports. A failing step is only logged and the fill still goes ahead, so the caller must check
// the document's errors and contents.
report::ReportDocument TestQuestionReports::fill(const QString& kind, const ReportSelection& s)
{
    QString error, name, problem;
    const bool ok = kind == QLatin1String("SoruAnaliz")
                        ? FrequencyAnalysis(m_db->dm()).run(s, &error)
                        : ReportPreparation::prepare(m_db->dm(), kind, s, &error);
    if (!ok)
        qWarning() << error;
    m_rm->chooseExam(SchoolFixture::science, QStringLiteral("FEN-01"));
    // Declared outside the condition below so that it lives until the fill has returned.
    StoredDesigns::RunState state;
    if (!StoredDesigns::prepareRun(*m_rm, kind, &state, &name, &problem, &error))
        qWarning() << error;
    return m_rm->fill(kind);
}

// Returns the printed texts in page order and, within a page, in item order. Tests rely on this
// when they use an index: value(3) is the fourth printed copy of an object. Primitives of other
// kinds under the same object name add no entry.
QStringList TestQuestionReports::texts(const report::ReportDocument& doc, const QString& object) const
{
    QStringList out;
    for (const report::DocPage& page : doc.pages)
        for (const report::Primitive& p : page.items)
            if (p.object == object && p.kind == report::Primitive::Kind::Text)
                out << p.text();
    return out;
}

// Exports the document and returns the text that pdftotext finds in it, which shows that Turkish
// letters survive the export as text. A failed export returns the error message instead, so the
// caller's check fails and can show the reason.
QString TestQuestionReports::pdfText(const report::ReportDocument& doc, const QString& name)
{
    QString folder = qEnvironmentVariable("VELMORA_REPORT_OUT");
    // The temporary folder is removed with the test object; a folder named in the environment
    // keeps the PDF.
    if (folder.isEmpty())
        folder = m_dir.path();
    const QString pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    QString error;
    if (!report::exportPdf(doc, pdf, &error))
        return error;
    QProcess p;
    // The last argument "-" sends the text to standard output instead of a file. If the tool
    // cannot be started the output is empty, so the text checks fail rather than being skipped.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each row of Frekans as "KT no key right/wrong A.B.C.D.E total".
static QStringList describe(const QVector<FrequencyAnalysis::Row>& rows)
{
    QStringList out;
    // A question beyond the end of the key shows "-", while a blank stored in the key shows as a
    // space. That is why "A 2   1/0 ..." in the data below has three spaces in a row: the middle
    // one is the key.
    for (const auto& r : rows)
        out << QStringLiteral("%1 %2 %3 %4/%5 %6.%7.%8.%9.%10 %11")
                   .arg(r.booklet)
                   .arg(r.question)
                   .arg(r.key.isEmpty() ? QStringLiteral("-") : r.key)
                   .arg(r.right)
                   .arg(r.wrong)
                   .arg(r.choices[0])
                   .arg(r.choices[1])
                   .arg(r.choices[2])
                   .arg(r.choices[3])
                   .arg(r.choices[4])
                   .arg(r.total);
    return out;
}

void TestQuestionReports::counting_data()
{
    QTest::addColumn<QVector<Result>>("results");
    QTest::addColumn<QStringList>("rows");
    // Each Result is booklet, question count (SS), answers, key. With both strings empty, a
    // missing answer is compared with a missing key; the two are equal, so both questions count as
    // right.
    QTest::newRow("both strings shorter than SS count as right")
        << QVector<Result>{{"A", 2, "", ""}} << QStringList{"A 1 - 1/0 0.0.0.0.0 1", "A 2 - 1/0 0.0.0.0.0 1"};
    // Question 1 compares "B" with "B". Questions 2 and 3 have a key but no answer, so they are
    // wrong and add to no choice.
    QTest::newRow("a short answer string counts as wrong")
        << QVector<Result>{{"A", 3, "B", "BCD"}}
        << QStringList{"A 1 B 1/0 0.1.0.0.0 1", "A 2 C 0/1 0.0.0.0.0 1", "A 3 D 0/1 0.0.0.0.0 1"};
    // Question 1 has "a" and "A" as answers, both right and both counted under A; the key shown is
    // the "a" of the first result. In question 2 the "e" is wrong and adds to E, the "b" is right
    // and adds to B.
    QTest::newRow("lower case counts as upper case, the key is kept as stored")
        << QVector<Result>{{"A", 2, "ae", "aB"}, {"A", 2, "Ab", "AB"}}
        << QStringList{"A 1 a 2/0 2.0.0.0.0 2", "A 2 B 1/1 0.1.0.0.1 2"};
    // The third result has SS 0, so its answers are not looked at, yet it is part of the total of
    // 3. Question 2 exists in the second result only, which gives 0 right and 1 wrong of 3: right
    // plus wrong may be less than the total.
    QTest::newRow("different question counts: rows up to the largest, Toplam of all")
        << QVector<Result>{{"A", 1, "C", "C"}, {"A", 3, "CCC", "CAB"}, {"A", 0, "CC", "CC"}}
        << QStringList{"A 1 C 2/0 0.0.2.0.0 3", "A 2 A 0/1 0.0.1.0.0 3", "A 3 B 0/1 0.0.1.0.0 3"};
    // The total is 3 in both booklets' rows, because it counts the results of all booklets
    // together and not those of the row's own booklet.
    QTest::newRow("two booklets keep their own rows")
        << QVector<Result>{{"A", 1, "D", "D"}, {"B", 1, "D", "E"}, {"A", 1, "E", "D"}}
        << QStringList{"A 1 D 1/1 0.0.0.1.1 3", "B 1 E 0/1 0.0.0.1.0 3"};
    QTest::newRow("blank answer: wrong, unless the key is blank too")
        << QVector<Result>{{"A", 2, "  ", "A "}}
        << QStringList{"A 1 A 0/1 0.0.0.0.0 1", "A 2   1/0 0.0.0.0.0 1"};
    QTest::newRow("a mark that is no choice adds to no choice")
        << QVector<Result>{{"A", 1, "*", "A"}} << QStringList{"A 1 A 0/1 0.0.0.0.0 1"};
    // Only the first SS positions are compared, so the second "B" produces no row although both
    // strings hold it.
    QTest::newRow("cancelled questions: SS below the key's length")
        << QVector<Result>{{"A", 1, "AB", "AB"}} << QStringList{"A 1 A 1/0 1.0.0.0.0 1"};
}

// The callback must come once more than there are results and end with all of them done: three
// results give four calls, the last with done = 3.
void TestQuestionReports::counting()
{
    QFETCH(QVector<Result>, results);
    QFETCH(QStringList, rows);
    QList<int> progress;
    // A QCOMPARE that fails inside the lambda returns from the lambda only. The test is still
    // marked as failed, but the count goes on.
    const auto counted = FrequencyAnalysis::count(results, [&](int done, int total) {
        QCOMPARE(total, int(results.size()));
        progress << done;
    });
    QCOMPARE(describe(counted), rows);
    QCOMPARE(progress.size(), results.size() + 1);
    QCOMPARE(progress.last(), int(results.size()));
}

// Checks the table's contents against the number of results the run selected, then that another
// run replaces the rows instead of adding to them.
void TestQuestionReports::analysisOnTheSchool()
{
    // FEN-02 was taken in both booklets; the run counts the chosen booklet only.
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-02");
    s.booklet = QStringLiteral("B");
    QString error;
    QVERIFY2(FrequencyAnalysis(m_db->dm()).run(s, &error), qPrintable(error));
    const int results = m_db->dm()->resultQuery->rowCount();
    QVERIFY(results > 0 && results < 34);
    // The pointer is used again after two further runs, so the test depends on the data module
    // keeping the same Query object.
    Query* f = m_db->dm()->frequencyQuery;
    QCOMPARE(f->sql(), QStringLiteral("Select * From Frekans Order By KT,SoruNo"));
    QCOMPARE(f->rowCount(), 25);
    QStringList first;
    for (int r = 0; r < f->rowCount(); ++r) {
        f->moveTo(r);
        QCOMPARE(f->text(u"KT"), QStringLiteral("B"));
        QCOMPARE(f->integer(u"SoruNo"), r + 1);
        QCOMPARE(f->integer(u"Toplam"), results);
        // Holds because every result of this exam covers all 25 questions; with differing question
        // counts, as in counting_data(), the sum would fall short of the total.
        QCOMPARE(f->integer(u"DogruToplam") + f->integer(u"YanlisToplam"), results);
        // Blank answers are counted as wrong, and the column for blanks stays null rather than 0.
        QVERIFY(f->isNull(u"BosToplam"));
        // Key, right count and count of A are joined into one string for each question, for
        // instance "C" + "9" + "4" = "C94", to compare this run with the later one.
        first << f->text(u"DogruCevap") + f->text(u"DogruToplam") + f->text(u"AToplam");
    }
    // Run again on another booklet, then back: the table is rebuilt each time.
    s.booklet = QStringLiteral("A");
    QVERIFY(FrequencyAnalysis(m_db->dm()).run(s, &error));
    QVERIFY(m_db->dm()->frequencyQuery->rowCount() == 25 &&
            m_db->dm()->frequencyQuery->text(u"KT") == QLatin1String("A"));
    s.booklet = QStringLiteral("B");
    QVERIFY(FrequencyAnalysis(m_db->dm()).run(s, &error));
    QStringList again;
    for (int r = 0; r < f->rowCount(); ++r) {
        f->moveTo(r);
        again << f->text(u"DogruCevap") + f->text(u"DogruToplam") + f->text(u"AToplam");
    }
    QCOMPARE(again, first);
    // An empty booklet box matches no result: the table is left empty.
    s.booklet.clear();
    QVERIFY(FrequencyAnalysis(m_db->dm()).run(s, &error));
    QCOMPARE(m_db->dm()->frequencyQuery->rowCount(), 0);
}

// A run that breaks off half way must leave the previous table as it was, so replacing the rows
// has to be all or nothing.
void TestQuestionReports::databaseErrorKeepsTheTable()
{
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-01");
    QString error;
    // This run must come before the trigger is created: it fills the table that has to survive.
    QVERIFY(FrequencyAnalysis(m_db->dm()).run(s, &error));
    QSqlQuery q(QSqlDatabase::database(m_db->dm()->connectionName()));
    // The trigger lets other rows through and refuses question 12, so the failure comes in the
    // middle of writing and not at the first row.
    for (const QString& statement :
         TempDatabase::refusingTrigger(m_db->dm(), QStringLiteral("Frekans"), QStringLiteral("INSERT"),
                                       QStringLiteral("NEW.SoruNo = 12"), QStringLiteral("disk full")))
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
    s.examCode = QStringLiteral("FEN-02");
    QVERIFY(!FrequencyAnalysis(m_db->dm()).run(s, &error));
    QVERIFY2(error.contains(QStringLiteral("disk full")), qPrintable(error));
    // The row count alone could not tell the two exams apart, since FEN-02 has 25 questions as
    // well. The smallest Toplam would drop below 34 if a row of a smaller run had slipped in.
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), MIN(Toplam) FROM Frekans")) && q.next());
    QCOMPARE(q.value(0).toInt(), 25); // FEN-01's table, whole
    QCOMPARE(q.value(1).toInt(), 34);
}

// Follows two students through the first block of questions. In question 1 they answer "A" and
// "a", in question 2 both "B", in question 3 "c" and "C", and in question 4 a blank and "A". Here
// a blank is a category of its own, unlike in the frequency analysis, where it counts as wrong.
void TestQuestionReports::detailCounters()
{
    // Position 4 has a blank key; position 5 and everything after 5 is blank for both students.
    const QString key = QStringLiteral("ABC D") + QString(35, QLatin1Char('A')) + QStringLiteral("EDCBA");
    QVERIFY(addRow(QStringLiteral("A"), QStringLiteral("ABc  "), key, 45, QStringLiteral("C"), 80));
    QVERIFY(addRow(QStringLiteral("A"), QStringLiteral("aBCA"), key, 45, QStringLiteral("C"), 0));
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-01");
    s.branch = QStringLiteral("C");
    const report::ReportDocument doc = fill(QStringLiteral("DETAY"), s);
    QVERIFY2(doc.errors.isEmpty(), qPrintable(doc.errors.value(0).object + doc.errors.value(0).message));
    const auto one = [&](const QString& object) {
        return texts(doc, object).value(0, QStringLiteral("<none>"));
    };
    QCOMPARE(one(QStringLiteral("SayiD01")), QStringLiteral("1"));
    QCOMPARE(one(QStringLiteral("SayiY01")), QStringLiteral("1")); // "a" against "A": case counts here
    QCOMPARE(one(QStringLiteral("SayiD02")), QStringLiteral("2"));
    QCOMPARE(one(QStringLiteral("SayiY02")), QString()); // zeros stay empty
    QCOMPARE(one(QStringLiteral("SayiD03")), QStringLiteral("1"));
    QCOMPARE(one(QStringLiteral("SayiY03")), QStringLiteral("1"));
    QCOMPARE(one(QStringLiteral("SayiB04")), QStringLiteral("1")); // the "A" under a blank key counts nowhere
    // The joined string is empty only if both counters are.
    QCOMPARE(one(QStringLiteral("SayiD04")) + one(QStringLiteral("SayiY04")), QString());
    QCOMPARE(one(QStringLiteral("SayiB05")), QString()); // all blank: shown empty
    QCOMPARE(one(QStringLiteral("SayiB40")), QString());
    // One right answer of two students is 50.00, two of two is 100.00. Question 5 has only blanks,
    // and its rate is left empty instead of showing 0.00.
    QCOMPARE(one(QStringLiteral("Oran01")), QStringLiteral("50.00"));
    QCOMPARE(one(QStringLiteral("Oran02")), QStringLiteral("100.00"));
    QCOMPARE(one(QStringLiteral("Oran05")), QString());
    QCOMPARE(texts(doc, QStringLiteral("Anahtar01")).value(0), QStringLiteral("A"));
    QCOMPARE(texts(doc, QStringLiteral("Anahtar04")).value(0).trimmed(), QString());
    // The answers are printed as stored, in lower or upper case, one for each student in row
    // order.
    QCOMPARE(texts(doc, QStringLiteral("Cevap03")), (QStringList{QStringLiteral("c"), QStringLiteral("C")}));
    QCOMPARE(one(QStringLiteral("Soru40")), QStringLiteral("40"));
    const QString text = pdfText(doc, QStringLiteral("DETAY-counters"));
    QVERIFY2(text.contains(QStringLiteral("7 / C SINIFI FEN BİLİMLERİ DERSİ")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("SORU ANALİZİ")) && text.contains(QStringLiteral("TOPLAM:")));
    // The bar follows Yuzde: 80 % of the cell for the first student, none for the second.
    QVector<qreal> bars;
    qreal cell = 0; // the bar spans its cell less 1 mm at each end
    for (const report::Primitive& p : doc.pages[0].items) {
        // Zero widths are left out because the second student has 0 %, so exactly one bar may
        // remain.
        if (p.object == QLatin1String("Bar") && p.rect.width() > 0)
            bars << p.rect.width();
        if (p.object == QLatin1String("GrafikHucre"))
            cell = p.rect.width();
    }
    QCOMPARE(bars.size(), 1);
    // Guards the next check: if no cell had been found, the width would still be 0.
    QVERIFY(cell > 100);
    // The 20 are the two margins of 1 mm in tenths of a millimetre. A cell 520 wide would give 0.8
    // * 500 = 400, with a tolerance below one tenth of a millimetre.
    QVERIFY(qAbs(bars[0] - 0.8 * (cell - 20)) < 1);
}

// DETAY1 starts at question 41, so its column 01 must read position 41 of key and answers. The 40
// leading blanks put "EdC" there against "EDC": right, wrong because of the case, right.
void TestQuestionReports::laterBlocksNumberFromTheirFirstQuestion()
{
    const QString key = QString(40, QLatin1Char('A')) + QStringLiteral("EDCBA");
    QVERIFY(addRow(QStringLiteral("A"), QString(40, QLatin1Char(' ')) + QStringLiteral("EdC"), key, 45));
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-01");
    s.branch = QStringLiteral("C");
    const report::ReportDocument doc = fill(QStringLiteral("DETAY1"), s);
    QVERIFY(doc.errors.isEmpty());
    QCOMPARE(texts(doc, QStringLiteral("Soru01")).value(0), QStringLiteral("41"));
    QCOMPARE(texts(doc, QStringLiteral("Anahtar01")).value(0), QStringLiteral("E"));
    QCOMPARE(texts(doc, QStringLiteral("SayiD01")).value(0), QStringLiteral("1"));
    QCOMPARE(texts(doc, QStringLiteral("SayiY02")).value(0), QStringLiteral("1"));
    QCOMPARE(texts(doc, QStringLiteral("SayiD03")).value(0), QStringLiteral("1"));
    // Column 20 of this report is question 100, so its numbering starts at 81, and there is no
    // column 21.
    const report::ReportDocument last = fill(QStringLiteral("DETAY2"), s);
    QVERIFY(last.errors.isEmpty());
    QCOMPARE(texts(last, QStringLiteral("Soru20")).value(0), QStringLiteral("100"));
    QVERIFY(texts(last, QStringLiteral("Soru21")).isEmpty());
}

// Fills the result query by hand and calls countPrepared(), which counts whatever that query
// holds. The helper fill() is of no use here, as it would run the selection again and count a
// single booklet.
void TestQuestionReports::frequencyReportGroupsByBooklet()
{
    QVERIFY(addRow(QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("AC"), 2));
    QVERIFY(addRow(QStringLiteral("B"), QStringLiteral("DD"), QStringLiteral("DA"), 2));
    QVERIFY(addRow(QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("DA"), 2));
    // The screen counts one booklet per run; a table holding two booklets prints two groups.
    m_db->dm()->resultQuery->close();
    m_db->dm()->resultQuery->setSql(QStringLiteral("SELECT * FROM SnvSonuc WHERE Sube = 'C' ORDER BY KT"));
    QVERIFY(m_db->dm()->resultQuery->open());
    QString error;
    QVERIFY(FrequencyAnalysis(m_db->dm()).countPrepared(&error));
    // Two booklets with two questions each: rows A 1, A 2, B 1, B 2, in this order.
    QCOMPARE(m_db->dm()->frequencyQuery->rowCount(), 4);
    m_rm->chooseExam(SchoolFixture::science, QStringLiteral("FEN-01"));
    StoredDesigns::RunState state;
    QString name, problem;
    QVERIFY(StoredDesigns::prepareRun(*m_rm, QStringLiteral("SoruAnaliz"), &state, &name, &problem, &error));
    QCOMPARE(name, QStringLiteral("ORJ Soru Analizi"));
    const report::ReportDocument doc = m_rm->fill(QStringLiteral("SoruAnaliz"));
    QVERIFY(doc.errors.isEmpty());
    QCOMPARE(texts(doc, QStringLiteral("Kitapcik")),
             (QStringList{QStringLiteral("KİTAPÇIK : A"), QStringLiteral("KİTAPÇIK : B")}));
    // The column heading belongs to the group, so it is printed once for each booklet.
    QCOMPARE(texts(doc, QStringLiteral("BaslikDogru")).size(), 2);
    // Booklet B, question 2: key "A", one "D" and one missing answer, both wrong, of 3 results.
    QCOMPARE(texts(doc, QStringLiteral("DogruCevap")).value(3), QStringLiteral("A"));
    QCOMPARE(texts(doc, QStringLiteral("YanlisToplam")).value(3), QStringLiteral("2"));
    // The percentages are taken of the total of 3, which includes booklet A's result: 2 / 3 =
    // 66.67 wrong and 1 / 3 = 33.33 for choice D, although only two students had booklet B.
    QCOMPARE(texts(doc, QStringLiteral("YanlisYuzde")).value(3), QStringLiteral("66.67"));
    QCOMPARE(texts(doc, QStringLiteral("DYuzde")).value(3), QStringLiteral("33.33"));
    const QString text = pdfText(doc, QStringLiteral("SoruAnaliz-booklets"));
    QVERIFY(text.contains(QStringLiteral("SORU FREKANS ANALİZİ")));
    QCOMPARE(text.count(QStringLiteral("YANLIŞ")), 2);
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestQuestionReports)
#include "tst_question_reports.moc"
