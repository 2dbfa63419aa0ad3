// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The question frequency analysis of one exam taken by 1,000 students with 100 questions each:
// the results read into the result query, counted, and the frequency table rewritten and read
// again. Prints the median over several runs, with the share spent reading and counting.

#include "data/DataModule.h"
#include "data/DatabaseBuilder.h"
#include "logic/reports/FrequencyAnalysis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Times the same frequency analysis again and again on results made by formula, so each start of
// the program works on equal data. The order is fixed: the database is installed in a temporary
// folder, the data module is started on it, the results are added over the module's own
// connection, and only then does the analysis run. The median is taken from a sorted copy and
// needs at least one sample; an even count gives the upper middle one.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool addResults(const DataModule& dm, int students, int questions)
{
    // Finds the module's connection by name, so the module must have been started before this is
    // called.
    QSqlDatabase db = QSqlDatabase::database(dm.connectionName());
    db.transaction();
    QSqlQuery q(db);
    const QString letters = QStringLiteral("ABCDE");
    QString key;
    // The index runs 3, 0, 2, 4, 1 and starts over, so the key repeats DACEB.
    for (int i = 0; i < questions; ++i)
        key += letters[(i * 7 + 3) % 5];
    q.prepare(
        QStringLiteral("INSERT INTO SnvSonuc (SinavKd, SinavAd, Ders, OgrNo, Ad, Soyad, Sinif, Sube, KT, "
                       "Cevap, DCevap, SS) VALUES ('FEN-02', 'Deneme', 'Fen Bilimleri', ?, 'Ali', 'Kaya', "
                       "'8', 'A', 'A', ?, ?, ?)"));
    for (int s = 0; s < students; ++s) {
        QString answers;
        for (int i = 0; i < questions; ++i) {
            // pick lies between 0 and 10: up to 5 copies the key, 6 to 9 give a lower-case b to e,
            // and 10 leaves a blank. Student 0 has pick 0 at question 0, the right D, and pick 6
            // at question 1, a b.
            const int pick = (s * 31 + i * 17) % 11;
            answers += pick < 6 ? key[i] : pick < 10 ? letters[pick % 5].toLower() : QChar(' ');
        }
        // The order is that of the question marks: student number, answers, key, question count.
        for (const QVariant& v : {QVariant(1000 + s), QVariant(answers), QVariant(key), QVariant(questions)})
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    return db.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    constexpr int students = 1000, questions = 100;
    // || keeps addResults from running when the start fails, as it would then have no open
    // connection to write to.
    if (!dm.start(dir.path() + QLatin1Char('/')) || !addResults(dm, students, questions)) {
        out << "the database cannot be prepared\n";
        return 1;
    }
    // Subject and code must equal the texts written by addResults, or the selection would not
    // match the added rows.
    ReportSelection s;
    s.subject = QStringLiteral("Fen Bilimleri");
    s.examCode = QStringLiteral("FEN-02");
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    QVector<double> total;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        clock.start();
        QString error;
        // A new analysis object is made for every run, and the clock covers both its construction
        // and the run.
        if (!FrequencyAnalysis(&dm).run(s, &error)) {
            out << error << "\n";
            return 1;
        }
        total << clock.nsecsElapsed() / 1e6;
        rows = dm.frequencyQuery->rowCount();
    }
    out << QStringLiteral(
               "frequency analysis, %1 students x %2 questions -> %3 rows: %4 ms (median of %5, goal "
               "under 300 ms)\n")
               .arg(students)
               .arg(questions)
               .arg(rows)
               .arg(median(total), 0, 'f', 1)
               .arg(runs);
    return 0;
}
