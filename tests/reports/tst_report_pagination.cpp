// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportBuilder.h"
#include "TestPlatform.h"
#include "report_engine/TextMeasurer.h"

#include <QBuffer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

using namespace testing;

// Where bands land: page breaks, the footer reserve, groups on new pages, keep-together, headers
// that never stay alone at a page's foot, grown texts and bands split across pages.
class TestReportPagination : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs pages() once for each row that pages_data() adds and pairs the two by name
    // alone, so renaming a test means renaming its _data function too. The other _data slots work
    // the same way.
    void pages_data();
    void pages();
    void grownTextPushesObjectsAndNextBand();
    void bandTallerThanPageSplitsAtLines();
    void oversizedBandsEndTheirPaging_data();
    void oversizedBandsEndTheirPaging();
    void pageHeaderReadsThePagesFirstRow();
    void designWiderThanItsPaperPrintsSmaller();
    void fontsHaveStandIns();
    void textThatDoesNotFitIsReported_data();
    void textThatDoesNotFitIsReported();
};

namespace {

// A page whose body is 1000 units (100 to 1100): header 100, footer 100, 800 left for data.
ReportTemplate smallPage(int dataHeight, const QString& grouping)
{
    // The tests pick bands by position: bands[0] is the page header, bands[1] the page footer and
    // bands[2] the data band, whose objects[0] is the text "G". Title and group bands come after
    // these three; a band inserted earlier would make the tests change the wrong one.
    ReportTemplate t;
    t.page.marginTop = 100;
    // Lengths are tenths of a millimetre, so 2970 is the height of A4. A bottom margin of 2970 -
    // 1100 = 1870 ends the body at 1100.
    t.page.marginBottom = 2970 - 1100;
    t.datasets << DatasetDef{QStringLiteral("D"), {QStringLiteral("G")}, {}};
    t.bands << band(BandKind::PageHeader, QStringLiteral("PH"), 100)
            << band(BandKind::PageFooter, QStringLiteral("PF"), 100);
    Band data = band(BandKind::Data, QStringLiteral("Data"), dataHeight,
                     {text(QStringLiteral("G"), QStringLiteral("[D.\"G\"]"), QRect(0, 0, 300, dataHeight))});
    data.dataset = QStringLiteral("D");
    t.bands << data;
    // grouping is searched for words rather than compared with a fixed list. Exactly "title" adds
    // a title band and no group; other non-empty strings create group G, and the words found in
    // them switch its options on. "group" matches no option, so it gives a plain group with a
    // header.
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

    // Header and footer take 200 of the 1000 units, so 800 / 200 = 4 rows fill page one to the
    // last unit. A limit that refused the exact fit would move d3 to page two.
    QTest::newRow("bands that exactly fit") << 200 << QString() << "AAAAAA"
                                            << "ph d0 d1 d2 d3 pf | ph d4 d5 pf";
    // 4 x 201 would fit above the footer's place but not above its reserve.
    QTest::newRow("footer space reserved") << 201 << QString() << "AAAAAA"
                                           << "ph d0 d1 d2 pf | ph d3 d4 d5 pf";
    QTest::newRow("no rows") << 100 << QString() << ""
                             << "ph pf";
    // Page one holds title 100, header 100, three rows 600 and footer 100, together 900; a fourth
    // row would make 1100. Page two has no title, so four rows fill it exactly.
    QTest::newRow("report title before the first page header only") << 200 << "title"
                                                                    << "AAAAAAA"
                                                                    << "t ph d0 d1 d2 pf | ph d3 d4 d5 d6 pf";
    // The break before a group must not act on the first one, or group A would leave an empty page
    // in front of it.
    QTest::newRow("new page per group, first on the fresh page") << 100 << "newPage"
                                                                 << "AAB"
                                                                 << "ph gh d0 d1 pf | ph gh d2 pf";
    // Header, group header and d0 to d5 use 800 of the 900 units above the footer. The header of
    // group B would just fit in the last 100, but d6 under it would not, so both move.
    QTest::newRow("group header moves with its first row") << 100 << "group"
                                                           << "AAAAAABB"
                                                           << "ph gh d0 d1 d2 d3 d4 d5 pf | ph gh d6 d7 pf";
    // Page one is used up to the last unit: header 100, group A with its header and footer 600,
    // then the header of B and d4 for another 200. The next case has the same rows and differs
    // only in keepTogether.
    QTest::newRow("without keep-together a group breaks") << 100 << "footer"
                                                          << "AAAABBB"
                                                          << "ph gh d0 d1 d2 d3 gf gh d4 pf | ph d5 d6 gf pf";
    // Group A ends with 200 units free, while B needs 100 + 3 x 100 + 100 = 500. It fits on a
    // fresh page, so the whole group moves there.
    QTest::newRow("keep-together moves the group once") << 100 << "footer keepTogether"
                                                        << "AAAABBB"
                                                        << "ph gh d0 d1 d2 d3 gf pf | ph gh d4 d5 d6 gf pf";
    // Group B needs 100 + 9 x 100 + 100 = 1100 units and a page offers 800 between header and
    // footer. Moving it would not keep it whole, so it starts right under group A and breaks after
    // d4.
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
    // Each letter becomes a row with one value, so equal neighbours form a group. The empty string
    // of the "no rows" case leaves data empty.
    for (QChar k : keys)
        data.append({QString(k)});
    const ReportTemplate t = smallPage(dataHeight, grouping);
    const ReportDocument doc = ReportFiller(t, {rows({QStringLiteral("G")}, data)}).fill();
    QVERIFY2(doc.errors.isEmpty(), qPrintable(errorTexts(doc).join(QLatin1Char('\n'))));
    // layout() gives the bands in page order, with " | " between pages and the data rows numbered
    // through the whole document, so one comparison shows a lost, doubled or misplaced band.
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
    // "Below" starts at 60, where the memo's designed box ends, and must move down when the memo
    // grows. "Side" shares the memo's top and has stretch set, so it must become taller instead.
    data.objects << text(QStringLiteral("Below"), QStringLiteral("below"), QRect(0, 60, 300, 40)) << cell;
    data.height = 100;
    const QString longText =
        QStringLiteral("bir iki üç dört beş altı yedi sekiz dokuz on on bir on iki on üç");
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("G")}, {{longText}, {QStringLiteral("kısa")}})}).fill();

    const auto& items = doc.pages[0].items;
    // Finds the nth primitive of an object on the first page, counting from 0. nth goes down only
    // on a name match because && stops early. With no match an empty Primitive comes back, so the
    // comparisons after it fail rather than crash.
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
    // runs[0] is the page header, so runs[1] and runs[2] are the two data rows. The second must
    // begin at the grown bottom of the first, not at its designed 100 units.
    QCOMPARE(doc.runs[2].top, doc.runs[1].top + doc.runs[1].height);
    // The skip comes after the checks of growth and position, which do not depend on the font's
    // exact line height, so those still run under Wine.
    if (runningUnderWine())
        QSKIP("Wine has no Arial: its stand-in's single line is taller than the designed row");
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
    // Sixty numbered lines are more than two pages can hold, so the row needs at least one page
    // that contains nothing but a middle piece. The numbers make a lost or repeated line visible.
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
            // Gathers the lines of the tall row from all its pieces in page order. The short row
            // has the same object name and is told apart by its text.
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
    // runs[2] follows the page header and the short row, so it is the first piece of the tall one.
    // Pages and rows both count from 0: page 0 is the first page, row 1 the second record.
    QCOMPARE(doc.runs[2].row, 1);
}

