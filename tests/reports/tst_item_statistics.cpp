// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Item statistics: the figures on small hand-worked sets of sheets (ties at the group border,
// a cancelled question, a distractor preferred by the upper group, too few sheets for a spread),
// and the item analysis report filled from the school's database and its command-line run.
// With VELMORA_REPORT_OUT set, the PDF is kept in that folder.

#include "SchoolFixture.h"
#include "TempDatabase.h"
#include "data/DataModule.h"
#include "logic/reports/ItemStatistics.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportPreparation.h"
#include "logic/reports/StoredDesigns.h"
#include "report_engine/Exporters.h"

#include <QProcess>
#include <QtTest>

#include <cmath>

using ItemStatistics::Sheet;

// Checks the item analysis at two levels. The data-driven test passes small literal sets of sheets
// to the analysis, flattens the outcome to text with describe() and compares it with figures
// worked out by hand. The school test prepares rows in a temporary database, chooses the exam,
// prepares the stored design and fills it, in that order, then runs the same analysis on the
// prepared rows and compares it with what the document printed. Last it exports the PDF and reads
// its text back.
class TestItemStatistics : public QObject {
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void reportOnTheSchool();

private:
    QTemporaryDir m_dir;
};

namespace {

// An undefined figure is NaN, which equals nothing, not even itself; as "-" it can be compared
// like the others. Four decimals hide rounding noise: -4/7 becomes -0.5714.
QString f(double v)
{
    return std::isnan(v) ? QStringLiteral("-") : QString::number(v, 'f', 4);
}

// The test as "N=.. k=.. opt=.. g=.. mean sd kr20 sem", then per question "no key right/wrong/blank
// p D r choices marks review" (marks: 1 unused distractor, 2 preferred by the upper group).
QStringList describe(const ItemStatistics::Analysis& a)
{
    // Figures that may be undefined go through f(); the counts are plain integers.
    QStringList out{QStringLiteral("N=%1 k=%2 opt=%3 g=%4 mean=%5 sd=%6 kr20=%7 sem=%8")
                        .arg(a.sheets)
                        .arg(a.items.size())
                        .arg(a.options)
                        .arg(a.groupSize)
                        .arg(f(a.mean), f(a.standardDeviation), f(a.reliability), f(a.standardError))};
    for (const ItemStatistics::Item& i : a.items) {
        QStringList chosen, marks;
        // Runs over all option places, not just those in use, so the columns stay aligned. With
        // four options in use the fifth choice prints "-", while its mark still prints a digit.
        for (int o = 0; o < ItemStatistics::optionCount; ++o) {
            chosen << (o < a.options ? QString::number(i.chosen[o]) : QStringLiteral("-"));
            // The upper group's preference wins over "unused" if both flags are set, as one digit
            // can show only one of them.
            marks << QString::number(i.upperDistractor[o] ? 2 : i.unusedDistractor[o] ? 1 : 0);
        }
        out << QStringLiteral("%1 %2 %3/%4/%5 p=%6 D=%7 r=%8 ch=%9 marks=%10 review=%11")
                   .arg(i.question)
                   .arg(i.key)
                   .arg(i.right)
                   .arg(i.wrong)
                   .arg(i.blank)
                   .arg(f(i.difficulty), f(i.discrimination), f(i.pointBiserial), chosen.join(u'.'),
                        marks.join(u'.'))
                   .arg(i.needsReview() ? 1 : 0);
    }
    return out;
}

} // namespace

