// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows each report kind prepares in Query1 from a handful of results: filters, columns,
// order (Turkish order for names), the grouped averages and counts, the booklet filter that
// applies even when its box is empty.

#include "SchoolFixture.h"
#include "TempDatabase.h"
#include "data/DataModule.h"
#include "logic/reports/ReportPreparation.h"
#include "logic/reports/ReportTexts.h"

#include <QSqlQuery>
#include <QtTest>

// Each test gets its own database with the same seven results. prepare() runs the query of a
// report kind, and the tests read the rows it leaves in the data module's resultQuery.
class TestReportPreparation : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function and around each data row of
    // rows(), so nothing one case leaves behind reaches the next.
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void groupedAverages();
    void studentNumberNotWhole();

private:
    std::unique_ptr<TempDatabase> m_db;
};

void TestReportPreparation::init()
{
    m_db = std::make_unique<TempDatabase>();
    QVERIFY(m_db->start());
    QSqlQuery q(QSqlDatabase::database(m_db->dm()->connectionName()));
    // Two exams of one subject with different dates: the grouped reports take the exam's name and
    // date from this table, and the comparison over exams needs two of them to show its order.
    QVERIFY(q.exec(
        QStringLiteral("INSERT INTO SnvTanim (SinavKd, SinavAdi, SinavTar, Ders) VALUES "
                       "('K1', 'Birinci', '2026-10-01', 'Fen'), ('K2', 'İkinci', '2026-11-01', 'Fen')")));
    using SchoolFixture::addResult;
    // number, name, surname, class, branch, correct, wrong, booklet
    QVERIFY(addResult(m_db->dm(), "Fen", "K1", 12, "Şule", "Öz", "8", "A", 20, 4));
    // The only result with booklet B; the booklet cases rely on it. With 10 correct and none
    // wrong, its net is 10 and its points are 40.
    QVERIFY(addResult(m_db->dm(), "Fen", "K1", 5, "Ceren", "Işık", "8", "A", 10, 0, "B"));
    QVERIFY(addResult(m_db->dm(), "Fen", "K1", 30, "Çağrı", "İnce", "8", "B", 15, 2));
    // Same counts as student 12, so the two tie on points, and the only result from class 7, which
    // the class filter must leave out.
    QVERIFY(addResult(m_db->dm(), "Fen", "K1", 7, "Irmak", "Ulu", "7", "A", 20, 4));
    QVERIFY(addResult(m_db->dm(), "Fen", "K2", 12, "Şule", "Öz", "8", "A", 22, 1));
    QVERIFY(addResult(m_db->dm(), "Mat", "K1", 12, "Şule", "Öz", "8", "A", 5, 5));
    // A result with number 0 and no surname. Rankings and averages count it, while the report over
    // all students' exams leaves it out.
    QVERIFY(addResult(m_db->dm(), "Fen", "K1", 0, "Okunmadı", "", "8", "A", 0, 0));
}

void TestReportPreparation::cleanup()
{
    m_db.reset();
}

