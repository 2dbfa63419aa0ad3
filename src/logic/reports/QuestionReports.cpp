// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The question detail reports (one builder for the three blocks of positions) and the frequency
// report.

#include "BuiltInReports.h"
#include "ReportLayoutKit.h"

using namespace ReportLayoutKit;

namespace BuiltInReports {

namespace {

// Builds the templates of two reports: the student by question detail sheet and the question
// frequency table. Nothing is counted while building. Cells hold bracketed expressions, and bands
// hold beforePrint scripts that run when the report is printed. The detail report counts answers
// row by row in its own script, so its variables, cell names and script functions must agree on
// names such as D01. The frequency report takes finished totals from its Frekans dataset and
// derives only percentages and a bar width. In both, one shared set of column widths places
// headings and data, which keeps them aligned.
constexpr int landscapeWidth = 2770; // A4 landscape inside 10 mm margins
const QColor frameGrey{0x80, 0x80, 0x80};

// Pads to two digits, so 7 gives "07". The script has its own two() with the same result for these
// columns, and the names built on both sides must match for the counters and key cells to be
// found.
QString two(int j)
{
    return QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'));
}

// The common base of the table cells: centred text in a thin grey frame. Callers change alignment,
// format or font on the returned object before adding it to a band.
ReportObject cell(const QString& name, const QString& content, QRect geometry, double size, bool bold,
                  const QColor& background = {})
{
    ReportObject o = text(name, content, geometry, size, bold, Qt::AlignCenter);
    o.frameSides = 15;
    o.frameWidth = 1;
    o.frameColor = frameGrey;
    o.background = background;
    return o;
}

ReportObject heading(const QString& name, const QString& content, QRect geometry, double size = 7.5)
{
    ReportObject o = cell(name, content, geometry, size, true, headingGrey);
    o.wordWrap = true;
    return o;
}

// The exam's name, date and code stacked at the right of the title.
QVector<ReportObject> examLines(int left, int width)
{
    ReportObject date =
        text(QStringLiteral("SinavTar"), QStringLiteral("Sınav Tarihi : [Sınav Tanımları.\"SinavTar\"]"),
             QRect(left, 45, width, 40), 8.5);
    date.format = dateFormat();
    return {text(QStringLiteral("SinavAdi"), QStringLiteral("Sınav Adı     : [Sınav Tanımları.\"SinavAdi\"]"),
                 QRect(left, 0, width, 40), 8.5, true),
            date,
            text(QStringLiteral("SinavKd"), QStringLiteral("Sınav Kodu  : [Sınav Tanımları.\"SinavKd\"]"),
                 QRect(left, 90, width, 40), 8.5)};
}

// Takes the page width as a parameter because the landscape detail report and the frequency report
// share it. The page number gets the last 500 units and the school name the rest.
Band footer(int width)
{
    return band(
        BandKind::PageFooter, QStringLiteral("SayfaAlti"), 60,
        {text(QStringLiteral("Okul"), QStringLiteral("[ayar.\"OKUL\"]"), QRect(0, 15, width - 500, 40), 7.5),
         text(QStringLiteral("SayfaNo"), QStringLiteral("Sayfa [Page] / [TotalPages]"),
              QRect(width - 500, 15, 500, 40), 7.5, false, Qt::AlignRight | Qt::AlignVCenter)});
}

// The counting of the detail reports, in the template's script so that a stored design carries it:
// right, wrong and blank per column, the key letters of the page's first row, and the closing rule
// that a column every student left blank shows no blank count.
QString detailScript(int first, int columns)
{
    return QStringLiteral(
               "var G = this;\n"
               "var firstQuestion = %1, columns = %2;\n"
               "function two(j) { return j < 10 ? \"0\" + j : \"\" + j; }\n"
               "function charAt(s, p) { return s === null || s === undefined ? \"\" : String(s).charAt(p - "
               "1); }\n"
               "function isBlank(c) { return c.trim() === \"\"; }\n"
               "function countRow(answers, key) {\n"
               "    for (var j = 1; j <= columns; ++j) {\n"
               "        var p = firstQuestion + j - 1, a = charAt(answers, p), k = charAt(key, p).trim();\n"
               "        if (isBlank(a)) G[\"B\" + two(j)] += 1;\n"
               "        else if (k !== \"\") G[(a.trim() === k ? \"D\" : \"Y\") + two(j)] += 1;\n"
               "    }\n"
               "    Satirlar += 1;\n"
               "}\n"
               "function showKeys(key) {\n"
               "    for (var j = 1; j <= columns; ++j) G[\"Anahtar\" + two(j)].text = charAt(key, "
               "firstQuestion + j - 1);\n"
               "}\n"
               "function closeCounts() {\n"
               "    for (var j = 1; j <= columns; ++j) if (G[\"B\" + two(j)] === Satirlar) G[\"B\" + two(j)] "
               "= 0;\n"
               "}\n"
               "function count(v) { return v ? \"\" + v : \"\"; }\n"
               "function share(v) { return v && Satirlar ? (v * 100 / Satirlar).toFixed(2) : \"\"; }\n")
               .arg(first)
               .arg(columns) +
           QString();
}

// Where the columns of the detailed analysis lie: the question cells are narrow; the name takes
// what is left.
struct DetailColumns {
    DetailColumns(int firstQuestion, int questionColumns)
        : first(firstQuestion)
        , columns(questionColumns)
        , cellW(questionColumns >= 40 ? 40 : 60)
    {
    }
    int first;
    int columns;
    int cellW;
    int sn = 85, d = 90, y = 90, n = 110, pct = 110, graph = 200;
    // With 40 columns of 40 units the questions take 1600 and the other fixed columns 685, which
    // leaves 485 for the name. The questions then start at 570, the totals at 2170 and the graph
    // at 2570, and the graph's 200 units end exactly at 2770.
    int name = landscapeWidth - sn - columns * cellW - d - y - n - pct - graph;
    int qx0 = sn + name, totals = qx0 + columns * cellW, graphX = totals + d + y + n + pct;
};

// Page header: title block, exam at the right, then the two heading rows.
Band detailHeader(const DetailColumns& c)
{
    QVector<ReportObject> head{
        logo(),
        title(QStringLiteral("Baslik1"),
              queryFieldText("Sinif") + QStringLiteral(" / ") + queryFieldText("Sube") +
                  QStringLiteral(" SINIFI [UpperCase(") + queryField("Ders") + QStringLiteral(")] DERSİ "),
              QRect(420, 0, 1250, 60)),
        title(QStringLiteral("Baslik2"), QStringLiteral("SORU ANALİZİ"), QRect(420, 60, 1250, 60)),
    };
    head << examLines(1700, landscapeWidth - 1700);
    constexpr int row1 = 160, row2 = 220, rowH = 60;
    head << heading(QStringLiteral("BaslikSoruNo"), QStringLiteral("SORU NO"), QRect(0, row1, c.qx0, rowH));
    head << heading(QStringLiteral("BaslikSN"), QStringLiteral("S.N."), QRect(0, row2, c.sn, rowH))
         << heading(QStringLiteral("BaslikAdSoyad"), QStringLiteral("ADI SOYADI"),
                    QRect(c.sn, row2, c.name, rowH));
    // Cells are named by column but show the question number. In a block that starts at 41, the
    // first cell is called Soru01 and reads 41. The script relies on the column names, so they
    // start at 1 in every block.
    for (int j = 1; j <= c.columns; ++j) {
        ReportObject number = heading(QStringLiteral("Soru") + two(j), QString::number(c.first + j - 1),
                                      QRect(c.qx0 + (j - 1) * c.cellW, row1, c.cellW, rowH), 6);
        // A question column can be only 40 units wide, and a two-digit number must not break over
        // two lines there.
        number.wordWrap = false;
        head << number
             << cell(QStringLiteral("Anahtar") + two(j), QString(),
                     QRect(c.qx0 + (j - 1) * c.cellW, row2, c.cellW, rowH), 8, true,
                     QColor(0xf4, 0xf4, 0xf4));
    }
    head << heading(QStringLiteral("BaslikToplam"), QStringLiteral("TOPLAM"),
                    QRect(c.totals, row1, c.d + c.y + c.n, rowH))
         << heading(QStringLiteral("BaslikBasari"), QStringLiteral("BAŞARI"),
                    QRect(c.totals + c.d + c.y + c.n, row1, c.pct + c.graph, rowH))
         << heading(QStringLiteral("BaslikD"), QStringLiteral("D"), QRect(c.totals, row2, c.d, rowH))
         << heading(QStringLiteral("BaslikY"), QStringLiteral("Y"), QRect(c.totals + c.d, row2, c.y, rowH))
         << heading(QStringLiteral("BaslikN"), QStringLiteral("N"),
                    QRect(c.totals + c.d + c.y, row2, c.n, rowH))
         << heading(QStringLiteral("BaslikYuzde"), QStringLiteral("%"),
                    QRect(c.totals + c.d + c.y + c.n, row2, c.pct, rowH))
         << heading(QStringLiteral("BaslikGrafik"), QStringLiteral("GRAFİK"),
                    QRect(c.graphX, row2, c.graph, rowH));
    ReportObject rule;
    rule.kind = ObjectKind::Line;
    rule.name = QStringLiteral("Cizgi");
    rule.geometry = QRect(0, row2 + rowH + 8, landscapeWidth, 0);
    rule.frameWidth = 3;
    head << rule;
    // The height comes from the last heading row plus 20 units, which leaves room for the rule
    // drawn 8 units below that row.
    Band header = band(BandKind::PageHeader, QStringLiteral("SayfaBasligi"), row2 + rowH + 20, head);
    // The key letters come from the row that is current when the header prints, so the page shows
    // the key of its first student.
    header.beforePrint = QStringLiteral("showKeys(Sorgu.\"DCevap\");");
    return header;
}

// One line per student.
Band detailLine(const DetailColumns& c)
{
    constexpr int lineH = 42;
    QVector<ReportObject> line{
        cell(QStringLiteral("SN"), QStringLiteral("[Line]"), QRect(0, 0, c.sn, lineH), 7.5, false),
    };
    ReportObject student =
        cell(QStringLiteral("AdSoyad"), queryFieldText("Ad") + QLatin1Char(' ') + queryFieldText("Soyad"),
             QRect(c.sn, 0, c.name, lineH), 7.5, false);
    student.align = Qt::AlignLeft | Qt::AlignVCenter;
    student.shrink = true; // a long c.name takes a smaller font
    line << student;
    // Each cell calls the script's charAt() with a position counted from 1. Column 1 of a block
    // starting at 41 therefore shows character 41 of the answer string.
    for (int j = 1; j <= c.columns; ++j)
        line << cell(QStringLiteral("Cevap") + two(j),
                     QStringLiteral("[charAt(%1, %2)]").arg(queryField("Cevap")).arg(c.first + j - 1),
                     QRect(c.qx0 + (j - 1) * c.cellW, 0, c.cellW, lineH), 8, false);
    ReportObject net = cell(QStringLiteral("N"), queryFieldText("N"),
                            QRect(c.totals + c.d + c.y, 0, c.n, lineH), 7.5, false);
    net.format = twoDecimals();
    net.format.thousandSeparator = QStringLiteral(",");
    ReportObject percent = cell(QStringLiteral("Yuzde"), queryFieldText("Yuzde"),
                                QRect(c.totals + c.d + c.y + c.n, 0, c.pct, lineH), 7.5, false);
    percent.format = twoDecimals();
    ReportObject right =
        cell(QStringLiteral("D"), queryFieldText("D"), QRect(c.totals, 0, c.d, lineH), 7.5, false);
    ReportObject wrong =
        cell(QStringLiteral("Y"), queryFieldText("Y"), QRect(c.totals + c.d, 0, c.y, lineH), 7.5, false);
    ReportObject graphCell = frame(QStringLiteral("GrafikHucre"), QRect(c.graphX, 0, c.graph, lineH));
    graphCell.frameWidth = 1;
    graphCell.frameColor = frameGrey;
    // The bar is inset by 10 units on each side of its frame. The width given here is the full
    // length, and the band's script replaces it for each student.
    line << right << wrong << net << percent << graphCell
         << bar(QStringLiteral("Bar"), QRect(c.graphX + 10, 9, c.graph - 20, lineH - 18));
    Band data = band(BandKind::Data, QStringLiteral("Satir"), lineH, line);
    // Counting hangs on the printing of this band, so each student's row adds once to the column
    // counters and to Satirlar. The bar is scaled to c.graph - 20 = 180 units: 75 percent gives
    // 135, anything above 100 stays at 180, and a missing or negative value gives 0.
    data.beforePrint = QStringLiteral("countRow(Sorgu.\"Cevap\", Sorgu.\"DCevap\");\n"
                                      "var y = Sorgu.\"Yuzde\";\n"
                                      "Bar.width = y > 0 ? Math.min(y, 100) / 100 * %1 : 0;")
                           .arg(c.graph - 20);
    return data;
}

// Summary: four counting lines under the question columns, totals under TOPLAM and BAŞARI.
Band detailSummary(const DetailColumns& c)
{
    constexpr int sumTop = 20, countH = 42, shareH = 110;
    QVector<ReportObject> summary{
        text(QStringLiteral("ToplamEtiket"), QStringLiteral("TOPLAM:"), QRect(0, sumTop, c.qx0 - 120, countH),
             8.5, true, Qt::AlignRight | Qt::AlignVCenter),
    };
    const char* labels[] = {"D", "Y", "B", "%"};
    const char* labelNames[] = {"EtiketD", "EtiketY", "EtiketB", "EtiketYuzde"};
    int top = sumTop;
    for (int line_ = 0; line_ < 4; ++line_) {
        const int h = line_ == 3 ? shareH : countH;
        summary << heading(QLatin1String(labelNames[line_]), QLatin1String(labels[line_]),
                           QRect(c.qx0 - 90, top, 90, h));
        for (int j = 1; j <= c.columns; ++j) {
            // The counter name doubles as part of the cell name and as the variable in the
            // expression: SayiD01 shows [count(D01)]. The share line does not use it and always
            // reads the right answers.
            const QString counter = (line_ == 0   ? QStringLiteral("D")
                                     : line_ == 1 ? QStringLiteral("Y")
                                                  : QStringLiteral("B")) +
                                    two(j);
            ReportObject o;
            if (line_ < 3) {
                o = cell(QStringLiteral("Sayi") + counter, QStringLiteral("[count(%1)]").arg(counter),
                         QRect(c.qx0 + (j - 1) * c.cellW, top, c.cellW, h), 6, line_ == 0);
            } else {
                o = cell(QStringLiteral("Oran") + two(j), QStringLiteral("[share(D%1)]").arg(two(j)),
                         QRect(c.qx0 + (j - 1) * c.cellW, top, c.cellW, h), 6.5, false);
                // A share such as 66.67 is too wide for a column of 40 units, so it is turned to
                // run along the 110 units of height.
                o.rotation = 90;
            }
            summary << o;
        }
        top += h;
    }
    ReportObject sumN = cell(QStringLiteral("ToplamN"), QStringLiteral("[ToplamN]"),
                             QRect(c.totals + c.d + c.y, sumTop, c.n, countH), 7.5, true);
    sumN.format = twoDecimals();
    sumN.format.thousandSeparator = QStringLiteral(",");
    ReportObject avg = cell(QStringLiteral("OrtYuzde"), QStringLiteral("[OrtYuzde]"),
                            QRect(c.totals + c.d + c.y + c.n, sumTop, c.pct, countH), 7.5, true);
    avg.format = twoDecimals();
    // The totals stand beside the first counting line only. They are the template's aggregates
    // over the query's own fields, not sums of the column counters.
    summary << cell(QStringLiteral("ToplamD"), QStringLiteral("[ToplamD]"),
                    QRect(c.totals, sumTop, c.d, countH), 7.5, true)
            << cell(QStringLiteral("ToplamY"), QStringLiteral("[ToplamY]"),
                    QRect(c.totals + c.d, sumTop, c.y, countH), 7.5, true)
            << sumN << avg;
    Band closing = band(BandKind::ReportSummary, QStringLiteral("Ozet"), top + 20, summary);
    // Must run before the cells of this band are evaluated. A column with as many blanks as rows
    // is set to 0 here, and count() then prints it empty.
    closing.beforePrint = QStringLiteral("closeCounts();");
    return closing;
}

} // namespace

// The range is given as a first question and a number of columns, so 41 and 40 cover questions 41
// to 80. The same two values go to the script and to the layout, because counting and printing
// must look at the same characters.
ReportTemplate questionDetails(int first, int columns)
{
    ReportTemplate t;
    t.name = QStringLiteral("Detaylı Sınav Analizi %1..%2").arg(first).arg(first + columns - 1);
    t.datasets = commonDatasets();
    t.page.landscape = true;
    t.script = detailScript(first, columns);

    // Declares D01, Y01, B01 and so on, one for each column and counter. The script adds to them
    // by built name and the summary cells read them, so a name changed here must change in both.
    for (const char* counter : {"D", "Y", "B"})
        for (int j = 1; j <= columns; ++j) {
            Variable v;
            v.name = QLatin1String(counter) + two(j);
            t.variables << v;
        }
    Variable rows;
    rows.name = QStringLiteral("Satirlar");
    t.variables << rows;
    // These work on the fields stored with each student, independently of the script. ToplamD thus
    // sums the students' D values even though the columns show just one block of questions.
    t.variables << aggregate(QStringLiteral("ToplamD"), AggregateKind::Sum, queryField("D"))
                << aggregate(QStringLiteral("ToplamY"), AggregateKind::Sum, queryField("Y"))
                << aggregate(QStringLiteral("ToplamN"), AggregateKind::Sum, queryField("N"))
                << aggregate(QStringLiteral("OrtYuzde"), AggregateKind::Avg, queryField("Yuzde"));

    const DetailColumns c(first, columns);
    // All three bands take their positions from the same DetailColumns, which keeps headings,
    // answers and counts in line.
    t.bands << detailHeader(c) << detailLine(c) << detailSummary(c) << footer(landscapeWidth);
    return t;
}

namespace {

// A field of the frequency dataset in template syntax: Frekans."KT".
QString frequencyField(const char* field)
{
    return QStringLiteral("Frekans.\"%1\"").arg(QLatin1String(field));
}

// The columns take 110 for the number, 265 for right, 190 for wrong and 5 * 190 for the options,
// 1515 in all. The heading and the frame of the bar take pageWidth - x instead, so a changed
// column width needs this number adjusted by hand to keep the bar inside its frame.
constexpr int frequencyBarCell = 385; // what the columns leave of the page

Band frequencyPageHeader()
{
    return band(
        BandKind::PageHeader, QStringLiteral("SayfaBasligi"), 240,
        {logo(),
         title(QStringLiteral("Baslik1"), QStringLiteral("SORU FREKANS ANALİZİ"), QRect(410, 20, 1490, 70)),
         [] {
             ReportObject o = text(QStringLiteral("SinavAdi"),
                                   QStringLiteral("Sınav Adı     : [Sınav Tanımları.\"SinavAdi\"]"),
                                   QRect(0, 140, 1300, 45), 9, true);
             return o;
         }(),
         [] {
             ReportObject o = text(QStringLiteral("SinavTar"),
                                   QStringLiteral("Sınav Tarihi : [Sınav Tanımları.\"SinavTar\"]"),
                                   QRect(1350, 140, 550, 45));
             o.format = dateFormat();
             return o;
         }(),
         text(QStringLiteral("SinavKd"), QStringLiteral("Sınav Kodu  : [Sınav Tanımları.\"SinavKd\"]"),
              QRect(1350, 185, 550, 45))});
}

// Columns: number, right (choice, count, %), wrong (count, %), A to E (count, %), bar.
struct FrequencyColumn {
    QString name, sub, content;
    int width;
    bool percent;
};
constexpr int no = 110, mark = 75, num = 80, pc = 110; // widths: number, choice, count, share

// The order matters because frequencyGroupHeader() picks columns by index: 0 is the question
// number, 1 to 3 the right answers, 4 and 5 the wrong ones, and from 6 on there is a pair for each
// option. Percentages are worked out in the template, so 18 right of a Toplam of 24 gives 75.
QVector<FrequencyColumn> frequencyColumns()
{
    QVector<FrequencyColumn> cols{
        {QStringLiteral("SoruNo"), QString(), QLatin1Char('[') + frequencyField("SoruNo") + QLatin1Char(']'),
         no, false},
        {QStringLiteral("DogruCevap"), QStringLiteral("Şık"),
         QLatin1Char('[') + frequencyField("DogruCevap") + QLatin1Char(']'), mark, false},
        {QStringLiteral("DogruToplam"), QStringLiteral("Sayı"),
         QLatin1Char('[') + frequencyField("DogruToplam") + QLatin1Char(']'), num, false},
        {QStringLiteral("DogruYuzde"), QStringLiteral("%"),
         QStringLiteral("[%1 * 100 / %2]").arg(frequencyField("DogruToplam"), frequencyField("Toplam")), pc,
         true},
        {QStringLiteral("YanlisToplam"), QStringLiteral("Sayı"),
         QLatin1Char('[') + frequencyField("YanlisToplam") + QLatin1Char(']'), num, false},
        {QStringLiteral("YanlisYuzde"), QStringLiteral("%"),
         QStringLiteral("[%1 * 100 / %2]").arg(frequencyField("YanlisToplam"), frequencyField("Toplam")), pc,
         true},
    };
    // These names must match the field list of the Frekans dataset in frequencyReport() letter for
    // letter, including the small t in Ctoplam.
    const char* choiceFields[] = {"AToplam", "BToplam", "Ctoplam", "DToplam", "EToplam"};
    for (int c = 0; c < 5; ++c) {
        const QString letter = QString(QChar('A' + c));
        cols << FrequencyColumn{letter + QStringLiteral("Sayi"), QStringLiteral("Sayı"),
                                QLatin1Char('[') + frequencyField(choiceFields[c]) + QLatin1Char(']'), num,
                                false}
             << FrequencyColumn{letter + QStringLiteral("Yuzde"), QStringLiteral("%"),
                                QStringLiteral("[%1 * 100 / %2]")
                                    .arg(frequencyField(choiceFields[c]), frequencyField("Toplam")),
                                pc, true};
    }
    return cols;
}

// Group header per booklet: the booklet, then two heading rows.
Band frequencyGroupHeader(const QVector<FrequencyColumn>& cols)
{
    constexpr int top1 = 60, h1 = 50, top2 = top1 + h1;
    QVector<ReportObject> heads{text(QStringLiteral("Kitapcik"),
                                     QStringLiteral("KİTAPÇIK : [Frekans.\"KT\"]"), QRect(0, 0, 800, 50), 10,
                                     true)};
    heads.first().color = maroon;
    int x = 0;
    heads << heading(QStringLiteral("BaslikSoru"), QStringLiteral("Soru\nNo"), QRect(x, top1, no, 2 * h1));
    x += no;
    // Places a caption at the current x without moving it. It must therefore be called before the
    // loop that lays the sub-headings beneath it, since that loop advances x. The width passed
    // must equal the sum of the columns it covers.
    const auto span = [&](const QString& name, const QString& caption, int width) {
        heads << heading(name, caption, QRect(x, top1, width, h1));
    };
    span(QStringLiteral("BaslikDogru"), QStringLiteral("DOĞRU"), mark + num + pc);
    for (int c = 1; c <= 3; ++c) {
        heads << heading(QStringLiteral("Alt") + cols[c].name, cols[c].sub,
                         QRect(x, top2, cols[c].width, h1));
        x += cols[c].width;
    }
    span(QStringLiteral("BaslikYanlis"), QStringLiteral("YANLIŞ"), num + pc);
    for (int c = 4; c <= 5; ++c) {
        heads << heading(QStringLiteral("Alt") + cols[c].name, cols[c].sub,
                         QRect(x, top2, cols[c].width, h1));
        x += cols[c].width;
    }
    for (int k = 0; k < 5; ++k) {
        span(QStringLiteral("Baslik") + QChar('A' + k), QString(QChar('A' + k)), num + pc);
        // Option k owns the pair at 6 + 2k and 7 + 2k: A uses 6 and 7, and E uses 14 and 15, the
        // last two entries.
        for (int c = 6 + 2 * k; c <= 7 + 2 * k; ++c) {
            heads << heading(QStringLiteral("Alt") + cols[c].name, cols[c].sub,
                             QRect(x, top2, cols[c].width, h1));
            x += cols[c].width;
        }
    }
    // Takes whatever is left after the last column and spans both heading rows, like the question
    // number on the left.
    heads << heading(QStringLiteral("BaslikGrafik"), QStringLiteral("DOĞRU GRAFİĞİ"),
                     QRect(x, top1, pageWidth - x, 2 * h1));
    return band(BandKind::GroupHeader, QStringLiteral("KitapcikBasligi"), top2 + h1, heads,
                QStringLiteral("Kitapcik"));
}

// One line per question, with a bar of its right answers' share.
Band frequencyLine(const QVector<FrequencyColumn>& cols)
{
    constexpr int barCell = frequencyBarCell;
    constexpr int lineH = 45;
    QVector<ReportObject> line;
    int x = 0;
    for (const FrequencyColumn& c : cols) {
        ReportObject o =
            cell(c.name, c.content, QRect(x, 0, c.width, lineH), 8, c.name == QLatin1String("SoruNo"));
        if (c.percent)
            o.format = twoDecimals();
        if (c.name == QLatin1String("DogruCevap"))
            o.font.bold = true;
        line << o;
        x += c.width;
    }
    ReportObject graphCell = frame(QStringLiteral("GrafikHucre"), QRect(x, 0, pageWidth - x, lineH));
    graphCell.frameWidth = 1;
    graphCell.frameColor = frameGrey;
    // Starts at full length, 385 - 20 = 365 units with 10 on each side. The script sets the real
    // width for each question.
    ReportObject flatBar = bar(QStringLiteral("Bar"), QRect(x + 10, 8, barCell - 20, lineH - 16));
    flatBar.background = QColor(226, 226, 226);
    line << graphCell << flatBar;
    Band data = band(BandKind::Data, QStringLiteral("Satir"), lineH, line);
    data.dataset = QStringLiteral("Frekans");
    // The barCell in this script is the template variable set in frequencyReport(), which is 365,
    // and not the C++ constant of 385 above. With 18 right of 24 the bar is 0.75 * 365 = 273.75
    // wide. A total of 0 gives no bar instead of a division by zero.
    data.beforePrint =
        QStringLiteral("var total = Frekans.\"Toplam\", right = Frekans.\"DogruToplam\";\n"
                       "Bar.width = total > 0 && right > 0 ? Math.min(right / total, 1) * barCell : 0;");
    return data;
}

} // namespace

ReportTemplate frequencyReport()
{
    ReportTemplate t;
    t.name = QStringLiteral("Soru Frekans Analizi");
    t.datasets = commonDatasets();
    t.datasets << DatasetDef{QStringLiteral("Frekans"),
                             {"Ref", "KT", "SoruNo", "DogruCevap", "DogruToplam", "YanlisToplam", "AToplam",
                              "BToplam", "Ctoplam", "DToplam", "EToplam", "Toplam", "BosToplam"},
                             {}};
    // Hands the usable bar length to the template script. The 20 units taken off are the insets
    // used in frequencyLine(), so the two must change together.
    t.script = QStringLiteral("var barCell = %1;\n").arg(frequencyBarCell - 20);
    const QVector<FrequencyColumn> cols = frequencyColumns();
    t.bands << frequencyPageHeader();
    // The name Kitapcik ties this group to its header and footer bands, and grouping on KT gives
    // each booklet its own heading.
    t.groups << group(QStringLiteral("Kitapcik"), frequencyField("KT"), false, false);
    t.bands << frequencyGroupHeader(cols) << frequencyLine(cols);
    t.bands << band(BandKind::GroupFooter, QStringLiteral("KitapcikAlti"), 30, {}, QStringLiteral("Kitapcik"))
            << footer(pageWidth);
    return t;
}

} // namespace BuiltInReports
