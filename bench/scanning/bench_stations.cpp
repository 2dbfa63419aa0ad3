// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Four reading stations scoring one exam into one PostgreSQL server at the same time: each station
// is a process of its own with its own connection, scanning its own class of 40 from synthetic
// camera frames, first at one sheet a second (the reading window's pace), then as fast as it can.
// All four start the exam at once, so the pre-fill of the whole subject runs four times over.
// Prints, per pace: stored results per second over all stations, the median and worst time from
// frame to stored result, and the rows lost or duplicated in the server's results table.
//
//   bench_stations [sheets per station]   (default 40; needs a server: run it under
//                                          tests/tools/pg-test-server.sh)
#include "ScanReadyExam.h"
#include "SyntheticCamera.h"
#include "TempDatabase.h"

#include "data/DataModule.h"
#include "reading/ScanningSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int stations = 4;
const QString subject = QStringLiteral("FİZİK");
const QString exam = QStringLiteral("F1");

QString key50()
{
    QString key;
    for (int q = 0; q < 50; ++q)
        key += QChar(u"ABCDE"[(q * 3 + q / 7) % 5]);
    return key;
}

int studentNumber(int station, int i)
{
    return 1000 * (station + 1) + i;
}

void prepare(DataModule& dm, int perStation)
{
    ScanReadyExam::add(dm, subject, exam, key50(), {}, QStringLiteral("ORTAK DENEME"));
    for (int s = 0; s < stations; ++s) {
        for (int i = 1; i <= perStation; ++i) {
            dm.students->append();
            dm.students->setValue(u"OgrNo", studentNumber(s, i));
            dm.students->setValue(u"Ad", QStringLiteral("ÖĞRENCİ"));
            dm.students->setValue(u"Soyad", QStringLiteral("NO %1").arg(studentNumber(s, i)));
            dm.students->setValue(u"Sinif", QStringLiteral("8"));
            dm.students->setValue(u"Sube", QString(QChar(u'A' + s)));
            dm.students->setValue(u"Ders", subject);
            dm.students->post();
        }
    }
}

// One station: frames of its class drawn first, then the exam started and every sheet read once,
// at the pace given (milliseconds between frames; 0 = at once). Prints "stored <number> <correct>
// <microseconds>" for each stored result, "failed <number> <outcome>" for a sheet not stored.
int runStation(const QString& folder, int station, int perStation, int paceMs)
{
    SyntheticCamera camera;
    std::vector<std::pair<int, QImage>> frames;
    for (int i = 1; i <= perStation; ++i) {
        SheetContent content;
        content.formType = FormType::Form50;
        content.number = QStringLiteral("%1").arg(studentNumber(station, i), 10, 10, QLatin1Char('0'));
        content.booklet = QStringLiteral("A");
        content.answers = key50();
        for (int q = 0; q < i % 10; ++q) // a different count of wrong answers per student
            content.answers[q * 5] =
                content.answers[q * 5] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        frames.emplace_back(studentNumber(station, i),
                            camera.shoot(content, Difficulty::Mild, std::uint32_t(station * 1000 + i)).frame);
    }
    DataModule dm;
    QTextStream out(stdout);
    QObject::connect(&dm, &DataModule::errorOccurred, [&out](const QString& text) {
        out << "error " << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
    });
    if (!dm.start(folder))
        return 3;
    ScanningSession session(&dm);
    session.chooseSubject(subject);
    session.chooseExam(exam);
    out << "ready" << Qt::endl;
    // Every station starts when the parent says so, so that the four pre-fills meet.
    QTextStream in(stdin);
    in.readLine();
    const auto start = session.start();
    out << "prefilled " << start.prefilled << Qt::endl;
    const ReadingSettings settings = session.settingsFromTable(0, 0);
    QElapsedTimer pace;
    pace.start();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (paceMs > 0) {
            const qint64 due = qint64(i) * paceMs;
            if (pace.elapsed() < due)
                QThread::msleep(std::uint64_t(due - pace.elapsed()));
        }
        QElapsedTimer clock;
        clock.start();
        const auto step = session.processFrame(frames[i].second, settings, 20);
        const qint64 us = clock.nsecsElapsed() / 1000;
        if (step.outcome == ScanningSession::StepOutcome::Stored)
            out << "stored " << step.studentNumber.toInt() << ' ' << step.score.correct << ' ' << us << Qt::endl;
        else
            out << "failed " << frames[i].first << ' ' << int(step.outcome) << Qt::endl;
        session.continueAfterBlankPicture();
    }
    return 0;
}