void TestReportPagination::oversizedBandsEndTheirPaging_data()
{
    // A band that can never fit is clipped once; none of these may page for ever.
    QTest::addColumn<int>("headerHeight");
    QTest::addColumn<int>("footerHeight");
    QTest::addColumn<QString>("tallObject"); // "", "picture" or "turned"
    QTest::newRow("page header as tall as the body") << 900 << 100 << "";
    QTest::newRow("header and footer leave no room") << 600 << 500 << "";
    // 898 + 100 leaves 2 of the 1000 units: there is room, but less than any line of text needs.
    // The two cases before it leave nothing, or less than nothing.
    QTest::newRow("header leaves 0.2 mm") << 898 << 100 << "";
    QTest::newRow("picture taller than the page, below the band's top") << 100 << 100 << "picture";
    QTest::newRow("turned text taller than the page") << 100 << 100 << "turned";
    QTest::newRow("text a hundred kilometres tall") << 100 << 100 << "huge";
}

void TestReportPagination::oversizedBandsEndTheirPaging()
{
    QFETCH(int, headerHeight);
    QFETCH(int, footerHeight);
    QFETCH(QString, tallObject);
    ReportTemplate t = smallPage(200, QString());
    t.bands[0].height = headerHeight;
    t.bands[1].height = footerHeight;
    Band& data = t.bands[2];
    if (!tallObject.isEmpty()) {
        ReportObject tall =
            text(QStringLiteral("Tall"), QStringLiteral("dikey yazı"), QRect(400, 50, 100, 3000));
        if (tallObject == QLatin1String("picture")) {
            QImage img(20, 20, QImage::Format_RGB32);
            img.fill(Qt::darkRed);
            QBuffer buffer(&tall.picture);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
            tall.kind = ObjectKind::Picture;
            tall.scale = PictureScale::Stretch;
        } else if (tallObject == QLatin1String("turned")) {
            tall.rotation = 90;
        } else {
            // 1000000000 tenths of a millimetre are 100 km. With the top of 50 the band becomes
            // 1000000050 high, still within a 32-bit int; a much larger height would overflow.
            tall.geometry.setHeight(1000000000);
            tall.wordWrap = true;
        }
        data.objects << tall;
        // QRect::bottom() is top + height - 1, so the 1 is added back: an object at 50 with height
        // 3000 gives a band of 3050.
        data.height = tall.geometry.bottom() + 1;
    }
    QVector<QVector<QVariant>> values;
    for (int i = 0; i < 5; ++i)
        values.append({QString(QChar(u'A' + i))});
    const ReportDocument doc = ReportFiller(t, {rows({QStringLiteral("G")}, values)}).fill();
    // Five rows may take 2 x 5 + 1 = 11 pages, or 5 x 201 = 1005 when each holds the huge text.
    // The bound is deliberately loose: it proves that paging ends, not where the bands land.
    const int bound = tallObject == QLatin1String("huge") ? 5 * 201 : 2 * int(values.size()) + 1;
    QVERIFY2(doc.pageCount() <= bound, qPrintable(QString::number(doc.pageCount())));
    // Header and footer may together be taller than the body, as with 600 + 500 = 1100; the other
    // bands may then reach 100 units lower. The footer itself is left out of the check.
    for (const DocPage& page : doc.pages)
        for (const Primitive& p : page.items)
            if (p.object != QLatin1String("PF"))
                QVERIFY2(p.rect.bottom() <= 1100.01 + std::max(0, headerHeight + footerHeight - 1000),
                         qPrintable(p.object));
}

