// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Accuracy of the sheet reader on synthetic camera frames, both reading modes side by side. For
// every frame size, form type and difficulty level it shoots a corpus of filled sheets and reads
// each frame as the reading screen does, once per mode; then, in the robust mode only, the
// hand-held troubles one by one and together (a bowed sheet, a curled corner, a sheet partly
// outside the frame, motion blur) laid over the realistic level. Per mode it prints:
//   exact%    frames read exactly and stored: form, readable number, booklet and every answer;
//   wrong%.   answers read wrongly, per mille, over the frames that would be stored (form right,
//             number readable, booklet not doubtful);
//   silent%.  of those, the ones not flagged as doubtful (a wrong answer nobody is told about);
//   badNo     frames whose number was taken as readable but is not the student's (a sheet that
//             would be stored under another student when that number exists);
//   badBk     stored frames whose booklet is wrong and was not flagged;
//   refused%  frames not stored (no form, a doubtful number or booklet);
//   ms        median time per frame.
// Then the failure kinds and the reasons given for refusals, per mode.
//
//   bench_sheets [frames per cell] [WxH]... [--full-colour] [--levels | --conditions]
//                [--save-failures DIR]
//   (default 40, 640x480 1280x720, both tables)
// --full-colour shoots with the colour at full resolution instead of a webcam's half resolution;
// --save-failures keeps every frame the robust mode would store with a wrong string (as .png, with
// the truth and the reading in a .txt beside it).
#include "ShotRandom.h"
#include "SyntheticCamera.h"

#include "reading/Scoring.h"
#include "reading/SheetReading.h"

#include <QDir>
#include <QFile>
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

struct Tally {
    int frames = 0;
    int exact = 0;
    int wrongNumber = 0;
    int wrongBooklet = 0;
    int refused = 0;
    long answersRead = 0;
    long answersWrong = 0;
    long answersSilent = 0;
    std::vector<qint64> ns;
    std::map<std::string, int> kinds;
    std::map<std::string, int> reasons;
    std::vector<double> spreadRight; // the shape fit of frames read right, and of frames read wrong
    std::vector<double> spreadWrong;
};

void classifyAnswers(const QString& truth, const FrameReading& r, Tally& t)
{
    const QString& read = r.answers;
    for (int q = 0; q < truth.size(); ++q) {
        const QChar want = truth[q];
        const QChar got = q < read.size() ? read[q] : QChar(u'?');
        ++t.answersRead;
        if (want == got)
            continue;
        ++t.answersWrong;
        if (std::find(r.doubtfulQuestions.begin(), r.doubtfulQuestions.end(), q) == r.doubtfulQuestions.end())
            ++t.answersSilent;
        const bool lastRow = q % SheetLayouts::blockQuestions == SheetLayouts::blockQuestions - 1;
        if (want == QLatin1Char('*'))
            ++t.kinds["double mark read as one"];
        else if (got == QLatin1Char('*'))
            ++t.kinds[lastRow && want == QLatin1Char(' ') ? "last-row blank read as double"
                                                          : "single mark read as double"];
        else if (got == QLatin1Char(' '))
            ++t.kinds["mark missed"];
        else if (want == QLatin1Char(' '))
            ++t.kinds["blank read as a mark"];
        else
            ++t.kinds["wrong option"];
    }
}

// Where frames read wrong without a refusal are saved (--save-failures DIR), with the truth.
QString failureFolder;

void saveFailure(const SyntheticCamera::Shot& shot, const FrameReading& r)
{
    if (failureFolder.isEmpty())
        return;
    static int saved = 0;
    const QString base = QStringLiteral("%1/failure-%2").arg(failureFolder).arg(++saved, 3, 10, QLatin1Char('0'));
    shot.frame.save(base + QStringLiteral(".png"));
    QFile truth(base + QStringLiteral(".txt"));
    if (truth.open(QIODevice::WriteOnly))
        truth.write((shot.content.number + QLatin1Char('\n') + shot.content.booklet + QLatin1Char('\n') +
                     shot.content.answers + QLatin1Char('\n') + r.number + QLatin1Char('\n') + r.booklet +
                     QLatin1Char('\n') + r.answers + QLatin1Char('\n'))
                        .toUtf8());
}

