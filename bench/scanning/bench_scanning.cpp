// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from camera frame to stored result for the reading window's sheet step: analysis, reading,
// student lookup, scoring and the write into a real database file, over a few hundred synthetic
// camera frames of a class of 40, at 640 x 480 and at 1280 x 720. Prints the median and the
// maximum per step and what the steps found.
//
//   bench_scanning [frames per size]   (default 300)
#include "ScanReadyExam.h"
#include "SyntheticCamera.h"
#include "TempDatabase.h"

#include "data/DataModule.h"
#include "reading/ScanningSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

// Sets both how many students are stored and the range the sheet numbers are drawn from, so a
// correctly read number finds its student.
constexpr int students = 40;

// Steps through the letters by question, with an extra step every seventh: at shift 0, questions
// 0, 1, 2 and 7 give A, D, B and C. Another shift from 1 to 4 changes every answer, so the two
// keys prepare() passes agree nowhere.
QString key100(int shift)
{
    QString key;
    for (int q = 0; q < 100; ++q)
        key += QChar(u"ABCDE"[(q * 3 + q / 7 + shift) % 5]);
    return key;
}

void prepare(DataModule& dm)
{
    ScanReadyExam::add(dm, QStringLiteral("FİZİK"), QStringLiteral("F1"), key100(0), key100(1));
    // Numbers run from 1001 to 1040, the same range main() draws from.
    for (int i = 1; i <= students; ++i) {
        dm.students->append();
        dm.students->setValue(u"OgrNo", 1000 + i);
        dm.students->setValue(u"Ad", QStringLiteral("ÖĞRENCİ"));
        dm.students->setValue(u"Soyad", QStringLiteral("NO %1").arg(i));
        dm.students->setValue(u"Ders", QStringLiteral("FİZİK"));
        dm.students->post();
    }
}

// A 16:9 camera's frame: the 4:3 picture in the middle of a wider room.
QImage wide(const QImage& frame)
{
    QImage out(1280, 720, QImage::Format_RGB32);
    out.fill(QColor(96, 92, 88));
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling 640 x 480 by 1.5 gives 960 x 720, which leaves 160 pixels of plain background on
    // either side.
    p.drawImage(QRect(160, 0, 960, 720), frame);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Text that is not a number becomes 0 and is raised to 1, so the medians and maxima below have
    // at least one entry.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    SyntheticCamera camera;
    // The fixed seed gives the same sheets on every run, which keeps runs comparable.
    std::mt19937 random(7);
    std::vector<QImage> frames;
    for (int i = 0; i < count; ++i) {
        SheetContent content;
        content.formType = FormType::Form100;
        // Pads to ten digits with zeros: 1007 becomes 0000001007.
        content.number =
            QStringLiteral("%1").arg(1000 + 1 + int(random() % students), 10, 10, QLatin1Char('0'));
        content.booklet = QStringLiteral("A");
        QString answers = key100(0);
        for (QChar& c : answers) {
            // About 25 of 100 answers are redrawn from five letters and a space; one in six
            // redraws repeats the old letter, so about 21 really change.
            if (random() % 4 == 0)
                c = QChar(u"ABCDE "[random() % 6]);
        }
        content.answers = answers;
        frames.push_back(camera.shoot(content, Difficulty::Mild, std::uint32_t(i + 1)).frame);
    }

    std::printf("frame to stored result, %d frames of a 100-question sheet per size, class of %d\n", count,
                students);
    for (const bool isWide : {false, true}) {
        // A new database for each size keeps the first pass's results out of the second. Declared
        // before the session, it also outlives it.
        TempDatabase db;
        db.start();
        prepare(*db.dm());
        ScanningSession session(db.dm());
        session.chooseSubject(QStringLiteral("FİZİK"));
        session.chooseExam(QStringLiteral("F1"));
        session.start();
        const ReadingSettings settings = session.settingsFromTable(0, 0);
        std::vector<qint64> ns, readingNs;
        std::map<int, int> outcomes;
        for (const QImage& frame : frames) {
            // Widened before the clock starts, so the scaling is not timed.
            const QImage input = isWide ? wide(frame) : frame;
            QElapsedTimer clock;
            clock.start();
            const auto step = session.processFrame(input, settings, 20);
            ns.push_back(clock.nsecsElapsed());
            readingNs.push_back(step.reading.totalNs);
            ++outcomes[int(step.outcome)];
            session.continueAfterBlankPicture();
        }
        // Each list is sorted on its own, so the two medians may come from different frames.
        std::sort(ns.begin(), ns.end());
        std::sort(readingNs.begin(), readingNs.end());
        std::printf("%s: median %.2f ms (analysis and reading %.2f ms), max %.2f ms; stored %d, student not "
                    "found %d, no sheet %d\n",
                    isWide ? "1280 x 720" : "640 x 480", ns[ns.size() / 2] / 1e6,
                    readingNs[readingNs.size() / 2] / 1e6, ns.back() / 1e6,
                    outcomes[int(ScanningSession::StepOutcome::Stored)],
                    outcomes[int(ScanningSession::StepOutcome::StudentNotFound)],
                    outcomes[int(ScanningSession::StepOutcome::NoSheet)]);
    }
    return 0;
}
