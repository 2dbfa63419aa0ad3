// Accuracy of the sheet reader on synthetic camera frames. For every form type and difficulty
// level it shoots a corpus of filled sheets, reads each frame as the reading screen does, and
// prints: the share of frames read exactly (form, number, booklet and every answer), the share of
// answers read wrongly (over frames whose form was recognised), the share of frames without a
// form type, the median time per frame, and a count of the failure kinds seen.
//
// A second part, kept apart, tries an experimental border search on the same frames and says how
// many frames it would give a form type; the reader itself is not changed by it.
//
//   bench_sheets [frames per form and level] [MinOkuma Ciftark]...   (default 50, 10 3)
#include "SyntheticCamera.h"

#include "reading/ImageOperations.h"
#include "reading/SheetReading.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

double medianMs(std::vector<qint64> ns)
{
    if (ns.empty())
        return 0.0;
    std::sort(ns.begin(), ns.end());
    return double(ns[ns.size() / 2]) / 1e6;
}

// The experimental border search: the strongest column of the profile, then the strongest one at
// least a fifth of the extent away from it. Measured here only.
std::pair<int, int> strongestTwo(const std::vector<int>& h)
{
    const auto n = int(h.size());
    int first = int(std::max_element(h.begin(), h.end()) - h.begin());
    int second = -1;
    for (int i = 0; i < n; ++i)
        if (std::abs(i - first) >= n / 5 && (second < 0 || h[size_t(i)] > h[size_t(second)]))
            second = i;
    if (second < 0)
        second = first;
    return {std::min(first, second), std::max(first, second)};
}

FormType experimentalFormType(const QImage& frame)
{
    QImage working = workingFrame(frame);
    AutoCrop2(working, 6.0);
    Intensity(working, 80, 255, 100);
    AdjustBrightnessContrastSaturation(working, 50, 10, 10);
    Rotate(working, SkewDetection(working, 30.0, 0.1));
    Negative(working);
    const DensityProfiles profiles = CalcDensityHistogram(working, 50, 50);
    const auto [left, right] = strongestTwo(profiles.horizontal);
    const auto [top, bottom] = strongestTwo(profiles.vertical);
    return formTypeFor(SheetRect{left + 2, top + 2, right - 2, bottom - 2});
}

struct Tally {
    int frames = 0;
    int exact = 0;
    int noForm = 0;
    int wrongForm = 0;
    long answersRead = 0;
    long answersWrong = 0;
    std::vector<qint64> ns;
    std::map<std::string, int> kinds;
    int columnLineMissed = 0; // the second border line of the columns was never found
    int rowLineMissed = 0;
    int experimentalForm = 0;
};

void classifyAnswers(const QString& truth, const QString& read, Tally& t)
{
    for (int q = 0; q < truth.size(); ++q) {
        const QChar want = truth[q];
        const QChar got = q < read.size() ? read[q] : QChar(u'?');
        ++t.answersRead;
        if (want == got)
            continue;
        ++t.answersWrong;
        if (want == QLatin1Char('*'))
            ++t.kinds["double mark read as one"];
        else if (got == QLatin1Char('*'))
            ++t.kinds["single mark read as double"];
        else if (got == QLatin1Char(' '))
            ++t.kinds["mark missed"];
        else if (want == QLatin1Char(' '))
            ++t.kinds["blank read as a mark"];
        else
            ++t.kinds["wrong option"];
    }
}