struct Run {
    std::vector<double> latencyMs;
    std::map<int, int> correctByStudent; // as each station reported it stored
    int prefilled = 0;
    int failed = 0;
    int errors = 0;
    double seconds = 0;
};

Run runAll(const QString& program, const QString& folder, int perStation, int paceMs)
{
    Run run;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int s = 0; s < stations; ++s) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, {QStringLiteral("--station"), folder, QString::number(s),
                           QString::number(perStation), QString::number(paceMs)});
        children.push_back(std::move(p));
    }
    for (auto& p : children) { // every station has drawn its frames and connected
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(1000);
        p->readLine();
    }
    QElapsedTimer wall;
    wall.start();
    for (auto& p : children) { // written now, not when the parent next waits on that child
        p->write("go\n");
        p->waitForBytesWritten();
    }
    for (auto& p : children)
        p->waitForFinished(-1);
    run.seconds = wall.nsecsElapsed() / 1e9;
    for (auto& p : children) {
        const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f[0] == QLatin1String("stored") && f.size() == 4) {
                run.correctByStudent[f[1].toInt()] = f[2].toInt();
                run.latencyMs.push_back(f[3].toDouble() / 1000.0);
            } else if (f[0] == QLatin1String("prefilled")) {
                run.prefilled += f.value(1).toInt();
            } else if (f[0] == QLatin1String("failed")) {
                ++run.failed;
            } else if (f[0] == QLatin1String("error")) {
                ++run.errors;
                std::fprintf(stderr, "%s\n", qPrintable(line));
            }
        }
    }
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--station"))
        return runStation(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt());
    const int perStation = args.size() > 1 ? std::max(1, args[1].toInt()) : 40;
    if (TempDatabase::serverConnection().isEmpty()) {
        std::fprintf(stderr, "bench_stations: no server (run it under tests/tools/pg-test-server.sh)\n");
        return 2;
    }
    qputenv("VELMORA_TEST_ENGINE", "postgres");
    std::printf("%d stations, a class of %d each, one exam of a 50-question sheet, one PostgreSQL server\n",
                stations, perStation);
    for (const int paceMs : {1000, 0}) {
        TempDatabase db;
        if (!db.start())
            return 3;
        prepare(*db.dm(), perStation);
        db.stop();
        const Run run = runAll(app.applicationFilePath(), db.programFolder(), perStation, paceMs);
        db.start();
        QSqlQuery q(QSqlDatabase::database(db.dm()->connectionName()));
        q.exec(QStringLiteral(
            "SELECT count(*), count(DISTINCT OgrNo), sum(CASE WHEN Puan <> 0 THEN 1 ELSE 0 END) "
            "FROM SnvSonuc"));
        q.next();
        const int rows = q.value(0).toInt(), distinct = q.value(1).toInt(), read = q.value(2).toInt();
        int differing = 0; // stored rows whose answers are not what the station stored last
        q.exec(QStringLiteral("SELECT OgrNo, D FROM SnvSonuc WHERE Puan <> 0"));
        while (q.next()) {
            const auto it = run.correctByStudent.find(q.value(0).toInt());
            differing += it == run.correctByStudent.end() || it->second != q.value(1).toInt() ? 1 : 0;
        }
        std::vector<double> ms = run.latencyMs;
        std::sort(ms.begin(), ms.end());
        const int expected = stations * perStation;
        std::printf(
            "%s: %zu results stored in %.1f s = %.1f results/s; frame to stored result median %.1f ms, "
            "worst %.1f ms\n",
            paceMs > 0 ? "one sheet a second per station" : "full speed", ms.size(), run.seconds,
            ms.size() / run.seconds, ms.empty() ? 0.0 : ms[ms.size() / 2], ms.empty() ? 0.0 : ms.back());
        std::printf(
            "  rows %d (expected %d), lost %d, duplicated %d, read %d, differing from what was stored %d, "
            "pre-filled %d, sheets not stored %d, errors %d\n",
            rows, expected, expected - read, rows - distinct, read, differing, run.prefilled, run.failed,
            run.errors);
    }
    return 0;
}