void TestReportPreparation::rows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("booklet");
    // In the rankings 0 sorts by number, 1 by name, 2 by surname and 4 by points; -1 keeps the
    // stored order. Other kinds may sort their own way, as the exams of a student do.
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("column");   // read from each row
    QTest::addColumn<QString>("expected"); // values of `column`, in order

    // Points descending; ties in stored order (12 and 7 have the same points).
    QTest::newRow("ranking by points") << "GNLListe"
                                       << "K1"
                                       << ""
                                       << ""
                                       << ""
                                       << "A" << 4 << "OgrNo"
                                       << "12,7,30,5,0";
    QTest::newRow("ranking by number") << "GNLListe"
                                       << "K1"
                                       << ""
                                       << ""
                                       << ""
                                       << "A" << 0 << "OgrNo"
                                       << "0,5,7,12,30";
    // Ç is a letter of its own after C, so Çağrı stands between Ceren and Irmak. Sorting by
    // character code would put it behind Okunmadı.
    QTest::newRow("ranking by name, Turkish order") << "GNLListe"
                                                    << "K1"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "A" << 1 << "Ad"
                                                    << "Ceren,Çağrı,Irmak,Okunmadı,Şule";
    QTest::newRow("ranking by surname, Turkish order") << "GNLListe"
                                                       << "K1"
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "A" << 2 << "Soyad"
                                                       << ",Işık,İnce,Öz,Ulu";
    QTest::newRow("class without branch") << "GNLListe"
                                          << "K1"
                                          << "8"
                                          << ""
                                          << ""
                                          << "A" << 0 << "OgrNo"
                                          << "0,5,12,30";
    QTest::newRow("class and branch") << "GNLListe"
                                      << "K1"
                                      << "8"
                                      << "B"
                                      << ""
                                      << "A" << 0 << "OgrNo"
                                      << "30";
    QTest::newRow("no order requested") << "GNLListe"
                                        << "K1"
                                        << "8"
                                        << "A"
                                        << ""
                                        << "A" << -1 << "OgrNo"
                                        << "12,5,0";
    QTest::newRow("cards of one student") << "Karne"
                                          << "K1"
                                          << ""
                                          << ""
                                          << "12"
                                          << "A" << 4 << "OgrNo"
                                          << "12";
    // Student 12 is in 8/A, so applying the student filter to 8/B would leave no row. Getting 30
    // shows that this kind does not use it.
    QTest::newRow("ranking ignores the student") << "GNLListe"
                                                 << "K1"
                                                 << "8"
                                                 << "B"
                                                 << "12"
                                                 << "A" << 4 << "OgrNo"
                                                 << "30";
    // Student 12 appears three times: two exams in Fen and one in Mat. rows() clears the subject
    // for this kind, and the empty exam code selects all exams.
    QTest::newRow("every exam of every student, numbered only") << "OGRTS"
                                                                << ""
                                                                << ""
                                                                << ""
                                                                << ""
                                                                << "A" << 4 << "OgrNo"
                                                                << "5,7,12,12,12,30";
    QTest::newRow("every exam of a student by subject then exam") << "OGRTS"
                                                                  << ""
                                                                  << ""
                                                                  << ""
                                                                  << "12"
                                                                  << "A" << 4 << "Ders"
                                                                  << "Fen,Fen,Mat";
    QTest::newRow("details filter the booklet") << "DETAY"
                                                << "K1"
                                                << ""
                                                << ""
                                                << ""
                                                << "B" << 0 << "OgrNo"
                                                << "5";
    // An empty class, branch or student means no filter, but the booklet is compared even when
    // empty, and no result has an empty booklet.
    QTest::newRow("an empty booklet box leaves nothing") << "DETAY1"
                                                         << "K1"
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "" << 0 << "OgrNo"
                                                         << "";
    // Student 5 is also in 8/A but has booklet B, so the booklet filter removes it. Student 0
    // stays although student 12 was asked for, so the student filter is not used.
    QTest::newRow("frequency rows without the student filter") << "SoruAnaliz"
                                                               << "K1"
                                                               << "8"
                                                               << "A"
                                                               << "12"
                                                               << "A" << 4 << "OgrNo"
                                                               << "12,0";
}

void TestReportPreparation::rows()
{
    QFETCH(QString, kind);
    QFETCH(QString, exam);
    QFETCH(QString, cls);
    QFETCH(QString, branch);
    QFETCH(QString, student);
    QFETCH(QString, booklet);
    QFETCH(int, order);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    // The braces fill the members in declaration order, mostly with strings, so the compiler would
    // not notice two that were swapped.
    ReportSelection s{QStringLiteral("Fen"), exam, cls, branch, student, booklet, order};
    if (kind == QLatin1String("OGRTS"))
        s.subject.clear();
    QString error;
    QVERIFY2(ReportPreparation::prepare(m_db->dm(), kind, s, &error), qPrintable(error));
    // The query belongs to the data module and each prepare() fills it anew, so values have to be
    // read before the next call.
    Query* q = m_db->dm()->resultQuery;
    QStringList values;
    for (int r = 0; r < q->rowCount(); ++r)
        values << q->textAt(r, q->fieldIndex(column));
    QCOMPARE(values.join(QLatin1Char(',')), expected);
    // Kinds over single results carry every column of the results table.
    QCOMPARE(q->fieldCount(), 31);
    QVERIFY(!q->sql().contains(QStringLiteral("'Fen'"))); // values are parameters
}