// A sheet is three strings of equal length: the answers, a mark per question (D right, Y wrong, B
// blank, * cancelled) and the key. Right counts follow the marks while ch counts letters in either
// case, so question 2 of the first set has 3 right but 4 for B. Question 3 there has D=0.5: one of
// the two upper sheets is right (1/2) and the lower one is not (0).
void TestItemStatistics::figures_data()
{
    QTest::addColumn<QVector<Sheet>>("sheets");
    // Column names and types must match the QFETCH lines in figures().
    QTest::addColumn<QStringList>("expected");
    // Scores 3 3 2 1 2: the upper group (one place) is shared by the two threes, the lower is the
    // one. Mean 11/5, variance 14/25; sum of pq 1.28, KR-20 = 4/3 (1 - 1.28 / 0.56).
    QTest::newRow("ties at the border, a cancelled question")
        << QVector<Sheet>{{"ABC d", "DDD*Y", "ABC*B"},
                          {"ABd B", "DDY*D", "ABC*B"},
                          {"Ac  B", "DYB*D", "ABC*B"},
                          {"bBa a", "YDY*Y", "ABC*B"},
                          {"AbA B", "DYY*D", "ABC*B"}}
        << QStringList{
               "N=5 k=4 opt=4 g=1 mean=2.2000 sd=0.7483 kr20=-0.5714 sem=0.9381",
               "1 A 4/1/0 p=0.8000 D=1.0000 r=0.4082 ch=4.1.0.0.- marks=0.0.1.1.0 review=0",
               "2 B 3/2/0 p=0.6000 D=0.0000 r=-0.4082 ch=0.4.1.0.- marks=1.0.0.1.0 review=1",
               "3 C 1/3/1 p=0.2000 D=0.5000 r=0.0000 ch=2.0.1.1.- marks=0.1.0.0.0 review=0",
               "5 B 3/2/0 p=0.6000 D=0.5000 r=-0.4082 ch=1.3.0.1.- marks=0.0.1.0.0 review=1",
           };
    // The best sheet alone in the upper group chose D on the third question, nobody's key.
    QTest::newRow("a distractor the upper group prefers")
        << QVector<Sheet>{{"ABd", "DDY", "ABC"},
                          {"Abb", "DYY", "ABC"},
                          {"bbC", "YYD", "ABC"},
                          {"cca", "YYY", "ABC"}}
        << QStringList{
               "N=4 k=3 opt=4 g=1 mean=1.0000 sd=0.7071 kr20=-0.3750 sem=0.8292",
               "1 A 2/2/0 p=0.5000 D=1.0000 r=0.0000 ch=2.1.1.0.- marks=0.0.0.1.0 review=0",
               "2 B 1/3/0 p=0.2500 D=1.0000 r=0.3333 ch=0.3.1.0.- marks=1.0.0.1.0 review=0",
               "3 C 1/3/0 p=0.2500 D=0.0000 r=-0.5222 ch=1.1.1.1.- marks=0.0.0.2.0 review=1",
           };
    // One sheet cannot fill two groups, so D is undefined. Its variance is zero, and KR-20 divides
    // by the variance, so reliability and standard error are undefined too.
    QTest::newRow("one sheet: no groups, no spread")
        << QVector<Sheet>{{"Aa", "DY", "AB"}}
        << QStringList{
               "N=1 k=2 opt=2 g=0 mean=1.0000 sd=0.0000 kr20=- sem=-",
               "1 A 1/0/0 p=1.0000 D=- r=- ch=1.0.-.-.- marks=0.1.0.0.0 review=1",
               "2 B 0/1/0 p=0.0000 D=- r=- ch=1.0.-.-.- marks=0.0.0.0.0 review=1",
           };
    // Without sheets the mean and spread are plain zeros, not "-", and no question lines follow.
    QTest::newRow("no sheets") << QVector<Sheet>{}
                               << QStringList{"N=0 k=0 opt=0 g=0 mean=0.0000 sd=0.0000 kr20=- sem=-"};
}

// Runs once per data row. The lists are compared whole, so a missing or extra question fails as
// well as a wrong figure.
void TestItemStatistics::figures()
{
    QFETCH(QVector<Sheet>, sheets);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(ItemStatistics::analyse(sheets)), expected);
}

