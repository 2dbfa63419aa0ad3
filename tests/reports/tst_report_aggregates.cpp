// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportBuilder.h"

#include <QtTest>

using namespace testing;

// Aggregates against values worked out by hand, over rows (G, V):
// (A,10) (A,20) | (B,30) (B,50) (B,70); rows 0-2 on page 1, rows 3-4 on page 2.
class TestReportAggregates : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
};

namespace {

// Builds the template that all data rows share. Page 1 takes header 100, group header 50, two rows
// 200, group footer 50, group header 50 and one row 100, which makes 550. With 100 for the page
// footer that is 650 of 700, so the fourth row, another 100, has to move to page 2. Changing any
// height can shift this break and with it the expected page sums.
ReportTemplate groupedReport()
{
    ReportTemplate t;
    t.page.marginTop = 100;
    t.page.marginBottom = 2970 - 800; // body 700: header 100, footer 100, group bands 50, rows 100
    t.datasets << DatasetDef{QStringLiteral("D"), {QStringLiteral("G"), QStringLiteral("V")}, {}};
    t.groups << Group{QStringLiteral("G"), QStringLiteral("D.\"G\""), false, false, false, true, {}, {}};
    // The same column is summed or averaged under different reset scopes, so a wrong reset shows
    // as a wrong number. Cnt has no expression and counts rows; Avg works on a computed value, V *
    // 2, and not on a plain field.
    t.variables << aggregate(QStringLiteral("GrpAvg"), AggregateKind::Avg, QStringLiteral("D.\"V\""),
                             ResetScope::Group)
                << aggregate(QStringLiteral("GrpSum"), AggregateKind::Sum, QStringLiteral("D.\"V\""),
                             ResetScope::Group)
                << aggregate(QStringLiteral("RunAvg"), AggregateKind::Avg, QStringLiteral("D.\"V\""),
                             ResetScope::Never)
                << aggregate(QStringLiteral("PageSum"), AggregateKind::Sum, QStringLiteral("D.\"V\""),
                             ResetScope::Page)
                << aggregate(QStringLiteral("Cnt"), AggregateKind::Count, QString())
                << aggregate(QStringLiteral("Sum"), AggregateKind::Sum, QStringLiteral("D.\"V\""))
                << aggregate(QStringLiteral("Min"), AggregateKind::Min, QStringLiteral("D.\"V\""))
                << aggregate(QStringLiteral("Max"), AggregateKind::Max, QStringLiteral("D.\"V\""))
                << aggregate(QStringLiteral("Avg"), AggregateKind::Avg, QStringLiteral("D.\"V\" * 2"));
    Band data =
        band(BandKind::Data, QStringLiteral("Data"), 100,
             {text(QStringLiteral("Row"), QStringLiteral("[Line]: [D.\"V\"]"), QRect(0, 0, 400, 50))});
    // Bands are tied to their data set and group by name, so these strings must match the
    // definitions above.
    data.dataset = QStringLiteral("D");
    Band gh = band(BandKind::GroupHeader, QStringLiteral("GH"), 50);
    Band gf = band(BandKind::GroupFooter, QStringLiteral("GF"), 50);
    gh.group = gf.group = QStringLiteral("G");
    t.bands << band(BandKind::PageHeader, QStringLiteral("PH"), 100) << gh << data << gf
            << band(BandKind::ReportSummary, QStringLiteral("S"), 50)
            << band(BandKind::PageFooter, QStringLiteral("PF"), 100);
    return t;
}

} // namespace