void TestReportPagination::pageHeaderReadsThePagesFirstRow()
{
    // Keep-together groups are filled before they are placed: the header of the page they move
    // to still reads the first row on it.
    ReportTemplate t = smallPage(100, QStringLiteral("footer keepTogether"));
    t.datasets[0].fields << QStringLiteral("N");
    t.bands[0].objects << text(QStringLiteral("First"), QStringLiteral("[D.\"N\"]"), QRect(0, 0, 300, 50));
    QVector<QVector<QVariant>> values;
    const QString keys = QStringLiteral("AAAABBB");
    // N counts the rows from 1, so the value printed in a page header names the row it was read
    // from. The values must follow the order of the field names, G and then N.
    for (int i = 0; i < keys.size(); ++i)
        values.append({QString(keys[i]), i + 1});
    const ReportDocument doc =
        ReportFiller(t, {rows({QStringLiteral("G"), QStringLiteral("N")}, values)}).fill();
    QCOMPARE(layout(doc), QStringLiteral("ph gh d0 d1 d2 d3 gf pf | ph gh d4 d5 d6 gf pf"));
    // Page two begins with d4, the fifth row, so its header must print 5. A header evaluated while
    // the group was being filled could show a later row such as 7.
    QCOMPARE(textsOf(doc, QStringLiteral("First")), (QStringList{"1", "5"}));
}

// A text wider or taller than its object is reported with its page, unless the object wraps and
// grows, or shrinks its font until the text fits; the fitted text keeps every character.
void TestReportPagination::textThatDoesNotFitIsReported_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("grow");
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("smaller");
    const QString name = QStringLiteral("GÜLŞEN İPEKÇİÇEK ÖZDEMİRCİOĞULLARI");
    const QString longer = QString(name + QLatin1Char(' ')).repeated(4).trimmed();
    QTest::newRow("fits") << QStringLiteral("ALİ") << false << false << false << false << false;
    QTest::newRow("too wide") << name << false << false << false << true << false;
    QTest::newRow("too wide, shrinks") << name << false << false << true << false << true;
    // Shrinking has a limit: here the font gets smaller and the text is still too wide, so both
    // reported and smaller are expected.
    QTest::newRow("far too wide, shrinks") << longer << false << false << true << true << true;
    QTest::newRow("wraps, too tall") << longer << true << false << false << true << false;
    QTest::newRow("wraps and grows") << longer << true << true << false << false << false;
    QTest::newRow("wraps and shrinks")
        << name + QLatin1Char(' ') + name << true << false << true << false << true;
}

