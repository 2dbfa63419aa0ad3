// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The item analysis report: the test's figures on the first page, then one line per question with
// its difficulty, discrimination, correlation and the choices made, questions to look at shaded.

#include "BuiltInReports.h"
#include "ItemStatistics.h"
#include "ReportLayoutKit.h"

using namespace ReportLayoutKit;

namespace BuiltInReports {

namespace {

// Builds the item analysis layout over two datasets: MaddeOzet fills the figures on the title
// page, Madde gives one line per question. The marks on a line are coloured rectangles lying
// behind the cells, which a script shows or hides before each line is printed. itemColumns and
// choiceW set the horizontal positions for headings and lines alike, so both stay aligned. The
// script reaches objects by the names given to them here, so a renamed object needs its script
// line changed too.
const QColor frameGrey{0x80, 0x80, 0x80};
const QColor reviewYellow{0xff, 0xf1, 0xc4};
const QColor keyGreen{0xd6, 0xee, 0xd6};
const QColor distractorRed{0xf6, 0xc9, 0xc9};

// Returns the bare reference, and the caller adds the brackets; s below already includes them.
QString m(const char* field)
{
    return QStringLiteral("Madde.\"%1\"").arg(QLatin1String(field));
}
QString s(const char* field)
{
    return QStringLiteral("[MaddeOzet.\"%1\"]").arg(QLatin1String(field));
}

ReportObject cell(const QString& name, const QString& content, QRect geometry, double size, bool bold)
{
    ReportObject o = text(name, content, geometry, size, bold, Qt::AlignCenter);
    o.frameSides = 15;
    o.frameWidth = 1;
    o.frameColor = frameGrey;
    return o;
}

ReportObject heading(const QString& name, const QString& content, QRect geometry)
{
    ReportObject o = cell(name, content, geometry, 7.5, true);
    o.background = headingGrey;
    o.wordWrap = true;
    return o;
}

// Has no frame of its own: the cells placed over it draw the lines.
ReportObject shade(const QString& name, QRect geometry, const QColor& colour)
{
    ReportObject o;
    o.kind = ObjectKind::Rect;
    o.name = name;
    o.geometry = geometry;
    o.background = colour;
    return o;
}

// The test's figures: four label and value pairs on each of two lines.
QVector<ReportObject> testFigures(int top)
{
    struct Figure {
        const char* name;
        const char* label;
        const char* field;
        // Set for figures that can be fractions; the counts are printed as they come.
        bool decimals;
    };
    // Names and fields are plain ASCII, but the labels hold Turkish letters and therefore have to
    // be read as UTF-8 further down.
    const Figure figures[] = {
        {"OgrSay", "Öğrenci Sayısı", "OgrSay", false},
        {"SoruSay", "Değerlendirilen Soru", "SoruSay", false},
        {"Ortalama", "Ortalama (Doğru Sayısı)", "Ortalama", true},
        {"StdSapma", "Standart Sapma", "StdSapma", true},
        {"KR20", "KR-20 Güvenirlik", "KR20", true},
        {"SHS", "Ölçmenin Standart Hatası", "SHS", true},
        {"OrtGuclik", "Ortalama Güçlük (p)", "OrtGuclik", true},
        {"InceleSay", "İncelenecek Soru", "InceleSay", false},
    };
    QVector<ReportObject> out;
    ReportObject strip = heading(QStringLiteral("BaslikTest"), QStringLiteral("TESTİN GENEL İSTATİSTİKLERİ"),
                                 QRect(0, top, pageWidth, 50));
    strip.font.size = 8.5;
    strip.color = maroon;
    out << strip;
    constexpr int w = pageWidth / 4, labelH = 45, valueH = 55;
    // The 8 is the number of entries in figures and has to change with it.
    for (int i = 0; i < 8; ++i) {
        // Four to a line: entry 5 falls in the second column of the second line, so with top 250
        // its label is at 250 + 50 + 100 = 400.
        const int x = (i % 4) * w, y = top + 50 + (i / 4) * (labelH + valueH);
        ReportObject label = cell(QStringLiteral("Etiket") + QLatin1String(figures[i].name),
                                  QString::fromUtf8(figures[i].label), QRect(x, y, w, labelH), 7.5, false);
        label.background = QColor(0xf4, 0xf4, 0xf4);
        ReportObject value = cell(QLatin1String(figures[i].name), s(figures[i].field),
                                  QRect(x, y + labelH, w, valueH), 11, true);
        if (figures[i].decimals)
            value.format = twoDecimals();
        out << label << value;
    }
    // Below the strip of 50 and two lines of 100 plus a gap of 10. With top 250 this is 510, so
    // the note ends at 550, within the title band's 570.
    ReportObject groups = text(
        QStringLiteral("Gruplar"),
        QStringLiteral("Üst ve alt grup: puanı en yüksek ve en düşük %27'lik dilim, her grupta ") +
            s("GrupSay") + QStringLiteral(" öğrenci (sınırda eşit puanlılar payı bölüşür). Sınıf / şube: ") +
            s("Siniflar") + QStringLiteral("."),
        QRect(0, top + 50 + 2 * (labelH + valueH) + 10, pageWidth, 40), 7.5);
    out << groups;
    return out;
}

// First page: title block, the exam, the test's figures.
Band itemTitle()
{
    QVector<ReportObject> head{
        logo(),
        title(QStringLiteral("Baslik1"),
              QStringLiteral("[UpperCase(") + queryField("Ders") + QStringLiteral(")] DERSİ"),
              QRect(420, 0, 1480, 60)),
        title(QStringLiteral("Baslik2"), QStringLiteral("MADDE (SORU) ANALİZİ"), QRect(420, 60, 1480, 60)),
        text(QStringLiteral("SinavAdi"), QStringLiteral("Sınav Adı : [Sınav Tanımları.\"SinavAdi\"]"),
             QRect(0, 140, 950, 45), 9, true),
        text(QStringLiteral("SinavKd"), QStringLiteral("Sınav Kodu : [Sınav Tanımları.\"SinavKd\"]"),
             QRect(950, 140, 500, 45), 9),
        text(QStringLiteral("Kitapcik"), QStringLiteral("Kitapçık : ") + queryFieldText("KT"),
             QRect(950, 185, 500, 45), 9, true),
    };
    ReportObject date =
        text(QStringLiteral("SinavTar"), QStringLiteral("Sınav Tarihi : [Sınav Tanımları.\"SinavTar\"]"),
             QRect(1450, 140, 450, 45), 9);
    date.format = dateFormat();
    head << date;
    head << testFigures(250);
    return band(BandKind::ReportTitle, QStringLiteral("RaporBasligi"), 570, head);
}

// The columns before the choices: field, heading, width.
struct ItemColumn {
    // Serves three times: as the field of Madde, as the name of the cell on the line, and after
    // "Baslik" as the name of the heading.
    const char* name;
    const char* heading;
    int width;
};
// The widths add up to 820, where the choices begin. Six choices of 75 end at 1270, and the notes
// get whatever is left of the page.
const ItemColumn itemColumns[] = {
    {"SoruNo", "SORU\nNO", 100},           {"Anahtar", "CEVAP", 110},      {"Guclik", "GÜÇLÜK\np", 130},
    {"UstOran", "ÜST %27\np", 115},        {"AltOran", "ALT %27\np", 115}, {"Ayirt", "AYIRT\nED. D", 120},
    {"Korelasyon", "MADDE-\nTEST r", 130},
};
constexpr int choiceW = 75;

// Where the choices' columns begin, after the columns above.
int itemChoicesX()
{
    int x = 0;
    for (const ItemColumn& c : itemColumns)
        x += c.width;
    return x;
}

// Column headings on every page.
Band itemHeadings()
{
    // The headings are two rows high. Ordinary columns span both, while the choices have a common
    // heading above and their letters below.
    constexpr int rowH = 50;
    QVector<ReportObject> heads;
    int x = 0;
    for (const ItemColumn& c : itemColumns) {
        heads << heading(QStringLiteral("Baslik") + QLatin1String(c.name), QString::fromUtf8(c.heading),
                         QRect(x, 0, c.width, 2 * rowH));
        x += c.width;
    }
    heads << heading(QStringLiteral("BaslikSecenekler"), QStringLiteral("SEÇENEKLERİ İŞARETLEYEN"),
                     QRect(x, 0, 6 * choiceW, rowH));
    // Indexes 0 to 4 are the letters A to E; 5 is the column for blank answers.
    for (int o = 0; o < 6; ++o)
        heads << heading(QStringLiteral("BaslikSec") +
                             (o < 5 ? QString(QChar(u'A' + o)) : QStringLiteral("Bos")),
                         o < 5 ? QString(QChar(u'A' + o)) : QStringLiteral("BOŞ"),
                         QRect(x + o * choiceW, rowH, choiceW, rowH));
    x += 6 * choiceW;
    heads << heading(QStringLiteral("BaslikAciklama"), QStringLiteral("DEĞERLENDİRME"),
                     QRect(x, 0, pageWidth - x, 2 * rowH));
    return band(BandKind::PageHeader, QStringLiteral("SayfaBasligi"), 2 * rowH, heads);
}

// One line per question: a shade behind the questions to look at, the key's choice in green,
// a distractor that does not work in red.
Band itemLine()
{
    const int choicesX = itemChoicesX();
    const int notesX = choicesX + 6 * choiceW;
    constexpr int lineH = 44;
    // The shades go into the list ahead of the cells so that they lie behind the text; the yellow
    // one spans the line and comes first, under the green and red.
    QVector<ReportObject> line{shade(QStringLiteral("Incele"), QRect(0, 0, pageWidth, lineH), reviewYellow)};
    for (int o = 0; o < 5; ++o) {
        const QString letter(QChar(u'A' + o));
        // Each choice gets both a green and a red shade in the same place; the script decides for
        // each question which of them is seen. The blank column has neither.
        line << shade(QStringLiteral("Dogru") + letter, QRect(choicesX + o * choiceW, 0, choiceW, lineH),
                      keyGreen)
             << shade(QStringLiteral("Celdirici") + letter, QRect(choicesX + o * choiceW, 0, choiceW, lineH),
                      distractorRed);
    }
    int x = 0;
    for (const ItemColumn& c : itemColumns) {
        // 210 is the width of the first two columns, 100 + 110. The question number and the key
        // are therefore bold and unformatted, and the columns from 210 on get two decimals.
        // Changing those two widths means changing this limit as well.
        ReportObject o = cell(QLatin1String(c.name), QLatin1Char('[') + m(c.name) + QLatin1Char(']'),
                              QRect(x, 0, c.width, lineH), 8, x < 210);
        if (x >= 210)
            o.format = twoDecimals();
        line << o;
        x += c.width;
    }
    for (int o = 0; o < 6; ++o) {
        // The cells read the fields SecA to SecE and Bos, and are named after them.
        const QString field = o < 5 ? QStringLiteral("Sec") + QChar(u'A' + o) : QStringLiteral("Bos");
        line << cell(field, QStringLiteral("[Madde.\"%1\"]").arg(field),
                     QRect(choicesX + o * choiceW, 0, choiceW, lineH), 8, false);
    }
    ReportObject notes = cell(QStringLiteral("Aciklama"), QLatin1Char('[') + m("Aciklama") + QLatin1Char(']'),
                              QRect(notesX, 0, pageWidth - notesX, lineH), 7, false);
    notes.align = Qt::AlignLeft | Qt::AlignVCenter;
    notes.wordWrap = true;
    // The only cell that may grow with its text, and so the one that sets the height of the line.
    notes.grow = true;
    line << notes;
    for (ReportObject& o : line)
        o.stretch = true; // a long note makes the line taller: the shades and cells follow
    Band data = band(BandKind::Data, QStringLiteral("Satir"), lineH, line);
    // The lines run over the question statistics, not over the result rows.
    data.dataset = QStringLiteral("Madde");
    // The null tests matter because a script treats null as 0 in a comparison: a question without
    // a difficulty would pass p < 0.2 and turn red. A difficulty of 0.15 or 0.95 is red, 0.2 and
    // 0.9 themselves are black.
    data.beforePrint = QStringLiteral(
        "var p = Madde.\"Guclik\", d = Madde.\"Ayirt\", r = Madde.\"Korelasyon\", key = Madde.\"Anahtar\";\n"
        "var red = \"#b00000\", black = \"#000000\";\n"
        "Incele.visible = Madde.\"Incele\" == 1;\n"
        "Guclik.color = p !== null && (p < 0.2 || p > 0.9) ? red : black;\n"
        "Ayirt.color = d !== null && d < 0.2 ? red : black;\n"
        "Korelasyon.color = r !== null && r < 0 ? red : black;\n");
    // Adds two lines for each letter, with arg filling every %1. For B they show DogruB when the
    // key is exactly "B" and CeldiriciB when IsaretB is above 0.
    for (int o = 0; o < 5; ++o)
        data.beforePrint += QStringLiteral("Dogru%1.visible = key === \"%1\";\n"
                                           "Celdirici%1.visible = Madde.\"Isaret%1\" > 0;\n")
                                .arg(QChar(u'A' + o));
    return data;
}

// The key to the marks.
Band itemLegend()
{
    // The limits 0.20 and 0.90 named here are the ones the line's script tests, so they have to be
    // changed in both places. As a summary it is printed once, after the last question.
    ReportObject legend = text(
        QStringLiteral("Aciklamalar"),
        QStringLiteral(
            "Güçlük p: soruyu doğru yanıtlayanların oranı (0.20'nin altı çok zor, 0.90'ın üstü çok kolay). "
            "Ayırt edicilik D: üst gruptaki doğru oranı eksi alt gruptaki (0.20'nin altı zayıf). "
            "Madde-test r: sorunun, öğrencinin öteki sorulardaki doğru sayısıyla nokta çift serili "
            "korelasyonu (negatifse soru gözden geçirilmeli). Sarı satırlar incelenmesi gereken soruları, "
            "yeşil hücre doğru cevabı, kırmızı hücre işlemeyen çeldiriciyi (hiç seçilmemiş ya da üst grupça "
            "doğru cevaptan çok seçilmiş) gösterir. KR-20 testin iç tutarlılığıdır; ölçmenin standart hatası "
            "SH = SS × √(1 − KR-20). İptal edilen sorular hesaba katılmaz."),
        QRect(0, 30, pageWidth, 150), 7.5);
    legend.wordWrap = true;
    return band(BandKind::ReportSummary, QStringLiteral("Ozet"), 190, {legend});
}

} // namespace

ReportTemplate itemAnalysis()
{
    ReportTemplate t;
    t.name = QStringLiteral("Madde Analizi");
    t.datasets = commonDatasets();
    // The two datasets take their field lists from ItemStatistics, so the layout offers the fields
    // that class names and keeps no second list.
    t.datasets << DatasetDef{QStringLiteral("Madde"), ItemStatistics::itemFields(), {}}
               << DatasetDef{QStringLiteral("MaddeOzet"), ItemStatistics::summaryFields(), {}};

    t.bands << itemTitle() << itemHeadings() << itemLine() << itemLegend();
    t.bands << band(
        BandKind::PageFooter, QStringLiteral("SayfaAlti"), 60,
        {text(QStringLiteral("Okul"), QStringLiteral("[ayar.\"OKUL\"]"), QRect(0, 15, 1400, 40), 7.5),
         text(QStringLiteral("SayfaNo"), QStringLiteral("Sayfa [Page] / [TotalPages]"),
              QRect(1400, 15, 500, 40), 7.5, false, Qt::AlignRight | Qt::AlignVCenter)});
    return t;
}

} // namespace BuiltInReports
