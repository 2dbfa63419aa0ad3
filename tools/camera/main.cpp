// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes one synthetic camera frame of a filled answer sheet and writes it to a file (.jpg: the
// camera's own JPEG bytes; any other extension: that picture format). Prints the sheet's contents,
// the strings a perfect reader returns, as three lines: number, booklet, answers.
//
//   velmora-camera --form 25|50|100 [--level clean|mild|realistic|hard] [--seed N]
//                  [--number S] [--booklet B] [--answers S] [--rotation DEG] [--exposure E]
//                  [--condition bow|curl|outside|motion|combined --amount X] [--fill F] [--blur S]
//                  [--size WxH] [--full-colour] OUT
// --size is the frame size (default 640x480); --full-colour keeps the colour at full resolution
// instead of the webcam's half resolution.
// --condition lays a hand-held trouble over the level's settings: bow and curl as shares of the
// sheet's height (0.04), outside as the share of the sheet beyond the frame, motion in pixels.
// --fill is the paper's share of the frame (0.9 fills it), --blur a defocus in pixels.
// Contents and shot settings not given are drawn from the seed within the level's ranges.
#include "ShotRandom.h"
#include "SyntheticCamera.h"
#include "ToolConsole.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    ToolConsole::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("picture file to write"));
    const QCommandLineOption form(QStringLiteral("form"), QStringLiteral("25, 50 or 100"),
                                  QStringLiteral("N"));
    const QCommandLineOption level(QStringLiteral("level"), QStringLiteral("difficulty"), QStringLiteral("L"),
                                   QStringLiteral("realistic"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("N"),
                                  QStringLiteral("1"));
    const QCommandLineOption number(QStringLiteral("number"), QStringLiteral("ten characters"),
                                    QStringLiteral("S"));
    const QCommandLineOption booklet(QStringLiteral("booklet"), QStringLiteral("A-D or empty"),
                                     QStringLiteral("B"));
    const QCommandLineOption answers(QStringLiteral("answers"), QStringLiteral("one per question"),
                                     QStringLiteral("S"));
    const QCommandLineOption rotation(QStringLiteral("rotation"), QStringLiteral("degrees"),
                                      QStringLiteral("DEG"));
    const QCommandLineOption exposure(QStringLiteral("exposure"), QStringLiteral("0..1"),
                                      QStringLiteral("E"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("frame size"), QStringLiteral("WxH"),
                                  QStringLiteral("640x480"));
    const QCommandLineOption fullColour(QStringLiteral("full-colour"),
                                        QStringLiteral("colour at full resolution"));
    const QCommandLineOption condition(QStringLiteral("condition"), QStringLiteral("bow, curl, outside, motion or combined"),
                                       QStringLiteral("NAME"));
    const QCommandLineOption amount(QStringLiteral("amount"), QStringLiteral("how much of the condition"),
                                    QStringLiteral("X"), QStringLiteral("0.04"));
    const QCommandLineOption fill(QStringLiteral("fill"), QStringLiteral("the paper's share of the frame"),
                                  QStringLiteral("F"));
    const QCommandLineOption blur(QStringLiteral("blur"), QStringLiteral("defocus in pixels"), QStringLiteral("S"));
    parser.addOptions({form, level, seed, number, booklet, answers, rotation, exposure, condition, amount, fill,
                       blur, size, fullColour});
    parser.addHelpOption();
    parser.process(app);

    const int questions = parser.value(form).toInt();
    const FormType type = questions == 25    ? FormType::Form25
                          : questions == 50  ? FormType::Form50
                          : questions == 100 ? FormType::Form100
                                             : FormType::None;
    Difficulty difficulty = Difficulty::Realistic;
    bool seedOk = false;
    const uint seedValue = parser.value(seed).toUInt(&seedOk);
    const QStringList sizeParts = parser.value(size).split(QLatin1Char('x'));
    const QSize frameSize =
        sizeParts.size() == 2 ? QSize(sizeParts[0].toInt(), sizeParts[1].toInt()) : QSize();
    Condition trouble = Condition::Bow;
    bool amountOk = false;
    const double amountValue = parser.value(amount).toDouble(&amountOk);
    const bool conditionOk = !parser.isSet(condition) ||
                             (conditionFromName(parser.value(condition), trouble) && amountOk && amountValue >= 0);
    if (type == FormType::None || !difficultyFromName(parser.value(level), difficulty) || !seedOk || !conditionOk ||
        frameSize.width() < 64 || frameSize.height() < 64 || parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    SyntheticCamera camera(frameSize, !parser.isSet(fullColour));
    SyntheticCamera::Shot shot = camera.shootRandom(type, difficulty, seedValue);
    if (parser.isSet(number) || parser.isSet(booklet) || parser.isSet(answers) || parser.isSet(rotation) ||
        parser.isSet(exposure) || parser.isSet(condition) || parser.isSet(fill) || parser.isSet(blur)) {
        SheetContent content = shot.content;
        ShotRandom random(seedValue);
        ShotSettings settings = drawShotSettings(difficulty, random);
        if (parser.isSet(rotation))
            settings.rotation = parser.value(rotation).toDouble();
        if (parser.isSet(exposure))
            settings.exposure = parser.value(exposure).toDouble();
        if (parser.isSet(condition))
            applyCondition(settings, trouble, amountValue, random);
        if (parser.isSet(fill))
            settings.fill = parser.value(fill).toDouble();
        if (parser.isSet(blur))
            settings.blur = parser.value(blur).toDouble();
        if (parser.isSet(number))
            content.number = parser.value(number).leftJustified(10, QLatin1Char(' '), true);
        if (parser.isSet(booklet))
            content.booklet = parser.value(booklet);
        if (parser.isSet(answers))
            content.answers = parser.value(answers).leftJustified(questions, QLatin1Char(' '), true);
        shot = camera.shoot(content, settings, seedValue);
    }

    const QString out = parser.positionalArguments().constFirst();
    bool written = false;
    if (out.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
        QFile file(out);
        written = file.open(QIODevice::WriteOnly) && file.write(shot.jpeg) == shot.jpeg.size();
    } else {
        written = shot.frame.save(out);
    }
    if (!written) {
        std::fprintf(stderr, "velmora-camera: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n%s\n%s\n", qPrintable(shot.content.number), qPrintable(shot.content.booklet),
                qPrintable(shot.content.answers));
    return 0;
}
