// Accuracy of the sheet reader on synthetic camera frames, both reading modes side by side. For
// every frame size, form type and difficulty level it shoots a corpus of filled sheets and reads
// each frame as the reading screen does, once per mode. Per mode it prints:
//   exact%    frames read exactly and stored: form, readable number, booklet and every answer;
//   wrong%    answers read wrongly, over the frames that would be stored (form right, number
//             readable);
//   badNo     frames whose number was taken as readable but is not the student's (a sheet that
//             would be stored under another student when that number exists);
//   unread%   frames whose number was refused as doubtful;
//   ms        median time per frame.
// Then the failure kinds seen, per mode.
//
//   bench_sheets [frames per cell] [WxH]... [--full-colour]   (default 40, 640x480 1280x720)
// --full-colour shoots with the colour at full resolution instead of a webcam's half resolution.
#include "SyntheticCamera.h"

#include "reading/Scoring.h"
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

struct Tally {
    int frames = 0;
    int exact = 0;
    int wrongNumber = 0;
    int unreadNumber = 0;
    long answersRead = 0;
    long answersWrong = 0;
    std::vector<qint64> ns;
    std::map<std::string, int> kinds;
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

void readShot(const SyntheticCamera::Shot& shot, ReadingMode mode, Tally& t)
{
    ++t.frames;
    ReadingSettings settings;
    settings.mode = mode;
    const FrameReading r = readWholeFrame(shot.frame, 20, settings);
    t.ns.push_back(r.totalNs);
    if (r.analysis.formType == FormType::None) {
        ++t.kinds["no form type"];
        return;
    }
    if (r.analysis.formType != shot.content.formType) {
        ++t.kinds["wrong form type"];
        return;
    }
    if (!r.numberReadable) {
        ++t.unreadNumber;
        ++t.kinds[r.number == shot.content.number ? "number right but refused" : "wrong number refused"];
        return;
    }
    if (r.studentNumber != normaliseStudentNumber(shot.content.number)) {
        ++t.wrongNumber;
        ++t.kinds["WRONG STUDENT NUMBER"];
    }
    const bool bookletOk = r.booklet == shot.content.booklet;
    if (!bookletOk)
        ++t.kinds["booklet wrong"];
    const long wrongBefore = t.answersWrong;
    classifyAnswers(shot.content.answers, r.answers, t);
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
    std::printf(" | %6.1f %7.3f %5d %7.1f %6.1f", 100.0 * t.exact / f,
                t.answersRead ? 100.0 * double(t.answersWrong) / double(t.answersRead) : 0.0, t.wrongNumber,
                100.0 * t.unreadNumber / f, medianMs(t.ns));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int perCell = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    std::vector<QSize> sizes;
    bool fullColour = false;
    for (int i = 2; i < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("--full-colour")) {
            fullColour = true;
            continue;
        }
        const QStringList parts = QString::fromLatin1(argv[i]).split(QLatin1Char('x'));
        if (parts.size() == 2)
            sizes.emplace_back(parts[0].toInt(), parts[1].toInt());
    }
    if (sizes.empty())
        sizes = {QSize(640, 480), QSize(1280, 720)};

    std::printf("%s colour; ", fullColour ? "full-resolution" : "half-resolution (4:2:0)");
    std::printf("%d frames per cell; per mode: exact%%, answers wrong%%, wrong student numbers, "
                "numbers refused%%, median ms\n",
                perCell);
    std::printf("%-9s %-14s | %-37s | %-37s\n", "frame", "form/level", "standard", "robust");
    std::map<std::string, std::pair<Tally, Tally>> byLevel;
    std::vector<std::pair<std::string, std::pair<Tally, Tally>>> rows;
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
    std::printf("failure kinds (frames for form and number/booklet, questions for answers):\n");
    for (const auto& [name, tallies] : rows) {
        for (int m = 0; m < 2; ++m) {
            const Tally& t = m == 0 ? tallies.first : tallies.second;
            if (t.kinds.empty())
                continue;
            std::printf("  %-24s %-8s", name.c_str(), m == 0 ? "standard" : "robust");
            for (const auto& [kind, count] : t.kinds)
                std::printf(" %s %d;", kind.c_str(), count);
            std::printf("\n");
        }
    }
    return 0;
}
