#include "ReportBuilder.h"

#include <QGuiApplication>
#include <QtTest>

using namespace testing;

// Where bands land: page breaks, the footer reserve, groups on new pages, keep-together, headers
// that never stay alone at a page's foot, grown texts and bands split across pages.
class TestReportPagination : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void grownTextPushesObjectsAndNextBand();
    void bandTallerThanPageSplitsAtLines();
};

namespace {

// A page whose body is 1000 units (100 to 1100): header 100, footer 100, 800 left for data.
ReportTemplate smallPage(int dataHeight, const QString& grouping)
{
    ReportTemplate t;
    t.page.marginTop = 100;
    t.page.marginBottom = 2970 - 1100;
    t.datasets << DatasetDef{QStringLiteral("D"), {QStringLiteral("G")}, {}};
    t.bands << band(BandKind::PageHeader, QStringLiteral("PH"), 100)
            << band(BandKind::PageFooter, QStringLiteral("PF"), 100);
    Band data = band(BandKind::Data, QStringLiteral("Data"), dataHeight,
                     {text(QStringLiteral("G"), QStringLiteral("[D.\"G\"]"), QRect(0, 0, 300, dataHeight))});
    data.dataset = QStringLiteral("D");
    t.bands << data;
    if (grouping == QLatin1String("title")) {
        t.bands << band(BandKind::ReportTitle, QStringLiteral("T"), 100);
    } else if (!grouping.isEmpty()) {
        Group g;
        g.name = QStringLiteral("G");
        g.key = QStringLiteral("D.\"G\"");
        g.newPage = grouping.contains(QLatin1String("newPage"));
        g.keepTogether = grouping.contains(QLatin1String("keepTogether"));
        g.reprintHeader = grouping.contains(QLatin1String("reprint"));
        t.groups << g;
        Band gh = band(BandKind::GroupHeader, QStringLiteral("GH"), 100);
        gh.group = g.name;
        t.bands << gh;
        if (grouping.contains(QLatin1String("footer"))) {
            Band gf = band(BandKind::GroupFooter, QStringLiteral("GF"), 100);
            gf.group = g.name;
            t.bands << gf;
        }
    }
    return t;
}

} // namespace

void TestReportPagination::pages_data()
{
    QTest::addColumn<int>("dataHeight");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("keys"); // one letter per row
    QTest::addColumn<QString>("expected");

    QTest::newRow("bands that exactly fit") << 200 << QString() << "AAAAAA"
                                            << "ph d0 d1 d2 d3 pf | ph d4 d5 pf";
    // 4 x 201 would fit above the footer's place but not above its reserve.
    QTest::newRow("footer space reserved") << 201 << QString() << "AAAAAA"
                                           << "ph d0 d1 d2 pf | ph d3 d4 d5 pf";
    QTest::newRow("no rows") << 100 << QString() << ""
                             << "ph pf";
    QTest::newRow("report title before the first page header only") << 200 << "title"
                                                                    << "AAAAAAA"
                                                                    << "t ph d0 d1 d2 pf | ph d3 d4 d5 d6 pf";
    QTest::newRow("new page per group, first on the fresh page") << 100 << "newPage"
                                                                 << "AAB"
                                                                 << "ph gh d0 d1 pf | ph gh d2 pf";
    QTest::newRow("group header moves with its first row") << 100 << "group"
                                                           << "AAAAAABB"
                                                           << "ph gh d0 d1 d2 d3 d4 d5 pf | ph gh d6 d7 pf";
    QTest::newRow("without keep-together a group breaks") << 100 << "footer"
                                                          << "AAAABBB"
                                                          << "ph gh d0 d1 d2 d3 gf gh d4 pf | ph d5 d6 gf pf";
    QTest::newRow("keep-together moves the group once") << 100 << "footer keepTogether"
                                                        << "AAAABBB"
                                                        << "ph gh d0 d1 d2 d3 gf pf | ph gh d4 d5 d6 gf pf";
    QTest::newRow("keep-together group longer than a page flows")
        << 100 << "footer keepTogether"
        << "ABBBBBBBBB"
        << "ph gh d0 gf gh d1 d2 d3 d4 pf | ph d5 d6 d7 d8 d9 gf pf";
    QTest::newRow("group header reprinted on the next page")
        << 100 << "reprint"
        << "AAAAAAAAAA"
        << "ph gh d0 d1 d2 d3 d4 d5 d6 pf | ph gh d7 d8 d9 pf";
}