// Each row names the band that receives the probe, the probe's content, the moment it is
// evaluated, and the texts expected in print order.
void TestReportAggregates::values_data()
{
    QTest::addColumn<QString>("bandName");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("evaluate"); // "" or "group", "page", "report"
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QStringList>("expected");

    // (10 + 20) / 2 = 15 and (30 + 50 + 70) / 3 = 50.
    QTest::newRow("group average restarts per group") << "GF"
                                                      << "[GrpAvg]"
                                                      << "" << false << QStringList{"15", "50"};
    // The second value goes on from the first group: 180 / 5 = 36.
    QTest::newRow("running average across groups") << "GF"
                                                   << "[RunAvg]"
                                                   << "" << false << QStringList{"15", "36"};
    // Group B runs over the page break, and its counter goes on to 3 there: only a new group
    // restarts it.
    QTest::newRow("line counter restarts per group") << "Data"
                                                     << "[Line]"
                                                     << "" << false << QStringList{"1", "2", "1", "2", "3"};
    // Row 3 does not fit on page 1 and moves: it counts on page 2 only.
    QTest::newRow("page subtotals after a band moved") << "PF"
                                                       << "[PageSum]"
                                                       << "" << false << QStringList{"60", "120"};
    // Avg is the mean of the doubled values: 360 / 5 = 72.
    QTest::newRow("report totals") << "S"
                                   << "[Cnt] [Sum] [Min] [Max] [Avg]"
                                   << "" << false << QStringList{"5 180 10 70 72"};
    // The header is printed before its rows are read, so its text has to be filled in later, with
    // 10 + 20 = 30 and 30 + 50 + 70 = 150.
    QTest::newRow("group total in its header, evaluated at group end")
        << "GH"
        << "[GrpSum]"
        << "group" << false << QStringList{"30", "150"};
    // Same sums as in the footer: 10 + 20 + 30 = 60 and 50 + 70 = 120.
    QTest::newRow("page total in the page header, evaluated at page end")
        << "PH"
        << "[PageSum]"
        << "page" << false << QStringList{"60", "120"};
    // The page header is printed on both pages, and each copy gets the final total.
    QTest::newRow("report total in the first page header") << "PH"
                                                           << "[Sum]"
                                                           << "report" << false << QStringList{"180", "180"};
    // The number of pages is known only at the end, yet the probe needs no special evaluation time
    // for it.
    QTest::newRow("total pages on every page") << "PF"
                                               << "[Page]/[TotalPages]"
                                               << "" << false << QStringList{"1/2", "2/2"};
    // Minimum, maximum and averages have no value to work on here and must still print 0, without
    // an error.
    QTest::newRow("empty data set: every aggregate 0") << "S"
                                                       << "[Cnt] [Sum] [Min] [Max] [Avg] [RunAvg] [GrpAvg]"
                                                       << "" << true << QStringList{"0 0 0 0 0 0 0"};
    // A report without rows still prints one page with its footer.
    QTest::newRow("empty data set: one page") << "PF"
                                              << "[Page]/[TotalPages] [PageSum]"
                                              << "" << true << QStringList{"1/1 0"};
}

// Puts one probe into a fresh copy of the template, fills it and compares what the probe printed.
void TestReportAggregates::values()
{
    QFETCH(QString, bandName);
    QFETCH(QString, content);
    QFETCH(QString, evaluate);
    QFETCH(bool, empty);
    QFETCH(QStringList, expected);

    ReportTemplate t = groupedReport();
    // A band name that matches nothing adds no probe, and the final comparison then fails because
    // no text is found.
    for (Band& b : t.bands)
        if (b.name == bandName) {
            // The probe is 50 high, no more than the lowest band, so it fits into each band
            // without needing extra height.
            ReportObject probe = text(QStringLiteral("Probe"), content, QRect(0, 0, 600, 50));
            probe.evaluate = evaluate == QLatin1String("group")    ? EvalTime::Group
                             : evaluate == QLatin1String("page")   ? EvalTime::Page
                             : evaluate == QLatin1String("report") ? EvalTime::Report
                                                                   : EvalTime::Now;
            b.objects << probe;
        }
    QVector<QVector<QVariant>> data;
    if (!empty)
        data = {{"A", 10}, {"A", 20}, {"B", 30}, {"B", 50}, {"B", 70}};
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("G"), QStringLiteral("V")}, data)}).fill();
    QVERIFY2(doc.errors.isEmpty(), qPrintable(errorTexts(doc).join(QLatin1Char('\n'))));
    // Pins the page break that the page sums rest on: "|" separates the pages, and d0 to d4 are
    // the rows numbered through the whole report.
    if (!empty)
        QCOMPARE(layout(doc), QStringLiteral("ph gh d0 d1 gf gh d2 pf | ph d3 d4 gf s pf"));
    QCOMPARE(textsOf(doc, QStringLiteral("Probe")), expected);
}

QTEST_MAIN(TestReportAggregates)
#include "tst_report_aggregates.moc"