void TestReportPreparation::groupedAverages()
{
    ReportSelection s;
    s.subject = QStringLiteral("Fen");
    s.examCode = QStringLiteral("K1");
    QString error;
    QVERIFY2(ReportPreparation::prepare(m_db->dm(), QStringLiteral("SnvSnfKar"), s, &error),
             qPrintable(error));
    Query* q = m_db->dm()->resultQuery;
    QCOMPARE(q->rowCount(), 3); // 7/A, 8/A, 8/B
    // Groups in class and branch order.
    QVERIFY(q->moveTo(1));
    QCOMPARE(q->text(u"Sinif") + q->text(u"Sube"), QStringLiteral("8A"));
    // Students 12, 5 and 0 make up 8/A. Number 0 is counted as well, which is why the averages
    // below divide by three.
    QCOMPARE(q->integer(u"OgrSay"), 3);
    QCOMPARE(q->number(u"Dogru"), 10.0);                   // (20 + 10 + 0) / 3
    QCOMPARE(q->number(u"Puan"), (76.0 + 40.0 + 0.0) / 3); // not rounded
    QCOMPARE(q->number(u"Yuzde"), (76.0 + 40.0 + 0.0) / 3);
    QCOMPARE(q->text(u"SinavAd"), QStringLiteral("Birinci"));
    for (const char* f : {"Sinif", "Sube", "SinavKd", "SinavTar", "SinavAd", "Ders", "SoruSay", "Dogru",
                          "Yanlis", "Net", "Puan", "OgrSay", "Yuzde"})
        QVERIFY2(q->fieldIndex(QString::fromLatin1(f)) >= 0, f);

    // The selection still names exam K1, yet the comparison returns both exams of the subject:
    // this kind ignores the exam code and keeps the class filter.
    s.className = QStringLiteral("8");
    QVERIFY2(ReportPreparation::prepare(m_db->dm(), QStringLiteral("SnvCompare"), s, &error),
             qPrintable(error));
    QCOMPARE(q->rowCount(), 2); // one row per exam of the subject, in date order
    QCOMPARE(q->textAt(0, q->fieldIndex(u"SinavKd")), QStringLiteral("K1"));
    QCOMPARE(q->fieldCount(), 9);
    QVERIFY(q->first());
    // All four results of class 8 in K1 count, across both branches. A wrong answer costs a
    // quarter of a correct one: 20 - 4 / 4 = 19 and 15 - 2 / 4 = 14.5. The average is 43.5 / 4 =
    // 10.875.
    QCOMPARE(q->number(u"Net"), (19.0 + 10.0 + 0.0 + 14.5) / 4);
    QCOMPARE(q->date(u"SinavTar"), QDate(2026, 10, 1));
}

void TestReportPreparation::studentNumberNotWhole()
{
    ReportSelection s{QStringLiteral("Fen"), QStringLiteral("K1"), {}, {}, QStringLiteral("1.5"), {}, 4};
    QString error;
    // A number such as 1.5 must fail with a message that repeats the input, rather than be rounded
    // to a student who was not asked for.
    QVERIFY(!ReportPreparation::prepare(m_db->dm(), QStringLiteral("Karne"), s, &error));
    QCOMPARE(error, ReportTexts::notAWholeNumber().arg(QStringLiteral("1.5")));
    QCOMPARE(ReportPreparation::guardMessage(QStringLiteral("OGRTS"), {}), QString());
    // s still holds the student 1.5, but this kind raises no objection to it; the empty string
    // means there is no message to show.
    QCOMPARE(ReportPreparation::guardMessage(QStringLiteral("DETAY2"), s), QString());
}

QTEST_MAIN(TestReportPreparation)
#include "tst_report_preparation.moc"
