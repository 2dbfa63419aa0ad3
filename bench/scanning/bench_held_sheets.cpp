// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The live loop with sheets held before the camera: every sheet stays in view for two to four
// seconds (with a hand's motion, changing light and now and then a blurred frame), read once a
// second (the slow computers' tick) or ten times a second (a read every 100 ms, as the reading
// window reads when a read takes at most a quarter of that). For each cadence and way of storing
// (every read, or only after two reads in a row alike) it counts per 1,000 sheets the results
// stored with a wrong number or wrong answers and the sheets never stored, the seconds from the
// sheet coming into view to its first store, and the minutes a class of 40 takes when each sheet
// is handed over a second after the last was stored.
//
//   bench_held_sheets [sheets] [level] [mode]   (default 150, realistic, the reader's default)
#include "HeldSheet.h"
#include "ScanReadyExam.h"
#include "TempDatabase.h"

#include "data/DataModule.h"
#include "reading/ScanningSession.h"
#include "reading/Scoring.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr int students = 40;

QString key100()
{
    QString key;
    for (int q = 0; q < 100; ++q)
        key += QChar(u"ABCDE"[(q * 3 + q / 7) % 5]);
    return key;
}

void prepare(DataModule& dm, FormType form)
{
    ScanReadyExam::add(dm, QStringLiteral("FİZİK"), QStringLiteral("F1"), key100().left(questionCount(form)));
    for (int i = 1; i <= students; ++i) {
        dm.students->append();
        dm.students->setValue(u"OgrNo", 200 + i * 7); // numbers a misread digit can still hit
        dm.students->setValue(u"Ad", QStringLiteral("ÖĞRENCİ"));
        dm.students->setValue(u"Soyad", QString::number(i));
        dm.students->setValue(u"Ders", QStringLiteral("FİZİK"));
        dm.students->post();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int sheets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 150;
    Difficulty level = Difficulty::Realistic;
    if (argc > 2)
        difficultyFromName(QString::fromLocal8Bit(argv[2]), level);
    ReadingSettings base;
    if (argc > 3)
        base.mode = QByteArray(argv[3]) == "robust" ? ReadingMode::Robust : ReadingMode::Standard;

    for (const int rate : {1, 10}) {
        // The same held sheets for both ways of storing.
        SyntheticCamera camera;
        HeldSheet held;
        std::mt19937 random(3);
        std::vector<HeldSheet::Frames> corpus;
        const FormType forms[] = {FormType::Form25, FormType::Form50, FormType::Form100};
        for (int i = 0; i < sheets; ++i) {
            SheetContent content;
            content.formType = forms[i % 3];
            content.number =
                QStringLiteral("%1").arg(200 + (1 + int(random() % students)) * 7, 10, 10, QLatin1Char('0'));
            content.booklet = QStringLiteral("A");
            QString answers = key100().left(questionCount(content.formType));
            for (QChar& c : answers) {
                if (random() % 4 == 0)
                    c = QChar(u"ABCDE "[random() % 6]);
            }
            content.answers = answers;
            corpus.push_back(
                held.hold(camera, content, level, 2 + int(random() % 3), std::uint32_t(i + 1), rate));
        }

        std::printf("held sheets at the %s level, %s reading, %d sheets held 2-4 s each, %d read(s) a second "
                    "(per 1,000 sheets):\n",
                    qPrintable(difficultyName(level)),
                    base.mode == ReadingMode::Robust ? "robust" : "standard", sheets, rate);
        for (const int agreement : {1, 2}) {
            int wrongStores = 0, wrongStudent = 0, wrongFinal = 0, never = 0;
            std::map<int, int> outcomes;
            std::vector<double> firstStore;
            std::vector<qint64> stepMs;
            for (FormType form : forms) {
                TempDatabase db;
                db.start();
                prepare(*db.dm(), form);
                ScanningSession session(db.dm());
                session.chooseSubject(QStringLiteral("FİZİK"));
                session.chooseExam(QStringLiteral("F1"));
                session.start();
                session.setRequiredAgreement(agreement);
                ReadingSettings settings = session.settingsFromTable(0, 0);
                settings.mode = base.mode;
                for (const HeldSheet::Frames& sheet : corpus) {
                    if (sheet.content.formType != form)
                        continue;
                    const QString truthNumber = normaliseStudentNumber(sheet.content.number);
                    double first = -1;
                    bool finalWrong = false;
                    for (std::size_t s = 0; s < sheet.frames.size(); ++s) {
                        const auto step = session.processFrame(sheet.frames[s], settings, 20);
                        stepMs.push_back(step.elapsedMs);
                        ++outcomes[int(step.outcome)];
                        if (step.outcome != ScanningSession::StepOutcome::Stored)
                            continue;
                        const bool wrongNumber = step.studentNumber != truthNumber;
                        const bool wrong =
                            wrongNumber ||
                            step.reading.answers.left(sheet.content.answers.size()) != sheet.content.answers;
                        wrongStores += wrong ? 1 : 0;
                        wrongStudent += wrongNumber ? 1 : 0;
                        finalWrong = wrong;
                        // The frame is taken at the end of its interval; the read takes its time.
                        if (first < 0)
                            first = double(s + 1) / rate + step.elapsedMs / 1000.0;
                    }
                    // Between two sheets the camera sees the empty room for a moment.
                    session.processFrame(QImage(), settings, 20);
                    session.continueAfterBlankPicture();
                    wrongFinal += finalWrong ? 1 : 0;
                    if (first < 0)
                        ++never;
                    else
                        firstStore.push_back(first);
                }
            }
            std::sort(firstStore.begin(), firstStore.end());
            std::sort(stepMs.begin(), stepMs.end());
            const double per1000 = 1000.0 / sheets;
            double mean = 0;
            for (double f : firstStore)
                mean += f;
            mean = firstStore.empty() ? 0 : mean / firstStore.size();
            const double median = firstStore.empty() ? 0 : firstStore[firstStore.size() / 2];
            std::printf(
                "  store after %d alike read(s): wrong stores %.1f (under a wrong student %.1f), wrong final "
                "results %.1f, never stored %.1f; seconds to first store: median %.2f, mean %.2f; a class of "
                "40: "
                "%.1f min; read step median %lld ms\n",
                agreement, wrongStores * per1000, wrongStudent * per1000, wrongFinal * per1000,
                never * per1000, median, mean, 40 * (median + 1.0) / 60.0,
                stepMs.empty() ? 0LL : (long long)stepMs[stepMs.size() / 2]);
            using O = ScanningSession::StepOutcome;
            std::printf(
                "    frames: stored %d, awaiting agreement %d, number unreadable %d, student not found %d, "
                "no sheet %d\n",
                outcomes[int(O::Stored)], outcomes[int(O::AwaitingAgreement)],
                outcomes[int(O::NumberUnreadable)], outcomes[int(O::StudentNotFound)],
                outcomes[int(O::NoSheet)]);
        }
    }
    return 0;
}
