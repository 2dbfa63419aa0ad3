// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The result cards and the report of every exam of each student.

#include "BuiltInReports.h"
#include "ReportLayoutKit.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

using namespace ReportLayoutKit;

namespace BuiltInReports {

namespace {

// A small pair of scissors, drawn once: two ring handles and two crossing blades.
QByteArray scissorsPicture()
{
    // The 96 by 64 canvas has the same 3:2 shape as the 60 by 40 frames on the card, so the
    // picture fills them without distortion.
    QImage img(96, 64, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before painting; the transparent
    // ground lets the cutting line show around the scissors.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 5));
    // The handles are drawn before a brush is set, so they stay open rings; the blades after it
    // are filled.
    p.drawEllipse(QRectF(6, 4, 22, 22));
    p.drawEllipse(QRectF(6, 38, 22, 22));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    // The two blades mirror each other about the middle height of 32: the points at y 22, 44 and
    // 30 here become 42, 20 and 34 in the lower one. Each starts at its own handle and ends on the
    // other side, which makes them cross.
    QPainterPath upper;
    upper.moveTo(26, 22);
    upper.lineTo(92, 44);
    upper.lineTo(40, 30);
    upper.closeSubpath();
    QPainterPath lower;
    lower.moveTo(26, 42);
    lower.lineTo(92, 20);
    lower.lineTo(40, 34);
    lower.closeSubpath();
    p.drawPath(upper);
    p.drawPath(lower);
    // Painting has to be finished before the image is read for saving.
    p.end();
    QByteArray png;
    // The buffer writes straight into png, so the array holds the encoded picture once save()
    // returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

// A text in a fixed-width font, for the ruler and the answer strings. Characters line up between
// rows only if the rows also share the same left edge and size.
ReportObject mono(const QString& name, const QString& content, QRect geometry)
{
    ReportObject o = text(name, content, geometry, 7, true);
    o.font.family = QStringLiteral("Courier New");
    o.shrink = false; // the ruler and the answers keep one size, so their columns stay aligned
    return o;
}

// A framed, centred value with two decimals, for the row of scores on the card. The format applies
// to the counts of right and wrong answers as well.
ReportObject scoreValue(const QString& name, const QString& content, QRect geometry)
{
    ReportObject o = text(name, content, geometry, 9, true, Qt::AlignCenter);
    o.format = twoDecimals();
    o.frameSides = 15;
    return o;
}

} // namespace

ReportTemplate resultCards()
{
    ReportTemplate t;
    t.name = QStringLiteral("Öğrenci Karnesi");
    t.datasets = commonDatasets();
    // One card per result row: 66 mm, four to an A4 page.
    QVector<ReportObject> card{
        logo(QRect(0, 10, 400, 110)),
        title(QStringLiteral("Baslik"),
              QStringLiteral(" [UpperCase(") + queryField("Ders") +
                  QStringLiteral(")] DERSİ  ÖĞRENCİ KARNESİ"),
              QRect(410, 10, 1490, 70)),
        text(QStringLiteral("AdSoyad"),
             QStringLiteral("Öğrencinin Adı ve Soyadı : ") + queryFieldText("Ad") + QLatin1Char(' ') +
                 queryFieldText("Soyad"),
             QRect(0, 140, 1100, 45), 10, true),
        text(QStringLiteral("SinifSube"),
             QStringLiteral("Sınıf: ") + queryFieldText("Sinif") + QStringLiteral("   Şubesi:") +
                 queryFieldText("Sube") + QStringLiteral("   No: ") + queryFieldText("OgrNo"),
             QRect(0, 190, 1100, 45), 9.5),
    };
    // Labels and fields are matched by position, so both arrays must change together.
    const char* examLabels[] = {"Sınav Adı", "Sınav Tarihi", "Sınav Kodu"};
    const char* examFields[] = {"SinavAdi", "SinavTar", "SinavKd"};
    for (int i = 0; i < 3; ++i) {
        card << text(QStringLiteral("Etiket") + QLatin1String(examFields[i]),
                     QString::fromUtf8(examLabels[i]), QRect(1120, 130 + i * 40, 230, 40), 8.5, true);
        ReportObject value =
            text(QLatin1String(examFields[i]),
                 QStringLiteral(": [Sınav Tanımları.\"%1\"]").arg(QLatin1String(examFields[i])),
                 QRect(1350, 130 + i * 40, 550, 40), 8.5);
        // Index 1 is SinavTar, the only date of the three; if the fields are reordered this test
        // must follow.
        if (i == 1)
            value.format = dateFormat();
        card << value;
    }
    card << text(QStringLiteral("SoruSayisi"), QStringLiteral("Soru Sayısı: ") + queryFieldText("SS"),
                 QRect(0, 260, 330, 45), 9, true)
         << text(QStringLiteral("Kitapcik"), QStringLiteral("Kitapçık: ") + queryFieldText("KT"),
                 QRect(340, 260, 300, 45), 9, true);
    // Again matched by position, with five entries for the five columns built below.
    const char* scoreLabels[] = {"Doğru:", "Yanlış:", "Net:", "Puan:", "Yüzde:"};
    const char* scoreFields[] = {"D", "Y", "N", "Puan", "Yuzde"};
    // Columns of 130 side by side, 650 in all. The label takes 330 to 380 and its value starts
    // right below at 380.
    for (int i = 0; i < 5; ++i) {
        ReportObject label =
            text(QStringLiteral("Etiket") + QLatin1String(scoreFields[i]), QString::fromUtf8(scoreLabels[i]),
                 QRect(i * 130, 330, 130, 50), 8.5, true, Qt::AlignCenter);
        label.frameSides = 15;
        label.background = headingGrey;
        card << label
             << scoreValue(QLatin1String(scoreFields[i]), queryFieldText(scoreFields[i]),
                           QRect(i * 130, 380, 130, 55));
    }
    // Answers under a ruler of positions 1 to 100 across the card, one fixed-width character per
    // question: a 100-question exam prints whole.
    const int rulerX = 300, rulerW = pageWidth - rulerX;
    // Two ruler rows of 100 characters. Each step right-justifies the count in ten places: 1
    // becomes nine spaces and a "1" over position 10, and 10 becomes eight spaces and "10", so its
    // zero stands over position 100.
    QString tens, units;
    for (int i = 1; i <= 10; ++i) {
        tens += QString::number(i).rightJustified(10, QLatin1Char(' '));
        units += QStringLiteral("1234567890");
    }
    // The ruler and the answers share rulerX and rulerW; moving only one of them would put the
    // numbers over the wrong questions.
    card << mono(QStringLiteral("Cetvel1"), tens, QRect(rulerX, 445, rulerW, 30))
         << mono(QStringLiteral("Cetvel2"), units, QRect(rulerX, 475, rulerW, 30));
    const char* answerLabels[] = {"Cevap Anahtarı", "Öğrenci Cevapları", "Soru Analizi"};
    const char* answerFields[] = {"DCevap", "Cevap", "Kontrol"};
    // The rows start at 505, 537 and 569 and end at 601, just above the scissors at 605. A fourth
    // row would run into the cutting line.
    for (int i = 0; i < 3; ++i)
        card << text(QStringLiteral("Etiket") + QLatin1String(answerFields[i]),
                     QString::fromUtf8(answerLabels[i]), QRect(0, 505 + i * 32, 290, 32), 8, true)
             << mono(QLatin1String(answerFields[i]), queryFieldText(answerFields[i]),
                     QRect(rulerX, 505 + i * 32, rulerW, 32));
    // The cutting line, with scissors near each end.
    ReportObject cut;
    // A line object of zero height at 625, drawn across the full width inside the card's own band,
    // so it repeats with every card.
    cut.kind = ObjectKind::Line;
    cut.name = QStringLiteral("KesmeCizgisi");
    cut.geometry = QRect(0, 625, pageWidth, 0);
    cut.color = QColor(0x70, 0x70, 0x70);
    cut.frameColor = QColor(0x70, 0x70, 0x70);
    cut.frameWidth = 1;
    // Drawn once and used for both pictures.
    const QByteArray scissors = scissorsPicture();
    ReportObject left;
    left.kind = ObjectKind::Picture;
    left.name = QStringLiteral("Makas1");
    left.picture = scissors;
    // 40 high from 605, so the picture is centred on the line at 625.
    left.geometry = QRect(60, 605, 60, 40);
    // Copied after kind, picture and geometry are set; only the name and the place differ. It ends
    // 60 before the right edge, as the left one starts 60 after the left edge.
    ReportObject right = left;
    right.name = QStringLiteral("Makas2");
    right.geometry = QRect(pageWidth - 120, 605, 60, 40);
    card << cut << left << right;
    // The band is taller than its lowest object, which ends at 645. Adding to the height lowers
    // the number of cards that fit a page.
    t.bands << band(BandKind::Data, QStringLiteral("Karne"), 660, card);
    return t;
}

ReportTemplate studentExams()
{
    // A student group holds subject groups, and each subject has its own heading, rows and
    // averages. A group changes when its expression changes from one row to the next, so the rows
    // must arrive sorted by student and then subject, as the OGRTS statement of ReportPreparation
    // sorts them.
    ReportTemplate t;
    t.name = QStringLiteral("Bir Öğrencinin Tüm Sınavları");
    t.datasets = commonDatasets();
    t.script = barScript();
    // The first group is the outer one. The settings below reach the groups by index, and the
    // bands name them as "Ogrenci" and "Ders", so order and names must both stay in step.
    t.groups << group(QStringLiteral("Ogrenci"), queryField("OgrNo"), true, true)
             << group(QStringLiteral("Ders"), queryField("Ders"), false, true);
    // The student group itself does not restart the [Line] count of the S.N. column; the subject
    // group keeps the setting group() gave it.
    t.groups[0].resetLine = false;
    // The outline lists each student with the subjects under them.
    t.groups[0].outline = QStringLiteral("[Sorgu.\"OgrNo\"] [Sorgu.\"Ad\"] [Sorgu.\"Soyad\"]");
    t.groups[1].outline = QStringLiteral("[Sorgu.\"Ders\"]");
    t.bands << band(
        BandKind::GroupHeader, QStringLiteral("OgrenciBasligi"), 440,
        {logo(),
         title(QStringLiteral("Baslik1"), QStringLiteral("ÖĞRENCİNİN TÜM SINAVLARI"),
               QRect(410, 0, 1490, 60)),
         title(QStringLiteral("Baslik2"), QStringLiteral("DERS: [UpperCase(Sınav Tanımları.\"Ders\")]"),
               QRect(410, 60, 1490, 55)),
         [] {
             // Built in place because the picture needs a dataset and field of its own: it reads
             // the student register, not the result row. The register must therefore stand on the
             // student being printed. It is 280 wide, and the texts beside it start at 320.
             ReportObject photo;
             photo.kind = ObjectKind::Picture;
             photo.name = QStringLiteral("Resim");
             photo.dataset = QStringLiteral("Ogrenci Bilgileri");
             photo.field = QStringLiteral("RESIMJPG");
             photo.geometry = QRect(0, 125, 280, 290);
             photo.frameSides = 15;
             return photo;
         }(),
         text(QStringLiteral("SinifSube"),
              QStringLiteral("Sınıf: ") + queryFieldText("Sinif") + QStringLiteral("   Şubesi:") +
                  queryFieldText("Sube") + QStringLiteral("   No: ") + queryFieldText("OgrNo"),
              QRect(320, 220, 1580, 50), 10),
         text(QStringLiteral("AdSoyad"),
              QStringLiteral("Öğrencinin Adı ve Soyadı :") + queryFieldText("Ad") + QLatin1Char(' ') +
                  queryFieldText("Soyad"),
              QRect(320, 280, 1580, 55), 11, true)},
        QStringLiteral("Ogrenci"));
    // The widths add up to 1590, and the first five to 990, where the footer's averages begin. The
    // footer repeats the last five widths by hand, so a change here must be made there too.
    const QVector<Column> columns{
        {QStringLiteral("SN"), QStringLiteral("S.N."), QStringLiteral("[Line]"), 80},
        {QStringLiteral("Ders"), QStringLiteral("DERS"), queryFieldText("Ders"), 300, false,
         Qt::AlignLeft | Qt::AlignVCenter, true},
        {QStringLiteral("SinavKd"), QStringLiteral("Sınav Kodu"), queryFieldText("SinavKd"), 190, false,
         Qt::AlignCenter, true},
        {QStringLiteral("SinavAd"), QStringLiteral("Sınav Adı"), queryFieldText("SinavAd"), 320, false,
         Qt::AlignLeft | Qt::AlignVCenter, true},
        {QStringLiteral("SS"), QStringLiteral("Soru Say."), queryFieldText("SS"), 100},
        {QStringLiteral("D"), QStringLiteral("Doğru"), queryFieldText("D"), 110, true},
        {QStringLiteral("Y"), QStringLiteral("Yanlış"), queryFieldText("Y"), 110, true},
        {QStringLiteral("N"), QStringLiteral("Net"), queryFieldText("N"), 110, true},
        {QStringLiteral("Puan"), QStringLiteral("Puan"), queryFieldText("Puan"), 130, true},
        {QStringLiteral("Yuzde"), QStringLiteral("Yüzde"), QStringLiteral("% ") + queryFieldText("Yuzde"),
         140, true},
    };
    // The graph column takes whatever the other columns leave; widening a column narrows it, while
    // the bar inside keeps its own size.
    const int barCell = pageWidth - widthOf(columns);
    QVector<ReportObject> heads = headings(columns, 30);
    // The graph is not in the column list, so its heading is added by hand with the same top of 30
    // as the others; with its height of 70 it fills the band of 100.
    ReportObject graph = text(QStringLiteral("BaslikGrafik"), QStringLiteral("Grafik"),
                              QRect(pageWidth - barCell, 30, barCell, 70), 7.5, true, Qt::AlignCenter);
    graph.frameSides = 15;
    graph.background = headingGrey;
    heads << graph;
    t.bands << band(BandKind::GroupHeader, QStringLiteral("DersBasligi"), 100, heads, QStringLiteral("Ders"));
    QVector<ReportObject> row = cells(columns, 0, 45, true);
    // The frame of the graph column is a separate object from the bar, which sits 10 inside its
    // left and top edges. With a height of 25 the bar leaves 10 below in the 45 high row.
    ReportObject cell = frame(QStringLiteral("GrafikHucre"), QRect(pageWidth - barCell, 0, barCell, 45));
    cell.frameWidth = 1;
    cell.frameColor = QColor(0x80, 0x80, 0x80);
    cell.stretch = true;
    row << cell << bar(QStringLiteral("Bar"), QRect(pageWidth - barCell + 10, 10, 265, 25));
    Band data = band(BandKind::Data, QStringLiteral("Satir"), 45, row);
    // Sets the bar's width anew for every row from its percentage, with 100 as the full scale, so
    // the 265 given above is only a starting width. The name must match the bar object in this
    // band.
    data.beforePrint = QStringLiteral("Bar.width = barLength(Sorgu.\"Yuzde\", 100);");
    t.bands << data;
    // Makes OrtD, OrtY and OrtN, which start again with each subject. The footer refers to them by
    // these names in brackets.
    for (const char* f : {"D", "Y", "N"})
        t.variables << aggregate(QStringLiteral("Ort") + QLatin1String(f), AggregateKind::Avg, queryField(f),
                                 ResetScope::Group, QStringLiteral("Ders"));
    // Points and percentage run on over every row printed so far.
    t.variables << aggregate(QStringLiteral("OrtPuan"), AggregateKind::Avg, queryField("Puan"))
                << aggregate(QStringLiteral("OrtYuzde"), AggregateKind::Avg, queryField("Yuzde"));
    // The caption covers the five columns left of the averages, 0 to 990, and is aligned right so
    // that it ends beside the first one.
    QVector<ReportObject> footer{text(QStringLiteral("Ortalamalar"), QStringLiteral("Ortalamalar :"),
                                      QRect(0, 0, 990, 50), 8.5, true, Qt::AlignRight | Qt::AlignVCenter)};
    // Runs along the right part of the table: the cells start at 990, 1100, 1210, 1320 and 1450
    // and end at 1590, where the graph column begins.
    int x = 990;
    for (const auto& [f, content, w] :
         {std::tuple{"D", "[OrtD]", 110}, std::tuple{"Y", "[OrtY]", 110}, std::tuple{"N", "[OrtN]", 110},
          std::tuple{"Puan", "[OrtPuan]", 130}, std::tuple{"Yuzde", "% [OrtYuzde]", 140}}) {
        ReportObject o = text(QStringLiteral("Ort") + QLatin1String(f), QLatin1String(content),
                              QRect(x, 0, w, 50), 8, true, Qt::AlignCenter);
        // Averages rarely come out whole, so each one is shown with two decimals; the percent sign
        // in the last cell is plain text around the variable.
        o.format = twoDecimals();
        o.frameSides = 15;
        o.background = QColor(0xf2, 0xf2, 0xf2);
        footer << o;
        x += w;
    }
    // The cells are 50 high in a band of 80, which leaves a gap of 30 before the next subject or
    // student.
    t.bands << band(BandKind::GroupFooter, QStringLiteral("DersAlti"), 80, footer, QStringLiteral("Ders"));
    return t;
}

} // namespace BuiltInReports
