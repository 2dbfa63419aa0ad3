// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the reading of one camera frame of a 100-question sheet, stage by stage and in both
// reading modes, and prints the median of each stage over many runs, plus the share of runs that
// read the sheet exactly (in the robust mode, locate is the search for the frame and pipeline the
// straightening and light correction). A
// second table times the single picture operations of the locating and reading pipelines.
//
//   bench_reading [runs]   (default 200)
#include "SyntheticSheet.h"

#include "reading/ImageOperations.h"
#include "reading/SheetReading.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Reads drawn sheets whose contents are known, so speed and correctness can be measured together.
// timeFrames collects the stage times that readFrame reports about itself, while timeOperation
// puts its own clock round a single call; both hand nanoseconds to medianMs, which returns
// milliseconds. main runs the stage table first, then a sweep over angles that only counts exact
// readings, and last the single operations.
double medianMs(std::vector<qint64> ns)
{
    // An empty list has to leave here: mid would be 0, and mid - 1 would wrap round to a huge
    // index.
    if (ns.empty())
        return 0.0;
    std::sort(ns.begin(), ns.end());
    const size_t mid = ns.size() / 2;
    // An even count averages the two middle values: 200 runs use sorted elements 99 and 100. An
    // odd count has a single middle value.
    const double median = ns.size() % 2 ? double(ns[mid]) : (double(ns[mid - 1]) + double(ns[mid])) / 2.0;
    return median / 1e6;
}

// A row label with the sheet to draw. The sheet's number, booklet and answers are also the truth
// that the reading is compared with.
struct Case {
    const char* name;
    SyntheticSheet sheet;
};

// The frame is drawn once, before the loop, so every run reads the same picture and drawing is not
// part of any time.
void timeFrames(const Case& c, ReadingMode mode, int runs)
{
    const QImage frame = drawSyntheticSheet(c.sheet);
    std::vector<qint64> locate, profiles, pipeline, bubbles, total;
    int exact = 0;
    ReadingSettings settings;
    settings.mode = mode;
    for (int i = 0; i < runs; ++i) {
        // The callback says yes to every string, so it turns no reading down; a misread number is
        // caught by the comparison below.
        const FrameReading r = readFrame(frame, 20, settings, [](const QString&) { return true; });
        locate.push_back(r.analysis.locateNs);
        profiles.push_back(r.analysis.profilesNs);
        pipeline.push_back(r.analysis.readingPipelineNs);
        bubbles.push_back(r.bubblesNs);
        total.push_back(r.totalNs);
        // The comparison adds 1 or 0. Number, booklet and all the answers must match, so a single
        // wrong answer out of 100 makes the run count as not exact.
        exact += r.number == c.sheet.number && r.booklet == QString(c.sheet.booklet) &&
                 r.answers == c.sheet.answers;
    }
    std::printf("%-28s %-9s %8.2f %9.2f %9.2f %8.2f %8.2f   %d/%d\n", c.name,
                mode == ReadingMode::Robust ? "robust" : "standard", medianMs(locate), medianMs(profiles),
                medianMs(pipeline), medianMs(bubbles), medianMs(total), exact, runs);
}

// The operation may change its picture in place, so each run gets a fresh one. copy() duplicates
// the pixels before the clock starts; a plain assignment would share them and move the cost of
// copying into the timed call.
void timeOperation(const char* name, const QImage& input, const std::function<void(QImage&)>& operation,
                   int runs)
{
    std::vector<qint64> ns;
    for (int i = 0; i < runs; ++i) {
        QImage picture = input.copy();
        QElapsedTimer clock;
        clock.start();
        operation(picture);
        ns.push_back(clock.nsecsElapsed());
    }
    std::printf("  %-34s %8.3f ms\n", name, medianMs(ns));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and max turns that and negative values into a
    // single run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    QString answers;
    // The answers repeat A to E, so question index 7 gets letter 7 % 5 = 2, which is C.
    for (int q = 0; q < 100; ++q)
        answers += QChar(u"ABCDE"[q % 5]);
    const QString number = QStringLiteral("2024000017");
    const Case cases[] = {
        {"100 questions, straight", {FormType::Form100, number, QLatin1Char('B'), answers, 0.0}},
        {"100 questions, turned 1.5", {FormType::Form100, number, QLatin1Char('B'), answers, 1.5}},
    };

    std::printf("Reading one 640 x 480 frame, median of %d runs (ms)\n", runs);
    std::printf("%-28s %-9s %8s %9s %9s %8s %8s   %s\n", "frame", "mode", "locate", "profiles", "pipeline",
                "bubbles", "total", "exact");
    for (const Case& c : cases)
        for (ReadingMode mode : {ReadingMode::Standard, ReadingMode::Robust})
            timeFrames(c, mode, runs);

    // How often a turned sheet is read exactly, one frame per angle from -3 to +3 degrees.
    int exact = 0;
    // Counted in the loop header together with the angle. Going from -30 to 30 tenths in steps of
    // 5 makes 13 frames, and whole tenths keep the angles free of accumulated rounding.
    int frames = 0;
    QString missed;
    for (int tenths = -30; tenths <= 30; tenths += 5, ++frames) {
        // A copy, because the rotation is changed here while cases[0] is drawn again further down
        // as the straight frame.
        SyntheticSheet sheet = cases[0].sheet;
        sheet.rotation = tenths / 10.0;
        const FrameReading r =
            readFrame(drawSyntheticSheet(sheet), 20, ReadingSettings{}, [](const QString&) { return true; });
        if (r.number == sheet.number && r.booklet == QString(sheet.booklet) && r.answers == sheet.answers)
            ++exact;
        else
            missed += QLatin1Char(' ') + QString::number(sheet.rotation);
    }
    std::printf("\nTurned sheets read exactly: %d of %d (missed at%s)\n", exact, frames,
                missed.isEmpty() ? " none" : qPrintable(missed));

    std::printf("\nSingle operations on the straight frame, median of %d runs\n", runs);
    const QImage frame = drawSyntheticSheet(cases[0].sheet);
    // QImage shares its pixels until one side is changed, so the adjustments leave frame as it
    // was. detectSkew is timed on this adjusted picture, the other operations on the raw frame.
    QImage located = frame;
    adjustIntensity(located);
    adjustBrightnessContrastSaturation(located);
    timeOperation(
        "autoCrop", frame, [](QImage& p) { autoCrop(p, 6.0); }, runs);
    timeOperation(
        "Intensity", frame, [](QImage& p) { adjustIntensity(p, 80, 255, 100); }, runs);
    timeOperation(
        "adjustBrightnessContrastSaturation", frame,
        [](QImage& p) { adjustBrightnessContrastSaturation(p, 50, 10, 10); }, runs);
    timeOperation(
        "detectSkew", located, [](QImage& p) { (void)detectSkew(p, 30.0, 0.1); }, runs);
    timeOperation(
        "Rotate 1.5", frame, [](QImage& p) { rotatePicture(p, 1.5); }, runs);
    timeOperation(
        "Negative", frame, [](QImage& p) { makeNegative(p); }, runs);
    timeOperation(
        "densityHistogram", frame, [](QImage& p) { (void)densityHistogram(p, 50, 50); }, runs);
    timeOperation(
        "AdjustGainOffset", frame, [](QImage& p) { (void)AdjustGainOffset(p); }, runs);
    timeOperation(
        "autoWhiteBalance", frame, [](QImage& p) { autoWhiteBalance(p); }, runs);
    timeOperation(
        "Contrast", frame, [](QImage& p) { applyContrast(p, 20.0); }, runs);
    return 0;
}