void readShot(const SyntheticCamera::Shot& shot, ReadingMode mode, Tally& t)
{
    ++t.frames;
    ReadingSettings settings;
    settings.mode = mode;
    const FrameReading r = readWholeFrame(shot.frame, 20, settings);
    t.ns.push_back(r.totalNs);
    if (r.refusal != Refusal::None) {
        ++t.refused;
        ++t.reasons[refusalCode(r.refusal).toStdString()];
    }
    if (r.analysis.formType == FormType::None) {
        ++t.kinds["no form type"];
        return;
    }
    if (r.analysis.formType != shot.content.formType) {
        ++t.kinds["wrong form type"];
        return;
    }
    if (!r.numberReadable) {
        ++t.kinds[r.number == shot.content.number ? "number right but refused" : "wrong number refused"];
        return;
    }
    if (r.studentNumber != normaliseStudentNumber(shot.content.number)) {
        ++t.wrongNumber;
        ++t.kinds["WRONG STUDENT NUMBER"];
    }
    if (r.refusal == Refusal::Bent) {
        // Not stored; what it would have stored tells whether the refusal was needed.
        Tally scratch;
        classifyAnswers(shot.content.answers, r, scratch);
        const bool right = r.number == shot.content.number && r.booklet == shot.content.booklet &&
                           scratch.answersWrong == 0;
        ++t.kinds[right ? "refused as bent, read right" : "refused as bent, read wrong"];
        (right ? t.spreadRight : t.spreadWrong).push_back(r.spread);
        return;
    }
    if (r.refusal != Refusal::None)
        return; // a doubtful booklet: not stored
    const bool bookletOk = r.booklet == shot.content.booklet;
    if (!bookletOk) {
        ++t.wrongBooklet;
        ++t.kinds["BOOKLET WRONG"];
    }
    const long wrongBefore = t.answersWrong;
    classifyAnswers(shot.content.answers, r, t);
    const bool right = r.number == shot.content.number && bookletOk && t.answersWrong == wrongBefore;
    (right ? t.spreadRight : t.spreadWrong).push_back(r.spread);
    if (!right && mode == ReadingMode::Robust)
        saveFailure(shot, r);
    if (r.number == shot.content.number && bookletOk && t.answersWrong == wrongBefore)
        ++t.exact;
}

const char* formName(FormType type)
{
    return type == FormType::Form25 ? "25" : type == FormType::Form50 ? "50" : "100";
}

void printHalf(const Tally& t)
{
    const double f = std::max(1, t.frames);
    const double answers = double(std::max(1L, t.answersRead));
    std::printf(" | %6.1f %6.1f %6.1f %5d %5d %6.1f %5.1f", 100.0 * t.exact / f,
                1000.0 * double(t.answersWrong) / answers, 1000.0 * double(t.answersSilent) / answers,
                t.wrongNumber, t.wrongBooklet, 100.0 * t.refused / f, medianMs(t.ns));
}

void printKinds(const std::string& name, const char* mode, const Tally& t)
{
    if (t.kinds.empty() && t.reasons.empty() && t.spreadRight.empty())
        return;
    std::printf("  %-30s %-8s", name.c_str(), mode);
    for (const auto& [kind, count] : t.kinds)
        std::printf(" %s %d;", kind.c_str(), count);
    if (!t.reasons.empty()) {
        std::printf(" reasons:");
        for (const auto& [reason, count] : t.reasons)
            std::printf(" %s %d", reason.c_str(), count);
    }
    const auto spreads = [](const char* name, std::vector<double> v) {
        if (v.empty())
            return;
        std::sort(v.begin(), v.end());
        std::printf(" spread %s p50 %.2f p90 %.2f max %.2f;", name, v[v.size() / 2], v[v.size() * 9 / 10], v.back());
    };
    spreads("right", t.spreadRight);
    spreads("wrong", t.spreadWrong);
    std::printf("\n");
}

// A hand-held trouble of a given amount, laid over the realistic level.
struct ConditionRow {
    Condition condition;
    double amount;
    const char* name;
};

