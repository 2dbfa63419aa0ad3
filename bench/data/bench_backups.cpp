// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the quick check at start, the data module's start and an automatic backup on a database of
// 20,000 scored results (200 exams of 100 students, 100-question answer strings), and prints them
// with the sizes of the database and of its backup.
#include "data/BackupFolder.h"
#include "data/DataModule.h"
#include "data/DatabaseBuilder.h"
#include "data/IntegrityCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Lays out a temporary database, fills it over a direct SQLite connection and then times three
// operations on that one file. fill() has to succeed and release its connection before the timings
// begin. Each timing goes through medianMs, which calls a lambda several times; the lambdas pass
// results such as soundness and backup size back through captured references.
constexpr int exams = 200;
constexpr int studentsPerExam = 100;

bool fill(const QString& path)
{
    // Declared outside the inner block because the database handle and the query must both be
    // destroyed before removeDatabase is called; Qt warns that the connection is still in use
    // otherwise.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        // One transaction spans all the inserts. Without it SQLite would commit each of the 20,000
        // rows separately, which takes far longer.
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        ok = ok && q.prepare(QStringLiteral(
                       "INSERT INTO SnvSonuc (SinavKd, SinavAd, SinavTar, Ders, OgrRef, OgrNo, TcKimlik, Ad, "
                       "Soyad, Sinif, Sube, KT, Cevap, DCevap, Kontrol, SS, D, Y, N, Puan, Yuzde) VALUES "
                       "(?, ?, '2025-03-14', ?, ?, ?, '12345678901', 'MEHMET ALİ', 'KARAGÖZOĞLU', '11', 'B', "
                       "'A', ?, ?, ?, 100, ?, ?, ?, ?, ?)"));
        const QString key = QString(QStringLiteral("ABCDE")).repeated(20);
        for (int e = 0; ok && e < exams; ++e) {
            for (int s = 0; ok && s < studentsPerExam; ++s) {
                QString answers = key;
                QString check(100, QLatin1Char('D'));
                // Every seventh answer is made wrong, starting at an offset from 0 to 6. Offsets 0
                // and 1 give 15 wrong answers, so net is 85 - 15 / 4 = 81.25; the others give 14
                // and a net of 82.5.
                for (int i = (e + s) % 7; i < 100; i += 7) {
                    answers[i] = answers[i].toLower();
                    check[i] = QLatin1Char('Y');
                }
                const int right = int(check.count(QLatin1Char('D')));
                const int wrong = 100 - right;
                const double net = right - wrong / 4.0;
                // The thirteen values follow the order of the question marks in the statement.
                // With 100 questions the net is used for the points and the percentage as well.
                const QList<QVariant> values{QStringLiteral("K%1").arg(e),
                                             QStringLiteral("%1. DÖNEM SINAVI").arg(e),
                                             QStringLiteral("MATEMATİK %1").arg(e % 12),
                                             s + 1,
                                             1000 + s,
                                             answers,
                                             key,
                                             check,
                                             right,
                                             wrong,
                                             net,
                                             net,
                                             net};
                for (int i = 0; i < values.size(); ++i)
                    q.bindValue(i, values[i]);
                ok = q.exec();
            }
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

// Takes the middle element after sorting, the upper of the two when runs is even. runs must be at
// least 1, and the clock counts whole milliseconds, so a faster call counts as 0.
template <typename F> qint64 medianMs(int runs, F&& f)
{
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(t.elapsed());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString path = DataModule::databasePath(folder);
    // The order matters: fill inserts into a table that install must have created, and || skips
    // fill when the installation fails.
    if (!DatabaseBuilder::install(path, QStringLiteral(VELMORA_SEED_DIR)).ok || !fill(path)) {
        out << "could not lay out the database\n";
        return 1;
    }
    out << "results " << exams * studentsPerExam << ", database " << QFileInfo(path).size() / 1024
        << " KiB\n";

    // One failed check keeps this false, and && then skips the check in later runs, so a time
    // printed beside NOT SOUND may cover fewer than five checks.
    bool sound = true;
    const qint64 check = medianMs(5, [&] {
        sound = sound && IntegrityCheck::quickCheck(path).status == IntegrityCheck::Status::Sound;
    });
    out << "quick check median " << check << " ms" << (sound ? "" : " (NOT SOUND)") << "\n";

    // The module is created and destroyed inside the lambda, so each run is a start from nothing
    // and its teardown is timed too.
    const qint64 start = medianMs(3, [&] {
        DataModule dm;
        dm.start(folder);
    });
    out << "data module start (13 tables read) median " << start << " ms\n";

    BackupFolder backups(path);
    // Moved on by a minute before each backup, so the five calls get 9:01 to 9:05 and no two share
    // a time.
    QDateTime when(QDate(2025, 3, 14), QTime(9, 0));
    qint64 bytes = 0;
    const qint64 backup = medianMs(5, [&] {
        when = when.addSecs(60);
        bytes = backups.take(when).bytes;
    });
    out << "backup median " << backup << " ms, backup file " << bytes / 1024 << " KiB\n";
    return 0;
}