void TestItemStatistics::reportOnTheSchool()
{
    // Declared before the report module, so it is destroyed after it; the module is built on this
    // database's data module.
    TempDatabase db;
    QVERIFY(db.start());
    QVERIFY(SchoolFixture::fill(db.dm()));
    ReportModule rm(db.dm());
    ReportSelection s;
    s.subject = SchoolFixture::science;
    s.examCode = QStringLiteral("FEN-01");
    QString error, name, problem;
    QVERIFY2(ReportPreparation::prepare(db.dm(), QStringLiteral("Madde"), s, &error), qPrintable(error));
    // The preparation leaves its rows in resultQuery. Their number is taken here and serves below
    // as the expected student count.
    const int sheets = db.dm()->resultQuery->rowCount();
    QVERIFY(sheets > 10);
    rm.chooseExam(SchoolFixture::science, QStringLiteral("FEN-01"));
    StoredDesigns::RunState state;
    QVERIFY2(StoredDesigns::prepareRun(rm, QStringLiteral("Madde"), &state, &name, &problem, &error),
             qPrintable(error));
    QCOMPARE(name, QStringLiteral("ORJ Madde Analizi"));
    const report::ReportDocument doc = rm.fill(QStringLiteral("Madde"));
    QVERIFY(doc.errors.isEmpty());
    QVERIFY(doc.pageCount() >= 1);

    // The printed figures are the analysis of the prepared rows.
    QVector<Sheet> rows;
    // The columns must be read in the order of Sheet's fields: answers, marks, key. All three are
    // strings, so a swap would still compile and just give wrong figures.
    for (int r = 0; r < sheets; ++r)
        rows.append({db.dm()->resultQuery->valueAt(r, db.dm()->resultQuery->fieldIndex(u"Cevap")).toString(),
                     db.dm()->resultQuery->valueAt(r, db.dm()->resultQuery->fieldIndex(u"Kontrol")).toString(),
                     db.dm()->resultQuery->valueAt(r, db.dm()->resultQuery->fieldIndex(u"DCevap")).toString()});
    const ItemStatistics::Analysis a = ItemStatistics::analyse(rows);
    // Collected by the object names used in the stored design; renaming an object there leaves its
    // list empty and fails the checks below.
    QStringList questions, students, reliability, shaded;
    for (const report::DocPage& page : doc.pages)
        for (const report::Primitive& p : page.items) {
            if (p.object == QLatin1String("SoruNo") && p.kind == report::Primitive::Kind::Text)
                questions << p.text();
            if (p.object == QLatin1String("OgrSay") && p.kind == report::Primitive::Kind::Text)
                students << p.text();
            if (p.object == QLatin1String("KR20") && p.kind == report::Primitive::Kind::Text)
                reliability << p.text();
            if (p.object == QLatin1String("Incele"))
                shaded << p.object;
        }
    // One printed question number per analysed item, so cancelled questions, which the analysis
    // leaves out, must not be printed either.
    QCOMPARE(questions.size(), a.items.size());
    QCOMPARE(questions.first(), QString::number(a.items.first().question));
    // Comparing with a list of one also proves that the count is printed exactly once.
    QCOMPARE(students, QStringList{QString::number(sheets)});
    QCOMPARE(reliability, QStringList{QString::number(a.reliability, 'f', 2)});
    int review = 0;
    for (const auto& i : a.items)
        review += i.needsReview() ? 1 : 0;
    // A question that needs review adds one "Incele" primitive and the others add none, so the two
    // totals must agree.
    QCOMPARE(shaded.size(), review);

    QString folder = qEnvironmentVariable("VELMORA_REPORT_OUT");
    if (folder.isEmpty())
        folder = m_dir.path();
    const QString pdf = QDir(folder).filePath(QStringLiteral("Madde.pdf"));
    QVERIFY2(report::exportPdf(doc, pdf, &error), qPrintable(error));
    QProcess text;
    // The final "-" sends the text to standard output, and -layout keeps words of one printed line
    // together.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so a missing tool fails here and not at the
    // text checks.
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(QStringLiteral("MADDE (SORU) ANALİZİ")), qPrintable(printed.left(400)));
    QVERIFY(printed.contains(QStringLiteral("KR-20 Güvenirlik")));
}

// The test class is declared in this .cpp, so moc's output has to be included after it.
QTEST_MAIN(TestItemStatistics)
#include "tst_item_statistics.moc"