void TestReportPagination::textThatDoesNotFitIsReported()
{
    QFETCH(QString, content);
    QFETCH(bool, wrap);
    QFETCH(bool, grow);
    QFETCH(bool, shrink);
    QFETCH(bool, reported);
    QFETCH(bool, smaller);
    ReportTemplate t = smallPage(60, QString());
    ReportObject& cell = t.bands[2].objects[0];
    cell.geometry = QRect(0, 0, 400, 60); // 40 mm by 6 mm
    cell.font.size = 10;
    cell.wordWrap = wrap;
    cell.grow = grow;
    cell.shrink = shrink;
    const ReportDocument doc = ReportFiller(t, {rows({QStringLiteral("G")}, {{content}})}).fill();
    const QVector<TextOverflow> overflows = doc.overflowingTexts();
    // An overflow names the object and its page counted from 1, unlike doc.pages, which is indexed
    // from 0.
    QCOMPARE(overflows.isEmpty(), !reported);
    if (reported)
        QCOMPARE(overflows.first(), (TextOverflow{QStringLiteral("G"), 1}));
    for (const Primitive& p : doc.pages[0].items)
        if (p.object == u"G") {
            QCOMPARE(p.font.pointSizeF() < 10, smaller);
            // Wrapping drops the space at each line break, so wrapped lines are joined with a
            // space to get the content back. Unwrapped text is a single line and joins with
            // nothing. This also holds for texts reported as too large: none is cut short in the
            // document.
            QCOMPARE(p.lines.join(wrap ? QStringLiteral(" ") : QString()), content);
        }
}

// An A4 design on A5 paper: the page keeps the paper's size and margins, and everything on it
// shrinks by one factor, its texts in the lines they were broken into at the design's size.
void TestReportPagination::designWiderThanItsPaperPrintsSmaller()
{
    ReportTemplate t = smallPage(60, QString());
    t.page.marginBottom = 100; // the page's whole height for the rows
    ReportObject& cell = t.bands[2].objects[0];
    cell.geometry = QRect(0, 0, 1900, 60); // A4's printable width
    cell.font.size = 10;
    const QVector<QVector<QVariant>> values{{QStringLiteral("ÇOK UZUN BİR SATIR")},
                                            {QStringLiteral("İKİNCİ")}};
    const ReportDocument onA4 = ReportFiller(t, {rows({QStringLiteral("G")}, values)}).fill();
    t.page.paperWidth = 1480;
    t.page.paperHeight = 2100;
    const ReportDocument onA5 = ReportFiller(t, {rows({QStringLiteral("G")}, values)}).fill();
    QCOMPARE(onA5.pages[0].size, QSizeF(1480, 2100));
    // A5 is 1480 wide and has 1280 left between margins of 100, for a design of 1900: the factor
    // is about 0.674. The 10 point font must then print at about 6.7 points.
    const qreal factor = (1480.0 - 200) / 1900;
    const auto find = [](const ReportDocument& doc) {
        for (const Primitive& p : doc.pages[0].items)
            if (p.object == u"G")
                return p;
        return Primitive();
    };
    const Primitive big = find(onA4), small = find(onA5);
    QVERIFY(small.rect.right() <= 1480 - 100 + 0.5);
    QVERIFY(qAbs(small.rect.width() - big.rect.width() * factor) < 2);
    QVERIFY(qAbs(small.font.pointSizeF() - 10 * factor) < 0.1);
    // Breaking the text again at the smaller size could give other lines because glyph widths do
    // not scale evenly, so the lines must be those of the A4 run.
    QCOMPARE(small.lines, big.lines);
    QVERIFY(onA5.overflowingTexts().isEmpty());
}

// A design's fonts print in a font that exists: Courier New in a fixed-pitch one (its ruler and
// letters stay in columns), Arial in a sans-serif one of its stand-ins.
void TestReportPagination::fontsHaveStandIns()
{
    report::FontStyle mono;
    mono.family = QStringLiteral("Courier New");
    // QFontInfo describes the font the system really picked, while the QFont itself only repeats
    // what was asked for.
    const QFontInfo monoInfo(report::TextMeasurer::fontOf(mono));
    QVERIFY2(monoInfo.fixedPitch(), qPrintable(monoInfo.family()));
    report::FontStyle sans;
    sans.family = QStringLiteral("Arial");
    const QFontInfo sansInfo(report::TextMeasurer::fontOf(sans));
    QVERIFY2(!sansInfo.fixedPitch(), qPrintable(sansInfo.family()));
    // The font picked must be one of the families fontOf() lists, so an arbitrary fallback of the
    // system fails. Case is ignored because systems may spell family names differently.
    QVERIFY2(report::TextMeasurer::fontOf(sans).families().contains(sansInfo.family(), Qt::CaseInsensitive),
             qPrintable(sansInfo.family()));
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below it; without that the test does not link.
QTEST_MAIN(TestReportPagination)
#include "tst_report_pagination.moc"
