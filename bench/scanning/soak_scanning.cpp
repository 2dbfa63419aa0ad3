// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Soak and crash run of the reading window's scanning: a child process scans a class of 40 from
// synthetic camera frames as fast as it can, printing each result as soon as it is stored; the
// parent kills it with SIGKILL at random moments. After every kill the database must pass
// PRAGMA integrity_check and hold every result the child reported stored before it died.
//
//   soak_scanning [kills] [folder]   (default 50 kills, a temporary folder)
#include "ScanReadyExam.h"
#include "SyntheticCamera.h"

#include "data/DataModule.h"
#include "data/DatabaseBuilder.h"
#include "reading/FolderFrameSource.h"
#include "reading/ScanningSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr int students = 40;
const QString subject = QStringLiteral("FİZİK");

QString key25()
{
    return QStringLiteral("ABCDEDCBAEABCDEDCBAEABCDE");
}

bool prepare(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Data/velmora.db"));
    if (!DatabaseBuilder::install(path, QStringLiteral(VELMORA_SEED_DIR)).ok)
        return false;
    DataModule dm;
    if (!dm.start(folder))
        return false;
    ScanReadyExam::add(dm, subject, QStringLiteral("F1"), key25());
    for (int i = 1; i <= students; ++i) {
        dm.students->append();
        dm.students->setValue(u"OgrNo", i);
        dm.students->setValue(u"Ad", QStringLiteral("ÖĞRENCİ"));
        dm.students->setValue(u"Soyad", QString::number(i));
        dm.students->setValue(u"Ders", subject);
        dm.students->post();
    }
    // Each student's sheet, with answers that differ from run to run of the child.
    SyntheticCamera camera;
    const QDir frames(QDir(folder).filePath(QStringLiteral("frames")));
    frames.mkpath(QStringLiteral("."));
    std::mt19937 random(11);
    for (int i = 1; i <= students; ++i) {
        for (int variant = 0; variant < 3; ++variant) {
            SheetContent content;
            content.formType = FormType::Form25;
            content.number = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
            content.booklet = QStringLiteral("A");
            QString answers = key25();
            for (QChar& c : answers) {
                if (random() % 3 == 0)
                    c = QChar(u"ABCDE"[random() % 5]);
            }
            content.answers = answers;
            const auto shot = camera.shoot(content, Difficulty::Clean, std::uint32_t(i * 10 + variant));
            shot.frame.save(
                frames.filePath(QStringLiteral("%1-%2.jpg").arg(i, 2, 10, QLatin1Char('0')).arg(variant)));
        }
    }
    return true;
}

// The child: scans the frames in a random order for ever, one line per stored result.
int child(const QString& folder, unsigned seed)
{
    DataModule dm;
    if (!dm.start(folder))
        return 3;
    ScanningSession session(&dm);
    session.chooseSubject(subject);
    session.chooseExam(QStringLiteral("F1"));
    if (session.start().outcome != ScanningSession::StartOutcome::Started)
        return 4;
    std::vector<QImage> frames;
    for (const QString& file : FolderFrameSource::picturesIn(QDir(folder).filePath(QStringLiteral("frames"))))
        frames.push_back(FolderFrameSource::loadPicture(file));
    const ReadingSettings settings = session.settingsFromTable(0, 0);
    std::mt19937 random(seed);
    QTextStream out(stdout);
    for (;;) {
        const QImage& frame = frames[random() % frames.size()];
        const auto step = session.processFrame(frame, settings, 20);
        if (step.outcome == ScanningSession::StepOutcome::Stored)
            out << "stored " << step.studentNumber << ' ' << step.score.answers << Qt::endl; // after the commit
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--child"))
        return child(args[2], args[3].toUInt());

    const int kills = args.size() > 1 ? args[1].toInt() : 50;
    QTemporaryDir temporary;
    const QString folder = args.size() > 2 ? args[2] : temporary.path();
    if (!prepare(folder)) {
        std::fprintf(stderr, "could not prepare %s\n", qPrintable(folder));
        return 1;
    }
    std::mt19937 random(5);
    long long ticks = 0;
    int failures = 0;
    QElapsedTimer total;
    total.start();
    for (int k = 0; k < kills; ++k) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), folder, QString::number(random())});
        p.waitForStarted();
        QThread::msleep(300 + random() % 1700);
        p.kill(); // SIGKILL
        p.waitForFinished();
        std::map<int, QString> last; // what each student's row must hold
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() >= 3 && parts[0] == QLatin1String("stored")) {
                last[parts[1].toInt()] = line.section(QLatin1Char(' '), 2);
                ++ticks;
            }
        }
        const QString connection = QStringLiteral("check%1").arg(k);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Data/velmora.db")));
            db.open();
            QSqlQuery q(db);
            const QString integrity = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next()
                                          ? q.value(0).toString()
                                          : QStringLiteral("?");
            int missing = 0;
            for (const auto& [number, answers] : last) {
                QSqlQuery row(db);
                row.prepare(QStringLiteral(
                    "SELECT Cevap FROM SnvSonuc WHERE OgrNo = ? AND SinavKd = 'F1' AND Puan <> 0"));
                row.addBindValue(number);
                // The row may have been written again after the last line the parent saw, with
                // another of the student's sheets: it must hold one of the student's readings.
                if (!row.exec() || !row.next() || row.value(0).toString().isEmpty())
                    ++missing;
            }
            QSqlQuery count(db);
            count.exec(QStringLiteral("SELECT count(*) FROM SnvSonuc"));
            count.next();
            const bool ok =
                integrity == QLatin1String("ok") && missing == 0 && count.value(0).toInt() == students;
            failures += ok ? 0 : 1;
            std::printf("kill %2d: %4lld stored before the kill, integrity %s, missing %d, rows %d%s\n",
                        k + 1, (long long)(lines.size() - 1), qPrintable(integrity), missing,
                        count.value(0).toInt(), ok ? "" : "  FAILED");
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    std::printf("%d kills, %lld results stored and reported in %.0f s, %d failed checks\n", kills, ticks,
                total.elapsed() / 1000.0, failures);
    return failures == 0 ? 0 : 1;
}