constexpr ConditionRow conditionRows[] = {
    {Condition::Bow, 0.02, "bow 2%"},          {Condition::Bow, 0.04, "bow 4%"},
    {Condition::Bow, 0.05, "bow 5%"},          {Condition::Bow, 0.06, "bow 6%"},
    {Condition::Curl, 0.03, "curl 3%"},        {Condition::Curl, 0.06, "curl 6%"},
    {Condition::Outside, 0.03, "outside 3%"},  {Condition::Outside, 0.08, "outside 8%"},
    {Condition::Motion, 4.0, "motion 4px"},    {Condition::Motion, 8.0, "motion 8px"},
    {Condition::Combined, 0.03, "combined 3%"}, {Condition::Combined, 0.05, "combined 5%"},
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int perCell = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    std::vector<QSize> sizes;
    bool fullColour = false;
    bool levels = true;
    bool conditions = true;
    for (int i = 2; i < argc; ++i) {
        const QLatin1String arg(argv[i]);
        if (arg == QLatin1String("--full-colour")) {
            fullColour = true;
            continue;
        }
        if (arg == QLatin1String("--save-failures") && i + 1 < argc) {
            failureFolder = QString::fromLocal8Bit(argv[++i]);
            QDir().mkpath(failureFolder);
            continue;
        }
        if (arg == QLatin1String("--levels") || arg == QLatin1String("--conditions")) {
            levels = arg == QLatin1String("--levels");
            conditions = !levels;
            continue;
        }
        const QStringList parts = QString::fromLatin1(argv[i]).split(QLatin1Char('x'));
        if (parts.size() == 2)
            sizes.emplace_back(parts[0].toInt(), parts[1].toInt());
    }
    if (sizes.empty())
        sizes = {QSize(640, 480), QSize(1280, 720)};

    std::printf("%s colour; ", fullColour ? "full-resolution" : "half-resolution (4:2:0)");
    std::printf("%d frames per cell; per mode: exact%%, answers wrong per mille, of them unflagged per mille, "
                "wrong student numbers, wrong booklets, refused%%, median ms\n",
                perCell);
    const char* columns = "exact%  wrong%. silent%. badNo badBk refus%    ms";
    std::vector<std::pair<std::string, std::pair<Tally, Tally>>> rows;
    if (levels) {
        std::printf("%-9s %-14s | %-47s | %-47s\n", "frame", "form/level", "standard", "robust");
        std::printf("%-24s | %s | %s\n", "", columns, columns);
        for (const QSize& size : sizes) {
            SyntheticCamera camera(size, !fullColour);
            const std::string sizeName = std::to_string(size.width()) + "x" + std::to_string(size.height());
            for (FormType type : {FormType::Form25, FormType::Form50, FormType::Form100}) {
                for (Difficulty level : allDifficulties) {
                    Tally standard;
                    Tally robust;
                    for (int i = 0; i < perCell; ++i) {
                        const auto shot =
                            camera.shootRandom(type, level, std::uint32_t(1 + i + 1000 * int(type)));
                        readShot(shot, ReadingMode::Standard, standard);
                        readShot(shot, ReadingMode::Robust, robust);
                    }
                    const std::string name =
                        std::string(formName(type)) + "/" + difficultyName(level).toStdString();
                    std::printf("%-9s %-14s", sizeName.c_str(), name.c_str());
                    printHalf(standard);
                    printHalf(robust);
                    std::printf("\n");
                    std::fflush(stdout);
                    rows.emplace_back(sizeName + " " + name, std::pair{standard, robust});
                }
            }
        }
    }
    if (conditions) {
        std::printf("\nrobust mode, realistic level with one trouble laid over it (all three forms)\n");
        std::printf("%-9s %-14s | %s\n", "frame", "condition", columns);
        for (const QSize& size : sizes) {
            SyntheticCamera camera(size, !fullColour);
            const std::string sizeName = std::to_string(size.width()) + "x" + std::to_string(size.height());
            for (const ConditionRow& row : conditionRows) {
                Tally robust;
                for (FormType type : {FormType::Form25, FormType::Form50, FormType::Form100}) {
                    for (int i = 0; i < perCell; ++i) {
                        const std::uint32_t seed = std::uint32_t(7 + i + 1000 * int(type));
                        ShotRandom random(seed ^ 0x5bd1e995u);
                        const SheetContent content = drawSheetContent(type, Difficulty::Realistic, random);
                        ShotSettings settings = drawShotSettings(Difficulty::Realistic, random);
                        applyCondition(settings, row.condition, row.amount, random);
                        readShot(camera.shoot(content, settings, seed), ReadingMode::Robust, robust);
                    }
                }
                std::printf("%-9s %-14s", sizeName.c_str(), row.name);
                printHalf(robust);
                std::printf("\n");
                std::fflush(stdout);
                rows.emplace_back(sizeName + " " + row.name, std::pair{Tally{}, robust});
            }
        }
    }
    std::printf("failure kinds (frames for form and number/booklet, questions for answers) and reasons:\n");
    for (const auto& [name, tallies] : rows) {
        printKinds(name, "standard", tallies.first);
        printKinds(name, "robust", tallies.second);
    }
    return 0;
}