void TestReportPagination::pages()
{
    QFETCH(int, dataHeight);
    QFETCH(QString, grouping);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QVector<QVector<QVariant>> data;
    for (QChar k : keys)
        data.append({QString(k)});
    const ReportTemplate t = smallPage(dataHeight, grouping);
    const ReportDocument doc = ReportFiller(t, {rows({QStringLiteral("G")}, data)}).fill();
    QVERIFY2(doc.errors.isEmpty(), qPrintable(errorTexts(doc).join(QLatin1Char('\n'))));
    QCOMPARE(layout(doc), expected);
    // Nothing is drawn into the footer's place.
    for (const DocPage& page : doc.pages)
        for (const Primitive& p : page.items)
            QVERIFY(p.rect.bottom() <= 1100.01);
}

void TestReportPagination::grownTextPushesObjectsAndNextBand()
{
    ReportTemplate t = smallPage(60, QString());
    Band& data = t.bands[2];
    ReportObject& memo = data.objects[0];
    memo.wordWrap = true;
    memo.grow = true;
    memo.geometry = QRect(0, 0, 300, 60);
    ReportObject cell = text(QStringLiteral("Side"), QStringLiteral("x"), QRect(300, 0, 200, 60));
    cell.stretch = true;
    data.objects << text(QStringLiteral("Below"), QStringLiteral("below"), QRect(0, 60, 300, 40)) << cell;
    data.height = 100;
    const QString longText =
        QStringLiteral("bir iki üç dört beş altı yedi sekiz dokuz on on bir on iki on üç");
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("G")}, {{longText}, {QStringLiteral("kısa")}})}).fill();

    const auto& items = doc.pages[0].items;
    auto find = [&](const QString& name, int nth) {
        for (const Primitive& p : items)
            if (p.object == name && nth-- == 0)
                return p;
        return Primitive();
    };
    const Primitive grown = find(QStringLiteral("G"), 0);
    QVERIFY(grown.lines.size() >= 3);
    QVERIFY(grown.rect.height() > 60);
    const Primitive below = find(QStringLiteral("Below"), 0);
    QCOMPARE(below.rect.top(), grown.rect.bottom()); // shifted by exactly the growth
    const Primitive side = find(QStringLiteral("Side"), 0);
    QCOMPARE(side.rect.top(), grown.rect.top());       // beside it: not shifted...
    QCOMPARE(side.rect.bottom(), grown.rect.bottom()); // ...but as tall as the grown line
    // The next row starts under the grown one, and a short row keeps its designed height.
    QCOMPARE(doc.runs[1].height, below.rect.bottom() - doc.runs[1].top);
    QCOMPARE(doc.runs[2].top, doc.runs[1].top + doc.runs[1].height);
    QCOMPARE(doc.runs[2].height, 100.0);
    QCOMPARE(find(QStringLiteral("G"), 1).rect.top(), doc.runs[2].top);
}

void TestReportPagination::bandTallerThanPageSplitsAtLines()
{
    ReportTemplate t = smallPage(60, QString());
    Band& data = t.bands[2];
    data.objects[0].wordWrap = true;
    data.objects[0].grow = true;
    data.objects[0].frameSides = 15;
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("satır %1").arg(i);
    const ReportDocument doc =
        ReportFiller(
            t, {rows({QStringLiteral("G")}, {{QStringLiteral("önce")}, {lines.join(QLatin1Char('\n'))}})})
            .fill();
    QVERIFY(doc.pageCount() >= 3);
    QStringList printed;
    for (const DocPage& page : doc.pages)
        for (const Primitive& p : page.items) {
            QVERIFY(p.rect.bottom() <= 1100.01);
            if (p.object == QLatin1String("G") && p.text() != QStringLiteral("önce")) {
                printed += p.lines;
                // Whole lines only: the piece's box holds its lines.
                QVERIFY2(p.lines.size() * p.lineHeight <= p.rect.height() + 0.01,
                         qPrintable(QStringLiteral("%1 lines of %2 in %3")
                                        .arg(p.lines.size())
                                        .arg(p.lineHeight)
                                        .arg(p.rect.height())));
            }
        }
    QCOMPARE(printed.join(QLatin1Char(',')), lines.join(QLatin1Char(','))); // every line once, in order
    // The first piece starts on page 1 under the short row rather than on a fresh page.
    QCOMPARE(doc.runs[2].page, 0);
    QCOMPARE(doc.runs[2].row, 1);
}

QTEST_MAIN(TestReportPagination)
#include "tst_report_pagination.moc"