void readShot(const SyntheticCamera::Shot& shot, const ReadingSettings& settings, bool experimental, Tally& t)
{
    ++t.frames;
    const FrameReading r = readFrame(shot.frame, 20, settings, [](const QString&) { return true; });
    t.ns.push_back(r.totalNs);
    const SheetAnalysis& a = r.analysis;
    if (hasPeak(a.columnPeaks) && a.columnPeaks.v2 == 0)
        ++t.columnLineMissed;
    if (hasPeak(a.rowPeaks) && a.rowPeaks.v2 == 0)
        ++t.rowLineMissed;
    if (experimental && experimentalFormType(shot.frame) == shot.content.formType)
        ++t.experimentalForm;
    if (a.formType == FormType::None) {
        ++t.noForm;
        ++t.kinds["no form type"];
        return;
    }
    if (a.formType != shot.content.formType) {
        ++t.wrongForm;
        ++t.kinds["wrong form type"];
        return;
    }
    const bool numberOk = r.number == shot.content.number;
    const bool bookletOk = r.booklet == shot.content.booklet;
    if (!numberOk)
        ++t.kinds["number wrong"];
    if (!bookletOk)
        ++t.kinds["booklet wrong"];
    const long wrongBefore = t.answersWrong;
    classifyAnswers(shot.content.answers, r.answers, t);
    if (numberOk && bookletOk && t.answersWrong == wrongBefore)
        ++t.exact;
}

const char* formName(FormType type)
{
    return type == FormType::Form25 ? "25" : type == FormType::Form50 ? "50" : "100";
}

void printTable(const std::vector<std::pair<std::string, Tally>>& rows, bool experimental)
{
    std::printf("%-16s %6s %8s %9s %8s %8s %9s  %s\n", "form/level", "frames", "exact%", "ans.wrong%",
                "noform%", "ms/frame", "line miss", experimental ? "exp.form%" : "");
    for (const auto& [name, t] : rows) {
        const double f = std::max(1, t.frames);
        std::printf("%-16s %6d %8.1f %9.3f %8.1f %8.1f %4d/%-4d", name.c_str(), t.frames, 100.0 * t.exact / f,
                    t.answersRead ? 100.0 * double(t.answersWrong) / double(t.answersRead) : 0.0,
                    100.0 * t.noForm / f, medianMs(t.ns), t.columnLineMissed, t.rowLineMissed);
        if (experimental)
            std::printf("  %8.1f", 100.0 * t.experimentalForm / f);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int perCell = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::vector<ReadingSettings> settingsList;
    for (int i = 2; i + 1 < argc; i += 2)
        settingsList.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), 0, 0});
    if (settingsList.empty())
        settingsList.push_back({});

    // One corpus, shot once and read with every setting.
    SyntheticCamera camera;
    struct Cell {
        std::string name;
        std::vector<SyntheticCamera::Shot> shots;
    };
    std::vector<Cell> cells;
    for (FormType type : {FormType::Form25, FormType::Form50, FormType::Form100}) {
        for (Difficulty level : allDifficulties) {
            Cell cell{std::string(formName(type)) + "/" + difficultyName(level).toStdString(), {}};
            for (int i = 0; i < perCell; ++i)
                cell.shots.push_back(
                    camera.shootRandom(type, level, std::uint32_t(1 + i + 1000 * int(type))));
            cells.push_back(std::move(cell));
        }
    }

    for (size_t s = 0; s < settingsList.size(); ++s) {
        const ReadingSettings& settings = settingsList[s];
        std::printf("\nMinOkuma %d, Ciftark %d, %d frames per form and level\n", settings.MinOkuma,
                    settings.Ciftark, perCell);
        std::vector<std::pair<std::string, Tally>> rows;
        std::map<std::string, Tally> byLevel;
        for (const Cell& cell : cells) {
            Tally t;
            for (const auto& shot : cell.shots)
                readShot(shot, settings, s == 0, t);
            rows.emplace_back(cell.name, t);
        }
        printTable(rows, s == 0);
        std::printf("failure kinds (frames for form and number/booklet, questions for answers):\n");
        for (const auto& [name, t] : rows) {
            if (t.kinds.empty())
                continue;
            std::printf("  %-16s", name.c_str());
            for (const auto& [kind, count] : t.kinds)
                std::printf(" %s %d;", kind.c_str(), count);
            std::printf("\n");
        }
    }
    return 0;
}
