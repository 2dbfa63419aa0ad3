// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads answer-sheet pictures the way the reading screen reads a camera frame, and prints for
// each the form type, the student number, the booklet and the answers; given an answer key, also
// the scored sheet.
//
//   velmora-read [--mode standard|robust] [--min N] [--diff N] [--key KEY --dy N --max P] [--json]
//                FRAME...
//
// --mode chooses the reading (default standard); the robust one does not use --min and --diff.
// --min and --diff are the reading thresholds MinOkuma and Ciftark (defaults 10 and 3); --key is
// the answer key (used for every booklet), --dy the wrong answers that cancel a correct one
// (default 0, no penalty), --max the points of a full sheet (default 100). --json prints one
// JSON object per picture on its own line. Exit status 1 when a picture could not be opened.
#include "FrameReport.h"
#include "ToolConsole.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

const char* const usageText =
    "usage: velmora-read [--mode standard|robust] [--min N] [--diff N] [--key KEY --dy N --max P] "
    "[--json] FRAME...\n";

int usage()
{
    std::fputs(usageText, stderr);
    return 2;
}

bool takeInt(const QStringList& args, qsizetype& i, int& value)
{
    if (i + 1 >= args.size())
        return false;
    bool ok = false;
    value = args[++i].toInt(&ok);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        std::fputs(usageText, stdout);
        return 0;
    }
    ReadingSettings settings;
    ExamDefinition exam;
    bool keyGiven = false;
    bool json = false;
    QStringList files;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        if (a == QLatin1String("--min")) {
            ok = takeInt(args, i, settings.markThreshold);
        } else if (a == QLatin1String("--diff")) {
            ok = takeInt(args, i, settings.doubleMarkGap);
        } else if (a == QLatin1String("--dy")) {
            ok = takeInt(args, i, exam.wrongsPerCorrect);
        } else if (a == QLatin1String("--max")) {
            ok = i + 1 < args.size();
            if (ok)
                exam.maxPoints = args[++i].toDouble(&ok);
        } else if (a == QLatin1String("--key")) {
            ok = i + 1 < args.size();
            if (ok) {
                exam.keyA = args[++i].toUpper();
                keyGiven = true;
            }
        } else if (a == QLatin1String("--mode")) {
            ok = i + 1 < args.size();
            if (ok) {
                const QString mode = args[++i];
                ok = mode == QLatin1String("standard") || mode == QLatin1String("robust");
                settings.mode = mode == QLatin1String("robust") ? ReadingMode::Robust : ReadingMode::Standard;
            }
        } else if (a == QLatin1String("--json")) {
            json = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = false;
        } else {
            files << a;
        }
        if (!ok)
            return usage();
    }
    if (files.isEmpty())
        return usage();

    std::optional<ExamDefinition> scoring;
    if (keyGiven)
        scoring = exam;
    int status = 0;
    for (const QString& file : files) {
        const FrameReport report = readPictureFile(file, settings, scoring);
        if (!report.loaded)
            status = 1;
        const QString out = json ? reportJson(report) + QLatin1Char('\n') : reportText(report);
        std::fputs(out.toUtf8().constData(), stdout);
    }
    return status;
}
