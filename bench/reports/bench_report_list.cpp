// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The ranking list of one exam with 2,000 results, as the program makes it: the rows prepared
// from the database into the result query, the stored design loaded, the report filled and
// written to PDF. Prints the median of each step over several runs.

#include "data/DataModule.h"
#include "data/DatabaseBuilder.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportPreparation.h"
#include "logic/reports/StoredDesigns.h"
#include "report_engine/Exporters.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Takes one ranking list from database rows to a PDF file and splits the time into three steps.
// After the database is installed, the module started and the results added, each run prepares the
// rows and the design, fills the report and exports it, every step using what the one before left
// behind. The median works on a sorted copy and needs at least one sample; an even count gives the
// upper middle one.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool addResults(const DataModule& dm, int count)
{
    QSqlDatabase db = QSqlDatabase::database(dm.connectionName());
    db.transaction();
    QSqlQuery q(db);
    // The exam is entered in the same transaction as its results and with the same code and
    // subject, which are also the ones main selects.
    q.exec(QStringLiteral("INSERT INTO SnvTanim (SinavKd, SinavAdi, SinavTar, Ders) "
                          "VALUES ('FEN-02', 'Deneme Sınavı', '2026-11-20', 'Fen Bilimleri')"));
    q.prepare(QStringLiteral(
        "INSERT INTO SnvSonuc (SinavKd, SinavAd, SinavTar, Ders, OgrNo, Ad, Soyad, Sinif, Sube, "
        "KT, SS, D, Y, N, Puan, Yuzde) VALUES ('FEN-02', 'Deneme Sınavı', '2026-11-20', "
        "'Fen Bilimleri', ?, ?, 'Yıldırım', ?, ?, 'A', 25, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        // Right answers run from 25 down to 6 and wrong ones from 0 to 6. For i = 19 that is 6
        // right and 5 wrong, a net of 6 - 1.25 = 4.75.
        const int d = 25 - i % 20, y = i % 7;
        const double net = d - y / 4.0;
        // Nine values in the order of the question marks. Every 500 students move up a class, so
        // 2,000 fill classes 5 to 8, and i % 4 picks section A to D. A net out of 25 questions
        // times 4 gives points out of 100.
        for (const QVariant& v :
             {QVariant(1000 + i), QVariant(QStringLiteral("Öğrenci %1").arg(i)),
              QVariant(QString::number(5 + i / 500)), QVariant(QStringLiteral("ABCD")[i % 4]), QVariant(d),
              QVariant(y), QVariant(net), QVariant(net * 4), QVariant(net * 4)})
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    return db.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this while the application object is constructed, so it has to be set earlier; a
    // platform chosen from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const auto installed =
        DatabaseBuilder::install(dir.filePath(QStringLiteral("Data/")) + DataModule::databaseFileName(),
                                 QStringLiteral(VELMORA_SEED_DIR));
    if (!installed.ok) {
        out << installed.error << "\n";
        return 1;
    }
    DataModule dm;
    // The results go in over the connection the module opens, so a failed start must skip
    // addResults, which || does.
    if (!dm.start(dir.path() + QLatin1Char('/')) || !addResults(dm, 2000)) {
        out << "the database cannot be prepared\n";
        return 1;
    }
    ReportModule rm(&dm);
    ReportSelection s;
    s.subject = QStringLiteral("Fen Bilimleri");
    s.examCode = QStringLiteral("FEN-02");
    dm.exams->first();
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QVector<double> prepare, fill, write, total;
    // Kept outside the loop, so every run hands prepareRun the same state object that the previous
    // run used.
    StoredDesigns::RunState state;
    int pages = 0, rows = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        // The clock is started once per run and read three times, and the steps are differences.
        // Readings of 40, 100 and 250 ms would mean 40 to prepare, 60 to fill and 150 to write.
        clock.start();
        QString error, name, problem;
        // Rows first, then the design: || skips the design when the rows cannot be prepared, and
        // either failure ends the program with the error text.
        if (!ReportPreparation::prepare(&dm, QStringLiteral("GNLListe"), s, &error) ||
            !StoredDesigns::prepareRun(rm, QStringLiteral("GNLListe"), &state, &name, &problem, &error)) {
            out << error << "\n";
            return 1;
        }
        const double prepared = clock.nsecsElapsed() / 1e6;
        const report::ReportDocument doc = rm.fill(QStringLiteral("GNLListe"));
        const double filled = clock.nsecsElapsed() / 1e6;
        if (!report::exportPdf(doc, dir.filePath(QStringLiteral("list.pdf")), &error)) {
            out << error << "\n";
            return 1;
        }
        const double all = clock.nsecsElapsed() / 1e6;
        prepare << prepared;
        fill << filled - prepared;
        write << all - filled;
        total << all;
        // Both counts are overwritten in each run and read after the clock, so the last run's
        // values are printed and reading them costs no measured time.
        pages = doc.pageCount();
        rows = dm.resultQuery->rowCount();
    }
    // Each median is taken on its own, so the three steps need not add up to the printed total.
    out << QStringLiteral("ranking list, %1 rows, %2 pages: prepare %3 ms, fill %4 ms, PDF %5 ms, "
                          "total %6 ms (median of %7)\n")
               .arg(rows)
               .arg(pages)
               .arg(median(prepare), 0, 'f', 1)
               .arg(median(fill), 0, 'f', 1)
               .arg(median(write), 0, 'f', 1)
               .arg(median(total), 0, 'f', 1)
               .arg(runs);
    return 0;
}
