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

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

const QString usageText = QStringLiteral(
    "usage: velmora-read [--mode standard|robust] [--min N] [--diff N] [--key KEY --dy N --max P] "
    "[--json] FRAME...\n");

struct Options {
    ReadingSettings settings;
    std::optional<ExamDefinition> scoring; // given an answer key
    bool json = false;
    QStringList files;
};

// Fills options from the arguments; an exit status when the tool ends here.
std::optional<int> readOptions(const QStringList& arguments, Options& options)
{
    QCommandLineParser parser;
    const QCommandLineOption mode(QStringLiteral("mode"), QString(), QStringLiteral("standard|robust"));
    const QCommandLineOption min(QStringLiteral("min"), QString(), QStringLiteral("N"));
    const QCommandLineOption diff(QStringLiteral("diff"), QString(), QStringLiteral("N"));
    const QCommandLineOption key(QStringLiteral("key"), QString(), QStringLiteral("KEY"));
    const QCommandLineOption dy(QStringLiteral("dy"), QString(), QStringLiteral("N"));
    const QCommandLineOption max(QStringLiteral("max"), QString(), QStringLiteral("P"));
    const QCommandLineOption json(QStringLiteral("json"), QString());
    parser.addOptions({mode, min, diff, key, dy, max, json});
    if (const std::optional<int> status = ToolConsole::parseArguments(parser, arguments, usageText))
        return *status;

    ExamDefinition exam;
    bool ok = true;
    const auto number = [&](const QCommandLineOption& option, int& value) {
        if (ok && parser.isSet(option))
            value = parser.value(option).toInt(&ok);
    };
    number(min, options.settings.markThreshold);
    number(diff, options.settings.doubleMarkGap);
    number(dy, exam.wrongsPerCorrect);
    if (ok && parser.isSet(max))
        exam.maxPoints = parser.value(max).toDouble(&ok);
    if (ok && parser.isSet(mode)) {
        const QString name = parser.value(mode);
        ok = name == QLatin1String("standard") || name == QLatin1String("robust");
        options.settings.mode = name == QLatin1String("robust") ? ReadingMode::Robust : ReadingMode::Standard;
    }
    options.files = parser.positionalArguments();
    if (!ok || options.files.isEmpty())
        return ToolConsole::wrongArguments(usageText);
    if (parser.isSet(key)) {
        exam.keyA = parser.value(key).toUpper();
        options.scoring = exam;
    }
    options.json = parser.isSet(json);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    QCoreApplication app(argc, argv);
    Options options;
    if (const std::optional<int> status = readOptions(app.arguments(), options))
        return *status;
    int status = 0;
    for (const QString& file : options.files) {
        const FrameReport report = readPictureFile(file, options.settings, options.scoring);
        if (!report.loaded)
            status = 1;
        const QString out = options.json ? reportJson(report) + QLatin1Char('\n') : reportText(report);
        std::fputs(out.toUtf8().constData(), stdout);
    }
    return status;
}
