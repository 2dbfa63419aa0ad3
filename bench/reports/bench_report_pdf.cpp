// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fills the sample ranking list with 2,000 rows (and with 100 for comparison) and writes it to
// PDF, several times; prints the median fill and write times, the page count and the PDF sizes.
// The size per page shows whether the logo is stored once or once per page.

#include "report_engine/Exporters.h"
#include "report_engine/ReportFiller.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace report;

namespace {

// Measures the report engine without a database: the datasets are built in memory, merged with a
// template read from a JSON file and exported to PDF. The template is loaded once and serves both
// row counts, while the datasets are built anew for each run. Fill and write times come from one
// clock read twice, and the file size is taken once the export is done.
QVector<ReportDataset> rows(int count)
{
    ReportDataset sorgu(QStringLiteral("Sorgu"), {"OgrNo", "Ad", "Soyad", "Sinif", "Sube", "Ders", "SS", "D",
                                                  "Y", "N", "Puan", "Yuzde"});
    for (int i = 0; i < count; ++i) {
        const int d = 25 - i % 20;
        // Three wrong answers cost one right one here. Row 3 has 22 right and 3 wrong, so its net
        // is 21 and its points are 84.
        const double net = d - (i % 7) / 3.0;
        // The twelve values must stay in the order of the field names given to the dataset above.
        sorgu.appendRow({QString::number(1000 + i), QStringLiteral("Öğrenci %1").arg(i),
                         QStringLiteral("Yıldırım"), QString::number(5 + i / 500), QStringLiteral("A"),
                         QStringLiteral("Fen Bilimleri"), 25, d, i % 7, net, net * 4, net * 4});
    }
    ReportDataset exam(QStringLiteral("Sınav Tanımları"), {"SinavAdi", "SinavTar", "SinavKd"},
                       {{QStringLiteral("Deneme"), QDate(2026, 11, 20), QStringLiteral("FEN-02")}});
    return {sorgu, exam};
}

// Works on a copy that it may sort, and needs at least one value. With the default of 5 runs it
// returns the third smallest.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform when constructed. The
    // offscreen platform lets the program run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QFile file(QStringLiteral(VELMORA_SAMPLES_DIR "/ranking.json"));
    ReportTemplate t;
    QString error;
    // The template is parsed only if the file could be opened, since || stops at the first
    // failure.
    if (!file.open(QIODevice::ReadOnly) || !t.load(file.readAll(), &error)) {
        out << "cannot read the sample template: " << error << "\n";
        return 1;
    }
    QTemporaryDir dir;
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    for (int count : {100, 2000}) {
        QVector<double> fill, write, total;
        int pages = 0;
        qint64 size = 0;
        for (int r = 0; r < runs; ++r) {
            // Built before the clock starts, so making up the rows is not counted as filling.
            const QVector<ReportDataset> data = rows(count);
            QElapsedTimer clock;
            clock.start();
            const ReportDocument doc = ReportFiller(t, data).fill();
            const double filled = clock.nsecsElapsed() / 1e6;
            // Every run writes to the same path, so the size read below is that of the latest
            // file.
            const QString path = dir.filePath(QStringLiteral("bench.pdf"));
            if (!exportPdf(doc, path, &error)) {
                out << error << "\n";
                return 1;
            }
            // Still counted from the start of the fill, so the write time is this reading less the
            // first one.
            const double all = clock.nsecsElapsed() / 1e6;
            fill << filled;
            write << all - filled;
            total << all;
            pages = doc.pageCount();
            size = QFileInfo(path).size();
        }
        // With a logo stored once, its share per page shrinks as pages are added, so the 2,000-row
        // figure falls below the 100-row one. A logo stored on each page would keep the two closer
        // together.
        out << QStringLiteral("%1 rows, %2 pages: fill %3 ms, PDF %4 ms, total %5 ms (median of %6); "
                              "PDF %7 KB, %8 KB per page\n")
                   .arg(count)
                   .arg(pages)
                   .arg(median(fill), 0, 'f', 1)
                   .arg(median(write), 0, 'f', 1)
                   .arg(median(total), 0, 'f', 1)
                   .arg(runs)
                   .arg(size / 1024.0, 0, 'f', 1)
                   .arg(size / 1024.0 / pages, 0, 'f', 1);
        out.flush();
    }
    return 0;
}
