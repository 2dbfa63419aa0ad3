// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The ranking list and the two comparison reports.

#include "BuiltInReports.h"
#include "ReportLayoutKit.h"

using namespace ReportLayoutKit;

namespace BuiltInReports {

namespace {

// Assembles three report layouts as plain ReportTemplate values; no result row is read here. Each
// layout starts from base(), then lists its columns once, and the headings, the row cells and the
// averages line are all placed by that one list, so they stay under each other. Texts carry
// bracketed expressions over dataset fields and variables, so a name inside brackets has to match
// the variable or field it refers to. Coordinates share one scale on which the layouts are 1900
// wide.
ReportTemplate base(const QString& name)
{
    ReportTemplate t;
    t.name = name;
    t.datasets = commonDatasets();
    return t;
}

// The exam's name on the left, its date and code on the right.
QVector<ReportObject> examBlock(int top)
{
    // Built ahead of the list because its format has to be set first. The block is two rows of 45
    // tall: with top 130 it ends at 220, just clear of the ranking list's headings at 230.
    ReportObject date =
        text(QStringLiteral("SinavTar"), QStringLiteral("Sınav Tarihi : [Sınav Tanımları.\"SinavTar\"]"),
             QRect(1350, top, 550, 45));
    date.format = dateFormat();
    return {text(QStringLiteral("SinavAdi"), QStringLiteral("Sınav Adı     : [Sınav Tanımları.\"SinavAdi\"]"),
                 QRect(0, top, 1300, 45), 9, true),
            date,
            text(QStringLiteral("SinavKd"), QStringLiteral("Sınav Kodu  : [Sınav Tanımları.\"SinavKd\"]"),
                 QRect(1350, top + 45, 550, 45))};
}

// "Sayfa 1 / 3" at the foot of every page, with the school's name.
Band pageFooter()
{
    return band(BandKind::PageFooter, QStringLiteral("SayfaAlti"), 60,
                {text(QStringLiteral("Okul"), QStringLiteral("[ayar.\"OKUL\"]"), QRect(0, 15, 1400, 40), 7.5),
                 text(QStringLiteral("SayfaNo"), QStringLiteral("Sayfa [Page] / [TotalPages]"),
                      QRect(1400, 15, 500, 40), 7.5, false, Qt::AlignRight | Qt::AlignVCenter)});
}

// A footer line of averages: "Ortalamalar :" ending where `labelEnd` is, then values under columns.
QVector<ReportObject> averagesLine(const QVector<Column>& columns, const QHash<QString, QString>& values,
                                   int top, int labelEnd)
{
    // The label box is 300 wide and ends at labelEnd, so a labelEnd below 300 would push it off
    // the left edge. With 1030 it runs from 730 to 1030.
    QVector<ReportObject> out{text(QStringLiteral("Ortalamalar"), QStringLiteral("Ortalamalar :"),
                                   QRect(labelEnd - 300, top, 300, 50), 8.5, true,
                                   Qt::AlignRight | Qt::AlignVCenter)};
    int x = 0;
    for (const Column& c : columns) {
        // Values are matched by the column's name, not its heading; a value whose name fits no
        // column is dropped without notice.
        if (values.contains(c.name)) {
            ReportObject o = text(QStringLiteral("Ort") + c.name, values.value(c.name),
                                  QRect(x, top, c.width, 50), 8, true, Qt::AlignCenter);
            o.format = twoDecimals();
            o.frameSides = 15;
            o.background = QColor(0xf2, 0xf2, 0xf2);
            out << o;
        }
        // Moves on for columns without a value too, which is what keeps each average under its own
        // column.
        x += c.width;
    }
    return out;
}

// Adds up the widths before the named column. In the ranking list "D" gives 80 + 130 + 480 + 250 +
// 110 = 1050. A name that is not found gives the full width of all columns, and an empty list
// gives 0.
int leftOf(const QVector<Column>& columns, const QString& name)
{
    int x = 0;
    for (const Column& c : columns) {
        if (c.name == name)
            return x;
        x += c.width;
    }
    return x;
}

} // namespace

// "Sorgu" declares no fields because its columns change with the report: the ranking list reads D
// and Puan from it, the exam comparison Dogru and SoruSay. The dataset names are the ones the
// expressions use, Turkish letters and spaces included, so renaming one here breaks every text
// that refers to it.
QVector<DatasetDef> commonDatasets()
{
    return {
        {QStringLiteral("Sorgu"), {}, {}},
        {QStringLiteral("Sınav Tanımları"),
         {"SinavKd", "SinavAdi", "REF", "SinavTar", "Ders", "CevapA", "CevapB", "CevapC", "CevapD", "MaxPuan",
          "DY", "OptikForm", "OptikFormS"},
         {}},
        {QStringLiteral("Ogrenci Bilgileri"),
         {"OgrNo", "Ad", "Soyad", "REF", "Sinif", "Sube", "Tel1", "CepTel", "VeliAdi", "VeliTel", "Adres1",
          "Adres2", "Adres3", "RESIMJPG", "TCkimlik"},
         {}},
        {QStringLiteral("ayar"),
         {"OKUL",     "OGRETMEN", "Sinif",   "Sube",    "MinOkuma", "Ciftark", "OgrKayit",
          "Sesuyari", "kotu",     "orta",    "iyi",     "pekiyi",   "Sehir",   "ilce",
          "CepTel",   "GSMTel",   "EPosta1", "Eposta2", "Adres1",   "Logo"},
         {}},
    };
}

// The layout sorts nothing and has no groups: the first column is only the line counter, so the
// ranking shown is the order in which the prepared rows arrive.
ReportTemplate rankingList()
{
    ReportTemplate t = base(QStringLiteral("Genel Derece Listesi"));
    // The widths add up to 1900, so widening one column means narrowing another. The last column
    // is the distance from 71 percent: a Yuzde of 80 prints 9, one of 65 prints -6.
    const QVector<Column> columns{
        {QStringLiteral("SN"), QStringLiteral("S.N."), QStringLiteral("[Line]"), 80},
        {QStringLiteral("OgrNo"), QStringLiteral("Öğr. No"), queryFieldText("OgrNo"), 130, false,
         Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("AdSoyad"), QStringLiteral("Ad Soyad"),
         queryFieldText("Ad") + QLatin1Char(' ') + queryFieldText("Soyad"), 480, false,
         Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("SinifSube"), QStringLiteral("Sınıf / Şube"),
         queryFieldText("Sinif") + QStringLiteral(" / ") + queryFieldText("Sube"), 250},
        {QStringLiteral("SS"), QStringLiteral("Soru Say."), queryFieldText("SS"), 110},
        {QStringLiteral("D"), QStringLiteral("Doğru"), queryFieldText("D"), 120, true},
        {QStringLiteral("Y"), QStringLiteral("Yanlış"), queryFieldText("Y"), 120, true},
        {QStringLiteral("N"), QStringLiteral("Net"), queryFieldText("N"), 120, true},
        {QStringLiteral("Puan"), QStringLiteral("Puan"), queryFieldText("Puan"), 150, true},
        {QStringLiteral("Yuzde"), QStringLiteral("Yüzde"), QStringLiteral("% ") + queryFieldText("Yuzde"),
         170, true},
        {QStringLiteral("Hedef"), QStringLiteral("Hedef %71"),
         QStringLiteral("% [") + queryField("Yuzde") + QStringLiteral(" - 71]"), 170, true},
    };
    // The titles start at 410 to leave the left side to the logo, and end at 115, above the exam
    // block at 130.
    QVector<ReportObject> header{
        logo(),
        title(QStringLiteral("Baslik1"),
              queryFieldText("Sinif") + QStringLiteral(" / ") + queryFieldText("Sube") +
                  QStringLiteral(" SINIFI [UpperCase(") + queryField("Ders") + QStringLiteral(")] DERSİ "),
              QRect(410, 0, 1490, 60)),
        title(QStringLiteral("Baslik2"), QStringLiteral("GENEL DERECE LİSTESİ"), QRect(410, 60, 1490, 55)),
    };
    // The headings start at 230 and the band ends at 300, which leaves them 70. Being in the page
    // header, they come back on every page.
    header << examBlock(130) << headings(columns, 230);
    t.bands << band(BandKind::PageHeader, QStringLiteral("SayfaBasligi"), 300, header);
    t.bands << band(BandKind::Data, QStringLiteral("Satir"), 45, cells(columns, 0, 45, false));
    // The summary texts pick these up by name, as in [OrtD] or [EnKucuk], so both spellings have
    // to change together. The count takes no field because it counts rows.
    t.variables << aggregate(QStringLiteral("Katilim"), AggregateKind::Count, {})
                << aggregate(QStringLiteral("OrtD"), AggregateKind::Avg, queryField("D"))
                << aggregate(QStringLiteral("OrtY"), AggregateKind::Avg, queryField("Y"))
                << aggregate(QStringLiteral("OrtN"), AggregateKind::Avg, queryField("N"))
                << aggregate(QStringLiteral("OrtPuan"), AggregateKind::Avg, queryField("Puan"))
                << aggregate(QStringLiteral("OrtYuzde"), AggregateKind::Avg, queryField("Yuzde"))
                << aggregate(QStringLiteral("EnKucuk"), AggregateKind::Min, queryField("Puan"))
                << aggregate(QStringLiteral("EnBuyuk"), AggregateKind::Max, queryField("Puan"));
    QVector<ReportObject> summary{text(QStringLiteral("Katilim"), QStringLiteral("Katılım [Katilim] Öğrenci"),
                                       QRect(0, 20, 700, 50), 8.5, true)};
    // The label ends 20 left of the "D" column, at 1050 - 20 = 1030, and so begins at 730, clear
    // of the attendance text that ends at 700.
    summary << averagesLine(columns,
                            {{QStringLiteral("D"), QStringLiteral("[OrtD]")},
                             {QStringLiteral("Y"), QStringLiteral("[OrtY]")},
                             {QStringLiteral("N"), QStringLiteral("[OrtN]")},
                             {QStringLiteral("Puan"), QStringLiteral("[OrtPuan]")},
                             {QStringLiteral("Yuzde"), QStringLiteral("% [OrtYuzde]")}},
                            20, leftOf(columns, QStringLiteral("D")) - 20);
    // Lowest and highest score share a second line below the averages: 90 + 50 = 140, inside the
    // band's 160.
    ReportObject least = text(QStringLiteral("EnKucukPuan"), QStringLiteral("En Küçük Puan   [EnKucuk]"),
                              QRect(700, 90, 600, 50), 8.5, true);
    ReportObject most = text(QStringLiteral("EnBuyukPuan"), QStringLiteral("En Büyük Puan   [EnBuyuk]"),
                             QRect(1300, 90, 600, 50), 8.5, true);
    least.format = most.format = twoDecimals();
    summary << least << most;
    t.bands << band(BandKind::ReportSummary, QStringLiteral("Ozet"), 160, summary) << pageFooter();
    return t;
}

// One line per exam, grouped by subject, with a bar for the score. The bar is a fixed object in
// the layout whose width the script sets again before each line is printed.
ReportTemplate examComparison()
{
    ReportTemplate t = base(QStringLiteral("Sınav Karşılaştırma"));
    constexpr int barCell = 400;
    // These widths add up to 1500; together with the bar's cell of 400 they fill the 1900 of the
    // page.
    const QVector<Column> columns{
        {QStringLiteral("SN"), QStringLiteral("S.N."), QStringLiteral("[Line]"), 80},
        {QStringLiteral("SinavTar"), QStringLiteral("Sınav Tarihi"), queryFieldText("SinavTar"), 170},
        {QStringLiteral("SinavKd"), QStringLiteral("Sınav Kodu"), queryFieldText("SinavKd"), 200, false,
         Qt::AlignCenter, true},
        {QStringLiteral("SinavAd"), QStringLiteral("Sınav Adı"), queryFieldText("SinavAd"), 430, false,
         Qt::AlignLeft | Qt::AlignVCenter, true},
        {QStringLiteral("SoruSay"), QStringLiteral("Soru Say."), queryFieldText("SoruSay"), 110,
         true}, // an average
        {QStringLiteral("Dogru"), QStringLiteral("Doğru"), queryFieldText("Dogru"), 120, true},
        {QStringLiteral("Yanlis"), QStringLiteral("Yanlış"), queryFieldText("Yanlis"), 120, true},
        {QStringLiteral("Net"), QStringLiteral("Net"), queryFieldText("Net"), 120, true},
        {QStringLiteral("Puan"), QStringLiteral("Puan"), queryFieldText("Puan"), 150, true},
    };
    // The script's barCell is not the cell's width but the longest bar, 400 - 30 = 370, which
    // leaves 15 free on either side.
    t.script = QStringLiteral("var barCell = %1;\n").arg(barCell - 30);
    // Holds titles only. The column headings sit in the group header instead, so they belong to a
    // subject and not to a page.
    t.bands << band(
        BandKind::PageHeader, QStringLiteral("SayfaBasligi"), 150,
        {logo(),
         title(QStringLiteral("Baslik1"), QStringLiteral("SINIFIN TÜM SINAV KARŞILAŞTIRMALARI"),
               QRect(410, 0, 1490, 60)),
         title(QStringLiteral("Baslik2"), QStringLiteral("DERS: [UpperCase(Sınav Tanımları.\"Ders\")]"),
               QRect(410, 60, 1490, 55))});
    t.groups << group(QStringLiteral("Ders"), queryField("Ders"), false, true);
    // Index 0 is the group added just above, the only one in this layout; its outline text is the
    // subject's name.
    t.groups[0].outline = QStringLiteral("[Sorgu.\"Ders\"]");
    QVector<ReportObject> heads = headings(columns, 20);
    // The bar has no field of its own and so is no column; its heading is placed by hand at the
    // same top, 20, as the others and against the right edge.
    ReportObject graph = text(QStringLiteral("BaslikGrafik"), QStringLiteral("Puan Grafiği"),
                              QRect(pageWidth - barCell, 20, barCell, 70), 7.5, true, Qt::AlignCenter);
    graph.frameSides = 15;
    graph.background = headingGrey;
    heads << graph;
    t.bands << band(BandKind::GroupHeader, QStringLiteral("DersBasligi"), 90, heads, QStringLiteral("Ders"));
    QVector<ReportObject> row = cells(columns, 0, 45, true);
    // Counts on the date being the second column. A column put in before it would take the date
    // format in its place.
    row[1].format = dateFormat();
    ReportObject cell = frame(QStringLiteral("GrafikHucre"), QRect(pageWidth - barCell, 0, barCell, 45));
    cell.frameWidth = 1;
    cell.frameColor = QColor(0x80, 0x80, 0x80);
    // Some cells of the row may wrap and make it taller; the frame has to follow them or it would
    // end short of its neighbours.
    cell.stretch = true;
    // The bar starts 15 inside its cell. Its name is how the script below reaches it, so the two
    // have to agree.
    row << cell << bar(QStringLiteral("Bar"), QRect(pageWidth - barCell + 15, 10, barCell - 30, 25));
    Band data = band(BandKind::Data, QStringLiteral("Satir"), 45, row);
    // The score is read as a share of 100 and capped there: 75 gives 277.5 of 370, while 120 gives
    // the full 370. Zero, a negative score and a missing one all fail the p > 0 test and give no
    // bar.
    data.beforePrint =
        QStringLiteral("var p = Sorgu.\"Puan\";\nBar.width = p > 0 ? Math.min(p, 100) / 100 * barCell : 0;");
    t.bands << data;
    // Reset with each subject, so a footer averages only the lines above it. Each exam's line
    // weighs the same, however many students stand behind it.
    t.variables << aggregate(QStringLiteral("OrtDogru"), AggregateKind::Avg, queryField("Dogru"),
                             ResetScope::Group, QStringLiteral("Ders"))
                << aggregate(QStringLiteral("OrtYanlis"), AggregateKind::Avg, queryField("Yanlis"),
                             ResetScope::Group, QStringLiteral("Ders"))
                << aggregate(QStringLiteral("OrtNet"), AggregateKind::Avg, queryField("Net"),
                             ResetScope::Group, QStringLiteral("Ders"))
                << aggregate(QStringLiteral("OrtPuan"), AggregateKind::Avg, queryField("Puan"),
                             ResetScope::Group, QStringLiteral("Ders"));
    // "Dogru" begins at 80 + 170 + 200 + 430 + 110 = 990, so the label ends at 970. The question
    // count gets no average, as it is not among the values.
    t.bands << band(BandKind::GroupFooter, QStringLiteral("DersAlti"), 70,
                    averagesLine(columns,
                                 {{QStringLiteral("Dogru"), QStringLiteral("[OrtDogru]")},
                                  {QStringLiteral("Yanlis"), QStringLiteral("[OrtYanlis]")},
                                  {QStringLiteral("Net"), QStringLiteral("[OrtNet]")},
                                  {QStringLiteral("Puan"), QStringLiteral("[OrtPuan]")}},
                                 0, leftOf(columns, QStringLiteral("Dogru")) - 20),
                    QStringLiteral("Ders"));
    t.bands << pageFooter();
    return t;
}

// Unlike the exam comparison this layout has no page header: logo, titles, the exam's line and the
// column headings are all in the group header, so each subject opens with a complete heading of
// its own.
ReportTemplate classComparison()
{
    ReportTemplate t = base(QStringLiteral("Sınıf Karşılaştırma"));
    constexpr int barCell = 420;
    // 1480 in all, which with the bar's cell of 420 makes 1900 again.
    const QVector<Column> columns{
        {QStringLiteral("SN"), QStringLiteral("S.N."), QStringLiteral("[Line]"), 80},
        {QStringLiteral("SinifSube"), QStringLiteral("SINIF / SUBE"),
         queryFieldText("Sinif") + QStringLiteral(" - ") + queryFieldText("Sube"), 180, false,
         Qt::AlignCenter, true},
        {QStringLiteral("SinavAd"), QStringLiteral("Sınav Adı"), queryFieldText("SinavAd"), 360, false,
         Qt::AlignLeft | Qt::AlignVCenter, true},
        {QStringLiteral("OgrSay"), QStringLiteral("ÖĞR Say."), queryFieldText("OgrSay"), 110},
        {QStringLiteral("SoruSay"), QStringLiteral("Soru Say."), queryFieldText("SoruSay"), 110,
         true}, // an average
        {QStringLiteral("Dogru"), QStringLiteral("Doğru"), queryFieldText("Dogru"), 120, true},
        {QStringLiteral("Yanlis"), QStringLiteral("Yanlış"), queryFieldText("Yanlis"), 120, true},
        {QStringLiteral("Net"), QStringLiteral("Net"), queryFieldText("Net"), 120, true},
        {QStringLiteral("Puan"), QStringLiteral("Puan"), queryFieldText("Puan"), 140, true},
        {QStringLiteral("Yuzde"), QStringLiteral("Yüzde"), queryFieldText("Yuzde"), 140, true},
    };
    // Brings in the barLength function that the data line calls; without it the bars could not be
    // sized.
    t.script = barScript();
    t.groups << group(QStringLiteral("Ders"), queryField("Ders"), true, true);
    QVector<ReportObject> head{
        logo(),
        title(QStringLiteral("Baslik1"), QStringLiteral("DERS: [UpperCase(Sınav Tanımları.\"Ders\")] DERSİ"),
              QRect(410, 0, 1490, 60)),
        title(QStringLiteral("Baslik2"), QStringLiteral("SINIF KARŞILAŞTIRMALARI"), QRect(410, 60, 1490, 55)),
        text(QStringLiteral("SinavKodu"),
             QStringLiteral("Sınav Kodu :") + queryFieldText("SinavKd") + QStringLiteral("  /  ") +
                 queryFieldText("SinavAd"),
             QRect(0, 140, 1900, 50), 9.5, true),
    };
    // Everything below 210 is taken by the titles and the exam's line, which ends at 190. The
    // headings fill 210 to 280, the height of the band.
    head << headings(columns, 210);
    ReportObject graph = text(QStringLiteral("BaslikGrafik"), QStringLiteral("Yüzde Grafiği"),
                              QRect(pageWidth - barCell, 210, barCell, 70), 7.5, true, Qt::AlignCenter);
    graph.frameSides = 15;
    graph.background = headingGrey;
    head << graph;
    t.bands << band(BandKind::GroupHeader, QStringLiteral("DersBasligi"), 280, head, QStringLiteral("Ders"));
    QVector<ReportObject> row = cells(columns, 0, 45, true);
    ReportObject cell = frame(QStringLiteral("GrafikHucre"), QRect(pageWidth - barCell, 0, barCell, 45));
    cell.frameWidth = 1;
    cell.frameColor = QColor(0x80, 0x80, 0x80);
    cell.stretch = true;
    // The width given here is only a starting value; beforePrint replaces it on each line.
    row << cell << bar(QStringLiteral("Bar"), QRect(pageWidth - barCell + 15, 10, 265, 25));
    Band data = band(BandKind::Data, QStringLiteral("Satir"), 45, row);
    // Measures the percentage against 100, where the exam comparison draws the score.
    data.beforePrint = QStringLiteral("Bar.width = barLength(Sorgu.\"Yuzde\", 100);");
    t.bands << data;
    // Builds the variables OrtDogru to OrtYuzde, the names the footer's texts below use. A field
    // added to that footer needs an entry here as well.
    for (const char* f : {"Dogru", "Yanlis", "Net", "Puan", "Yuzde"})
        t.variables << aggregate(QStringLiteral("Ort") + QLatin1String(f), AggregateKind::Avg, queryField(f),
                                 ResetScope::Group, QStringLiteral("Ders"));
    // The label ends at 840 - 20 = 820, the 840 being the widths of the five columns before
    // "Dogru".
    t.bands << band(BandKind::GroupFooter, QStringLiteral("DersAlti"), 70,
                    averagesLine(columns,
                                 {{QStringLiteral("Dogru"), QStringLiteral("[OrtDogru]")},
                                  {QStringLiteral("Yanlis"), QStringLiteral("[OrtYanlis]")},
                                  {QStringLiteral("Net"), QStringLiteral("[OrtNet]")},
                                  {QStringLiteral("Puan"), QStringLiteral("[OrtPuan]")},
                                  {QStringLiteral("Yuzde"), QStringLiteral("[OrtYuzde]")}},
                                 0, leftOf(columns, QStringLiteral("Dogru")) - 20),
                    QStringLiteral("Ders"));
    t.bands << pageFooter();
    return t;
}

} // namespace BuiltInReports
